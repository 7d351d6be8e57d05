#include "codec/ChannelCodec.h"

#include "codec/HexText.h"

const QString kEmptyRecord = QString(32, QLatin1Char('F'));

namespace {

const QString kNo = QStringLiteral("No");
const QString kYes = QStringLiteral("Yes");
const QString kCts = QStringLiteral("CTS:");
const QString kDtsPlus = QStringLiteral("DTS+:");
const QString kDtsMinus = QStringLiteral("DTS-:");

// "ddd.ddddd". The digits may be any hex digit: a radio programmed elsewhere can hold them, and
// the decoder shows them as they are, so the encoder takes them back the same way.
bool isFrequencyText(const QString &f) {
    if (f.size() != 9 || f[3] != QLatin1Char('.')) return false;
    return hextext::isHex(f.left(3)) && hextext::isHex(f.mid(4));
}

// "ABC.DEFGH" -> GH EF CD AB: the BCD digits of 10 Hz units, least significant byte first.
QString encodeFrequency(const QString &f) {
    if (!isFrequencyText(f)) return QStringLiteral("FFFFFFFF");
    return (f.mid(7, 2) + f.mid(5, 2) + f[2] + f[4] + f.left(2)).toUpper();
}

QString decodeFrequency(const QString &hex8) {
    return hex8.mid(6, 2) + hex8[4] + QLatin1Char('.') + hex8[5] + hex8.mid(2, 2) + hex8.left(2);
}

// Tone in tenths of a Hz, or -1: one to three integer digits and at most one decimal.
int toneTenths(const QString &tone) {
    const int point = tone.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? tone : tone.left(point);
    const QString tenth = point < 0 ? QStringLiteral("0") : tone.mid(point + 1);
    if (whole.isEmpty() || whole.size() > 3 || tenth.size() != 1) return -1;
    if (!hextext::isDecimal(whole) || !hextext::isDecimal(tenth)) return -1;
    return whole.toInt() * 10 + tenth.toInt();
}

// Three hex digits: the editor allows only octal codes, but a code read from a radio is shown
// (and written back) digit for digit, 8 and 9 included.
bool isCode3(const QString &code) { return code.size() == 3 && hextext::isHex(code); }

// The decoder's form of any tone word, "hhh.h" (three digits, a point, one digit).
bool isToneWordText(const QString &tone) {
    return tone.size() == 5 && tone[3] == QLatin1Char('.') && hextext::isHex(tone.left(3)) &&
           hextext::isHexChar(tone[4]);
}

// The signalling word (most significant digit first) of a signalling text, or an empty
// string when the text cannot be read.
QString signallingWord(const QString &s) {
    if (s == kNo) return QStringLiteral("FFFF");
    if (s.startsWith(kCts)) {
        const QString tone = s.mid(kCts.size());
        if (isToneWordText(tone)) return (tone.left(3) + tone[4]).toUpper();
        const int t = toneTenths(tone);
        return t < 0 ? QString() : QStringLiteral("%1").arg(t, 4, 10, QLatin1Char('0'));
    }
    const QString code = s.mid(kDtsPlus.size());
    if (!isCode3(code)) return QString();
    if (s.startsWith(kDtsPlus)) return QLatin1Char('8') + code.toUpper();
    if (s.startsWith(kDtsMinus)) return QLatin1Char('C') + code.toUpper();
    return QString();
}

// Low byte first, as stored in the record.
QString encodeSignalling(const QString &s) {
    const QString w = signallingWord(s);
    return w.isEmpty() ? QStringLiteral("FFFF") : w.mid(2, 2) + w.left(2);
}

// w: four upper-case hex digits, most significant first. Read as text: the first digit alone
// names the kind, and the others are shown as they are.
QString decodeSignalling(const QString &w) {
    switch (w[0].unicode()) {
    case '8':
        return kDtsPlus + w.mid(1);
    case 'C':
        return kDtsMinus + w.mid(1);
    case 'F':
        return kNo;
    default:
        return kCts + w.left(3) + QLatin1Char('.') + w[3];
    }
}

bool oneOf(const QString &s, const QString &a, const QString &b) { return s == a || s == b; }

DecodeStatus fail(QString *error, const QString &why) {
    if (error) *error = why;
    return DecodeStatus::Malformed;
}

}  // namespace

QString EncodeChannelRow(const ChannelRow &row) {
    if (row[0].isEmpty()) return kEmptyRecord;
    const bool txInhibited = row[2].isEmpty();
    QString out;
    out.reserve(32);
    out += encodeFrequency(row[0]);
    out += txInhibited ? QStringLiteral("FFFFFFFF") : encodeFrequency(row[2]);
    out += encodeSignalling(row[1]);
    out += txInhibited ? QStringLiteral("FFFF") : encodeSignalling(row[3]);
    int flags = 0x20;
    if (txInhibited) flags += 0x40;
    if (row[7] == kNo) flags += 0x01;
    if (row[8] == kNo) flags += 0x02;
    if (row[6] == kNo) flags += 0x10;
    if (row[5] == QLatin1String("Wide")) flags += 0x04;
    if (row[4] == QLatin1String("High")) flags += 0x08;
    out += hextext::byteHex(flags);
    out += QStringLiteral("FFFFFF");
    return out;
}

