#include "codec/ChannelCodec.h"

#include "codec/HexText.h"

const QString kEmptyRecord = QString(32, QLatin1Char('F'));

namespace {

const QString kNo = QStringLiteral("No");
const QString kYes = QStringLiteral("Yes");
const QString kCts = QStringLiteral("CTS:");
const QString kDtsPlus = QStringLiteral("DTS+:");
const QString kDtsMinus = QStringLiteral("DTS-:");

bool isFrequencyText(const QString &f) {
    if (f.size() != 9 || f[3] != QLatin1Char('.')) return false;
    return hextext::isDecimal(f.left(3)) && hextext::isDecimal(f.mid(4));
}

// "ABC.DEFGH" -> GH EF CD AB: the BCD digits of 10 Hz units, least significant byte first.
QString encodeFrequency(const QString &f) {
    if (!isFrequencyText(f)) return QStringLiteral("FFFFFFFF");
    return f.mid(7, 2) + f.mid(5, 2) + f[2] + f[4] + f.left(2);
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

bool isOctal3(const QString &code) {
    if (code.size() != 3) return false;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('7')) return false;
    return true;
}

// The signalling word (most significant digit first) of a signalling text, or an empty
// string when the text cannot be read.
QString signallingWord(const QString &s) {
    if (s == kNo) return QStringLiteral("FFFF");
    if (s.startsWith(kCts)) {
        const int t = toneTenths(s.mid(kCts.size()));
        return t < 0 ? QString() : QStringLiteral("%1").arg(t, 4, 10, QLatin1Char('0'));
    }
    const QString code = s.mid(kDtsPlus.size());
    if (!isOctal3(code)) return QString();
    if (s.startsWith(kDtsPlus)) return QLatin1Char('8') + code;
    if (s.startsWith(kDtsMinus)) return QLatin1Char('C') + code;
    return QString();
}

// Low byte first, as stored in the record.
QString encodeSignalling(const QString &s) {
    const QString w = signallingWord(s);
    return w.isEmpty() ? QStringLiteral("FFFF") : w.mid(2, 2) + w.left(2);
}

// wordMsbFirst: four upper-case hex digits. Empty result: no text can show this word.
QString decodeSignalling(const QString &w) {
    switch (w[0].unicode()) {
    case '8':
        return isOctal3(w.mid(1)) ? kDtsPlus + w.mid(1) : QString();
    case 'C':
        return isOctal3(w.mid(1)) ? kDtsMinus + w.mid(1) : QString();
    case 'F':
        return kNo;
    default:
        return hextext::isDecimal(w) ? kCts + w.left(3) + QLatin1Char('.') + w[3] : QString();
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
    if (!hextext::isDecimal(r.left(8))) return fail(error, QStringLiteral("receive frequency is not decimal"));
    out[0] = decodeFrequency(r.left(8));
    out[1] = decodeSignalling(r.mid(18, 2) + r.mid(16, 2));
    if (out[1].isEmpty()) return fail(error, QStringLiteral("receive signalling word is not valid"));

    // A transmit frequency starting with F means transmit inhibited, as does flags bit 6.
    const bool txInhibited = (flags & 0x40) || r[14] == QLatin1Char('F');
    if (!txInhibited) {
        if (!hextext::isDecimal(r.mid(8, 8))) return fail(error, QStringLiteral("transmit frequency is not decimal"));
        out[2] = decodeFrequency(r.mid(8, 8));
        out[3] = decodeSignalling(r.mid(22, 2) + r.mid(20, 2));
        if (out[3].isEmpty()) return fail(error, QStringLiteral("transmit signalling word is not valid"));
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