DecodeStatus DecodeChannelRecord(const QString &record, ChannelRow &row, QString *error) {
    if (record.size() != 32) return fail(error, QStringLiteral("record is not 32 hex digits"));
    if (!hextext::isHex(record)) return fail(error, QStringLiteral("record holds a non-hex character"));
    const QString r = record.toUpper();

    const int flags = r.mid(24, 2).toInt(nullptr, 16);
    if (flags & 0x80) return DecodeStatus::Unused;

    ChannelRow out;
    out[0] = decodeFrequency(r.left(8));
    out[1] = decodeSignalling(r.mid(18, 2) + r.mid(16, 2));

    // A transmit frequency starting with F means transmit inhibited, as does flags bit 6.
    const bool txInhibited = (flags & 0x40) || r[14] == QLatin1Char('F');
    if (!txInhibited) {
        out[2] = decodeFrequency(r.mid(8, 8));
        out[3] = decodeSignalling(r.mid(22, 2) + r.mid(20, 2));
    }
    out[4] = (flags & 0x08) ? QStringLiteral("High") : QStringLiteral("Low");
    out[5] = (flags & 0x04) ? QStringLiteral("Wide") : QStringLiteral("Narrow");
    out[6] = (flags & 0x10) ? kNo : kYes;
    out[7] = (flags & 0x01) ? kNo : kYes;
    out[8] = (flags & 0x02) ? kNo : kYes;
    row = out;
    return DecodeStatus::Ok;
}

bool IsEncodableRow(const ChannelRow &row, QString *why) {
    auto no = [why](const char *reason) {
        if (why) *why = QString::fromLatin1(reason);
        return false;
    };
    if (row[0].isEmpty()) {
        for (const QString &cell : row)
            if (!cell.isEmpty()) return no("empty row with a non-empty cell");
        return true;
    }
    if (!isFrequencyText(row[0])) return no("receive frequency is not ddd.ddddd");
    if (signallingWord(row[1]).isEmpty()) return no("receive signalling text is not valid");
    if (row[2].isEmpty() != row[3].isEmpty()) return no("transmit frequency and signalling not both set or empty");
    if (!row[2].isEmpty()) {
        if (!isFrequencyText(row[2])) return no("transmit frequency is not ddd.ddddd");
        if (signallingWord(row[3]).isEmpty()) return no("transmit signalling text is not valid");
    }
    if (!oneOf(row[4], QStringLiteral("High"), QStringLiteral("Low"))) return no("power is not High or Low");
    if (!oneOf(row[5], QStringLiteral("Wide"), QStringLiteral("Narrow"))) return no("bandwidth is not Wide or Narrow");
    for (int c = 6; c < kRowColumns; ++c)
        if (!oneOf(row[c], kYes, kNo)) return no("flag column is not Yes or No");
    return true;
}

ChannelRow ChannelRowOfRecord(const QString &record) {
    ChannelRow row;
    if (record.startsWith(QLatin1String("FF"), Qt::CaseInsensitive)) return row;
    DecodeChannelRecord(record, row);
    return row;
}

QString EncodeChannelRowOver(const ChannelRow &row, const QString &kept) {
    if (kept.size() != 32 || !hextext::isHex(kept)) return EncodeChannelRow(row);
    const QString raw = kept.toUpper();
    const ChannelRow shown = ChannelRowOfRecord(raw);
    if (row[0].isEmpty()) return shown[0].isEmpty() ? raw : kEmptyRecord;
    // A channel stored where none was shown starts afresh: the old bytes say "not used".
    if (shown[0].isEmpty()) return EncodeChannelRow(row);

    // A field is written anew only when the row now says something the loaded record did not.
    const QString now = EncodeChannelRow(row);
    const QString before = EncodeChannelRow(shown);
    QString out = raw;
    for (const auto &[from, count] : {std::pair{0, 8}, std::pair{8, 8}, std::pair{16, 4}, std::pair{20, 4}})
        if (now.mid(from, count) != before.mid(from, count)) out.replace(from, count, now.mid(from, count));

    // Of the flags byte only the bits the table shows; bit 5 and anything else stay as loaded.
    const int modelled = 0x5F;
    const int nowFlags = now.mid(24, 2).toInt(nullptr, 16);
    const int changed = (nowFlags ^ before.mid(24, 2).toInt(nullptr, 16)) & modelled;
    const int flags = (raw.mid(24, 2).toInt(nullptr, 16) & ~changed) | (nowFlags & changed);
    out.replace(24, 2, hextext::byteHex(flags));
    return out;
}
