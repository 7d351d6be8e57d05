/*
 * Converts the 128-row channel table to CSV text with a fixed 21-column header and reads such CSV
 * back into channel rows. Export maps each row's frequencies, signalling, power, bandwidth, scan
 * and flag cells onto those columns through ChannelCsvLine. Import splits the text with splitCsv,
 * finds columns by header name through RowReader, and checks each record's location, frequencies,
 * signalling and other fields. It counts every problem but keeps only the first five, and wattages
 * are turned into High or Low only after all records are read. Problems are stored as kinds with
 * arguments and are turned into text by CsvProblemLines, using either the English texts or a list
 * read through CsvProblemTextKeys.
 */
#include "datafile/ChannelCsv.h"

#include "edit/InputRules.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <functional>

namespace {

// The column order here is the order of the fields ChannelCsvLine writes; both hold 21 entries.
const QStringList &columns() {
    static const QStringList names =
        QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                       "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,"
                       "RPT1CALL,RPT2CALL,DVCODE")
            .split(QLatin1Char(','));
    return names;
}

enum class Kind { None, Tone, Dcs };

// One side's signalling; with Kind::None the value stays empty.
struct Signal {
    Kind kind = Kind::None;
    QString value;         // tone "67.0" or code "023"
    QChar polarity = 'N';  // N normal, R inverted (DCS only)
};

// A signalling text of the table ("No", "CTS:067.0", "DTS+:023", "DTS-:754").
Signal signalOf(const QString &text) {
    // Any text that is neither a CTS nor a DTS form, "No" included, gives Kind::None.
    Signal s;
    if (text.startsWith(QLatin1String("CTS:"))) {
        s.kind = Kind::Tone;
        qint64 tenths = 0;
        // A tone that DecimalToTenths accepts is rebuilt from tenths, so 670 tenths gives "67.0";
        // otherwise the text after "CTS:" is kept as it stands.
        s.value = DecimalToTenths(text.mid(4), tenths) ? QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10)
                                                       : text.mid(4);
    } else if (text.startsWith(QLatin1String("DTS+:")) || text.startsWith(QLatin1String("DTS-:"))) {
        s.kind = Kind::Dcs;
        // The code is the three characters after the prefix, and the sign at index 3 chooses the
        // polarity.
        s.value = text.mid(5, 3);
        s.polarity = text.at(3) == QLatin1Char('-') ? QLatin1Char('R') : QLatin1Char('N');
    }
    return s;
}

QString signalText(const Signal &s) {
    switch (s.kind) {
    case Kind::Tone:
        return QStringLiteral("CTS:") + s.value;
    case Kind::Dcs:
        return (s.polarity == QLatin1Char('R') ? QStringLiteral("DTS-:") : QStringLiteral("DTS+:")) + s.value;
    case Kind::None:
        break;
    }
    return QStringLiteral("No");
}

QString kindName(Kind k) {
    // None gives an empty name, so a cross mode with no transmit signalling reads "->Tone".
    return k == Kind::Tone ? QStringLiteral("Tone") : k == Kind::Dcs ? QStringLiteral("DTCS") : QString();
}

// A frequency in millionths of a MHz, from digits with at most one point (further decimals
// beyond the sixth are dropped).
bool parseMicro(const QString &text, qint64 &micro) {
    // Example: "146.52" splits into "146" and "52", and the padded fraction "520000" gives
    // 146520000. "5." is allowed, a lone "." or empty text is not, and no sign is accepted.
    const QString t = text.trimmed();
    const int point = t.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? t : t.left(point);
    const QString frac = point < 0 ? QString() : t.mid(point + 1);
    if (whole.isEmpty() && frac.isEmpty()) return false;
    for (const QString &part : {whole, frac})
        for (QChar c : part)
            if (!c.isDigit() || c.unicode() > '9') return false;
    // At most six whole digits keep the product far within qint64.
    if (whole.size() > 6) return false;
    micro = whole.toLongLong() * 1000000 + (frac + QStringLiteral("000000")).left(6).toLongLong();
    return true;
}

QString microText(qint64 micro) {
    // The sign goes before the whole number only: both parts of a negative value are negative.
    const QString sign = micro < 0 ? QStringLiteral("-") : QString();
    // Example: -600000 gives "-0.600000"; dividing the signed value would give a whole part of 0
    // with the sign lost.
    const qint64 size = micro < 0 ? -micro : micro;
    return QStringLiteral("%1%2.%3").arg(sign).arg(size / 1000000).arg(size % 1000000, 6, 10, QLatin1Char('0'));
}

QString mhz6(const QString &frequencyText) {
    qint64 micro = 0;
    // Text that is not a frequency passes through unchanged.
    return parseMicro(frequencyText, micro) ? microText(micro) : frequencyText;
}

QString csvField(const QString &value) {
    // Only a comma, a quote or a line feed forces quoting; inner quotes are doubled.
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Splits CSV text into records of fields; quoted fields may hold commas, quotes and line breaks.
// Each record keeps the number of the line it starts on.
QList<std::pair<int, QStringList>> splitCsv(const QString &text) {
    QList<std::pair<int, QStringList>> records;
    QStringList fields;
    QString field;
    // anything marks a record that held a comma or a quote, so a line holding only "" still yields
    // one empty field, while a blank line yields no record.
    bool quoted = false, anything = false;
    int line = 1, recordLine = 1;
    auto endRecord = [&] {
        if (anything || !field.isEmpty() || !fields.isEmpty()) {
            fields << field;
            records.append({recordLine, fields});
        }
        fields.clear();
        field.clear();
        anything = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote is one literal quote and a single quote ends
                // quoting; characters after the closing quote join the same field.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Only line feeds inside quoted fields advance the line count, so a record's line
                // number stays that of its first line.
                if (c == QLatin1Char('\n')) ++line;
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens quoting anywhere in a field, not only at its start.
            quoted = true;
            anything = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            anything = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one break; a lone CR or LF also ends the record.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            endRecord();
            ++line;
            recordLine = line;
        } else {
            field += c;
        }
    }
    // Closes a last record that has no line break after it.
    endRecord();
    return records;
}

// A wattage as other tools write power: digits with at most one point, then W ("4.0W",
// "1 W", "0.5w"); in thousandths of a watt.
bool parseMilliwatts(const QString &text, qint64 &milliwatts) {
    // Example: "4.0W" becomes "4.0" and gives 4000; "0.5w" gives 500. A missing W, or no digits at
    // all, fails.
    QString t = text.trimmed();
    if (!t.endsWith(QLatin1Char('w'), Qt::CaseInsensitive)) return false;
    t.chop(1);
    t = t.trimmed();
    const int point = t.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? t : t.left(point);
    const QString frac = point < 0 ? QString() : t.mid(point + 1);
    if ((whole.isEmpty() && frac.isEmpty()) || whole.size() > 6) return false;
    for (const QString &part : {whole, frac})
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    milliwatts = whole.toLongLong() * 1000 + (frac + QStringLiteral("000")).left(3).toLongLong();
    return true;
}

QString wattText(qint64 milliwatts) {
    // Example: 4000 gives "4.000", trailing zeros and the point go, giving "4 W"; 500 gives "0.5
    // W".
    QString n = QStringLiteral("%1.%2").arg(milliwatts / 1000).arg(milliwatts % 1000, 3, 10, QLatin1Char('0'));
    while (n.endsWith(QLatin1Char('0')))
        n.chop(1);
    if (n.endsWith(QLatin1Char('.'))) n.chop(1);
    return n + QStringLiteral(" W");
}

// Holds references to the header index and the record's fields, so both must outlive the reader;
// it is built anew for each record.
class RowReader {
public:
    RowReader(const QHash<QString, int> &index, const QStringList &fields) : index_(index), fields_(fields) {}
    bool has(const char *name) const { return index_.contains(QString::fromLatin1(name).toLower()); }
    // Names are matched lower-cased, and a missing column or a record too short for it reads as
    // empty; values are trimmed.
    QString operator[](const char *name) const {
        const int i = index_.value(QString::fromLatin1(name).toLower(), -1);
        return i >= 0 && i < fields_.size() ? fields_[i].trimmed() : QString();
    }

private:
    const QHash<QString, int> &index_;
    const QStringList &fields_;
};

}  // namespace

std::optional<QString> CsvTextOfBytes(const QByteArray &bytes) {
    // Returns nothing for bytes that are not valid UTF-8; a leading byte-order mark is dropped.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) return std::nullopt;
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

QString CsvHeaderLine() { return columns().join(QLatin1Char(',')); }

QString ChannelCsvLine(int channel, const ChannelRow &row) {
    // An empty transmit cell means transmit is inhibited, written as duplex "off". A transmit text
    // equal to the receive text leaves duplex empty with offset zero; any other becomes "split",
    // with Offset carrying the transmit frequency itself.
    const bool inhibited = row[2].isEmpty();
    QString duplex, offset = QStringLiteral("0.000000");
    if (inhibited)
        duplex = QStringLiteral("off");
    else if (row[2] != row[0]) {
        duplex = QStringLiteral("split");
        offset = mhz6(row[2]);
    }

    const Signal rx = signalOf(row[1]);
    const Signal tx = inhibited ? Signal{} : signalOf(row[3]);
    // These defaults fill the columns the chosen tone mode does not use.
    QString tone, rTone = QStringLiteral("88.5"), cTone = QStringLiteral("88.5"), dtcs = QStringLiteral("023"),
                  polarity = QStringLiteral("NN"), rxDtcs = QStringLiteral("023"), cross = QStringLiteral("Tone->Tone");
    // Example mappings: tone on transmit only gives Tone; equal tones both ways give TSQL; equal
    // DCS codes give DTCS with the transmit then receive polarity, e.g. "NR"; anything else is
    // Cross, e.g. "Tone->DTCS" with each value in its own column.
    if (tx.kind == Kind::None && rx.kind == Kind::None) {
    } else if (tx.kind == Kind::Tone && rx.kind == Kind::None) {
        tone = QStringLiteral("Tone");
        rTone = tx.value;
    } else if (tx.kind == Kind::Tone && rx.kind == Kind::Tone && tx.value == rx.value) {
        tone = QStringLiteral("TSQL");
        rTone = cTone = tx.value;
    } else if (tx.kind == Kind::Dcs && rx.kind == Kind::Dcs && tx.value == rx.value) {
        tone = QStringLiteral("DTCS");
        dtcs = rxDtcs = tx.value;
        polarity = QString(tx.polarity) + rx.polarity;
    } else {
        tone = QStringLiteral("Cross");
        cross = kindName(tx.kind) + QStringLiteral("->") + kindName(rx.kind);
        if (tx.kind == Kind::Tone) rTone = tx.value;
        if (rx.kind == Kind::Tone) cTone = rx.value;
        if (tx.kind == Kind::Dcs) dtcs = tx.value;
        if (rx.kind == Kind::Dcs) rxDtcs = rx.value;
        polarity = QString(tx.kind == Kind::Dcs ? tx.polarity : QLatin1Char('N')) +
                   (rx.kind == Kind::Dcs ? rx.polarity : QLatin1Char('N'));
    }

    // The flag cells become words of the Comment column, which import reads back.
    QStringList comment;
    if (row[7] == QLatin1String("Yes")) comment << QStringLiteral("BCL");
    if (row[8] == QLatin1String("Yes")) comment << QStringLiteral("BeatShift");

    // TStep is always "5.00"; a scan cell of "Yes" leaves Skip empty, anything else writes "S";
    // any power but "Low" writes High.
    const QStringList fields{QString::number(channel),
                             QString(),
                             mhz6(row[0]),
                             duplex,
                             offset,
                             tone,
                             rTone,
                             cTone,
                             dtcs,
                             polarity,
                             rxDtcs,
                             cross,
                             row[5] == QLatin1String("Wide") ? QStringLiteral("FM") : QStringLiteral("NFM"),
                             QStringLiteral("5.00"),
                             row[6] == QLatin1String("Yes") ? QString() : QStringLiteral("S"),
                             row[4] == QLatin1String("Low") ? QStringLiteral("Low") : QStringLiteral("High"),
                             comment.join(QLatin1Char(' ')),
                             QString(),
                             QString(),
                             QString(),
                             QString()};
    QStringList out;
    for (const QString &f : fields)
        out << csvField(f);
    return out.join(QLatin1Char(','));
}

// Channels are written in the order given, outside 1..128 or with an empty receive frequency
// skipped, and a channel listed twice is written twice; lines end in CR LF.
QString ChannelsToCsv(const std::array<ChannelRow, kChannelCount> &rows, const QList<int> &channels) {
    QString out = CsvHeaderLine() + QStringLiteral("\r\n");
    for (int n : channels)
        if (n >= 1 && n <= kChannelCount && !rows[n - 1][0].isEmpty())
            out += ChannelCsvLine(n, rows[n - 1]) + QStringLiteral("\r\n");
    return out;
}

QString ChannelsToCsv(const std::array<ChannelRow, kChannelCount> &rows) {
    QList<int> all;
    for (int n = 1; n <= kChannelCount; ++n)
        all << n;
    return ChannelsToCsv(rows, all);
}

CsvImport ChannelsFromCsv(const QString &text, int lowMHz, int highMHz, int firstChannel,
                          CsvLocations locations) {
    constexpr int kMaxProblems = 5;
    CsvImport result;
    int problemCount = 0;
    // One line's problems so far: a column read twice (DTCS reads DtcsCode for both sides)
    // reports its fault once.
    QList<CsvProblem> lineProblems;
    // Counts every distinct problem but keeps only the first kMaxProblems in found; the rest
    // surface as moreProblems.
    auto problem = [&](int line, CsvProblemKind kind, const QStringList &args = {}) {
        for (const CsvProblem &p : lineProblems)
            if (p.kind == kind && p.args == args) return;
        lineProblems.append({line, kind, args});
        if (++problemCount <= kMaxProblems) result.found.append({line, kind, args});
    };
    // When result.ok() reports false, channels and wattage texts are cleared along with them.
    auto finish = [&] {
        result.moreProblems = std::max(0, problemCount - kMaxProblems);
        result.problems = CsvProblemLines(result, EnglishCsvProblemTexts());
        if (!result.ok()) {
            result.channels.clear();
            result.highWatts.clear();
            result.lowWatts.clear();
        }
        return result;
    };

    const QList<std::pair<int, QStringList>> records = splitCsv(text);
    if (records.isEmpty()) {
        problem(1, CsvProblemKind::NoHeader);
        return finish();
    }
    QHash<QString, int> index;
    // A header name that appears twice maps to its later column, since insert replaces the earlier
    // index.
    for (int i = 0; i < records[0].second.size(); ++i)
        index.insert(records[0].second[i].trimmed().toLower(), i);
    // Frequency is the only column the header must have.
    if (!index.contains(QStringLiteral("frequency"))) {
        problem(records[0].first, CsvProblemKind::NoFrequencyColumn);
        return finish();
    }

    QSet<int> seen;
    QList<qint64> milliwatts;  // per channel taken, -1 where power is not in watts
    // Numbering continues after the last location taken, file locations included: with
    // firstChannel 1, a record at Location 10 followed by one with no location gives 11.
    int next = firstChannel;
    for (int r = 1; r < records.size(); ++r) {
        const int line = records[r].first;
        const RowReader f(index, records[r].second);
        const int before = problemCount;
        lineProblems.clear();

        int location = 0;
        // File locations count only in FromFile mode; otherwise, or when empty, numbering applies
        // if firstChannel is positive. A skipped record does not advance the numbering.
        if (!f["Location"].isEmpty() && locations == CsvLocations::FromFile) {
            bool ok = false;
            location = f["Location"].toInt(&ok);
            if (!ok || location < 1 || location > kChannelCount) {
                problem(line, CsvProblemKind::BadLocation, {f["Location"]});
                continue;
            }
        } else if (firstChannel > 0) {
            location = next;
            if (location > kChannelCount) {
                problem(line, CsvProblemKind::NoChannelLeft);
                continue;
            }
        } else {
            problem(line, CsvProblemKind::NoLocation);
            continue;
        }
        next = location + 1;
        // A repeated location is still checked in full, but its problem keeps the record out.
        if (seen.contains(location)) problem(line, CsvProblemKind::ListedTwice, {QString::number(location)});
        seen.insert(location);

        ChannelRow row;
        const FrequencyCheck rx = CheckFrequency(f["Frequency"], lowMHz, highMHz);
        if (rx.verdict != FrequencyVerdict::Accepted)
            problem(line, CsvProblemKind::BadFrequency,
                    {f["Frequency"], QString::number(lowMHz), QString::number(highMHz)});
        // The checked text is stored even when rejected; a rejected record is dropped below.
        row[0] = rx.text;

        // Transmit frequency from the duplex.
        const QString duplex = f["Duplex"].toLower();
        QString txText;
        bool inhibited = false;
        // Example: Frequency 146.52 with Offset 0.6 and duplex "-" gives 145920000, "145.920000";
        // with "split" the Offset column is the transmit frequency.
        if (duplex.isEmpty()) {
            txText = f["Frequency"];
        } else if (duplex == QLatin1String("off")) {
            inhibited = true;
        } else if (duplex == QLatin1String("split")) {
            txText = f["Offset"];
        } else if (duplex == QLatin1String("+") || duplex == QLatin1String("-")) {
            qint64 base = 0, offset = 0;
            if (parseMicro(f["Frequency"], base) && parseMicro(f["Offset"], offset))
                txText = microText(duplex == QLatin1String("+") ? base + offset : base - offset);
            else
                problem(line, CsvProblemKind::BadOffset, {f["Offset"]});
        } else {
            problem(line, CsvProblemKind::BadDuplex, {f["Duplex"]});
        }
        // Transmit is checked only when the line has no problem yet, so a bad receive frequency or
        // offset is not reported a second time as a bad transmit frequency.
        if (!inhibited && problemCount == before) {
            const FrequencyCheck tx = CheckFrequency(txText, lowMHz, highMHz);
            if (tx.verdict != FrequencyVerdict::Accepted)
                problem(line, CsvProblemKind::BadTxFrequency,
                        {txText, QString::number(lowMHz), QString::number(highMHz)});
            row[2] = tx.text;
        }

        // Signalling.
        auto tone = [&](const char *column) {
            // A rejected tone still yields a Tone signal with an empty value; the problem keeps
            // the record out.
            const QString t = CheckTone(f[column]);
            if (t.isEmpty()) problem(line, CsvProblemKind::BadTone, {QLatin1String(column), f[column]});
            return Signal{Kind::Tone, t, QLatin1Char('N')};
        };
        auto code = [&](const char *column, int polarityIndex) {
            const QString c = CheckCode(f[column]);
            if (c.isEmpty()) problem(line, CsvProblemKind::BadCode, {QLatin1String(column), f[column]});
            // The first polarity letter belongs to transmit and the second to receive; without the
            // column both are N, and a text too short for a side gives N.
            const QString pol = f.has("DtcsPolarity") ? f["DtcsPolarity"].toUpper() : QStringLiteral("NN");
            const QChar p = polarityIndex < pol.size() ? pol.at(polarityIndex) : QLatin1Char('N');
            if (p != QLatin1Char('N') && p != QLatin1Char('R'))
                problem(line, CsvProblemKind::BadPolarity, {f["DtcsPolarity"]});
            return Signal{Kind::Dcs, c, p};
        };
        Signal txSig, rxSig;
        const QString mode = f["Tone"].toLower();
        if (mode.isEmpty()) {
        } else if (mode == QLatin1String("tone")) {
            txSig = tone("rToneFreq");
        } else if (mode == QLatin1String("tsql")) {
            // TSQL uses cToneFreq when it is filled, else rToneFreq, for both sides.
            txSig = rxSig = tone(f["cToneFreq"].isEmpty() ? "rToneFreq" : "cToneFreq");
        } else if (mode == QLatin1String("dtcs")) {
            txSig = code("DtcsCode", 0);
            rxSig = code("DtcsCode", 1);
        } else if (mode == QLatin1String("cross")) {
            const QString cross = f["CrossMode"];
            const int arrow = cross.indexOf(QLatin1String("->"));
            const QString t = arrow < 0 ? QString() : cross.left(arrow).trimmed().toLower();
            const QString r = arrow < 0 ? QString() : cross.mid(arrow + 2).trimmed().toLower();
            // Either side of the arrow may be empty, meaning no signalling on that side; names are
            // matched in any case.
            auto known = [](const QString &k) {
                return k.isEmpty() || k == QLatin1String("tone") || k == QLatin1String("dtcs");
            };
            if (arrow < 0 || !known(t) || !known(r)) {
                problem(line, CsvProblemKind::BadCrossMode, {cross});
            } else {
                if (t == QLatin1String("tone")) txSig = tone("rToneFreq");
                if (t == QLatin1String("dtcs")) txSig = code("DtcsCode", 0);
                if (r == QLatin1String("tone")) rxSig = tone("cToneFreq");
                // In cross mode the receive code comes from RxDtcsCode, not DtcsCode.
                if (r == QLatin1String("dtcs")) rxSig = code("RxDtcsCode", 1);
            }
        } else {
            problem(line, CsvProblemKind::BadToneMode, {f["Tone"]});
        }
        row[1] = signalText(rxSig);
        row[3] = inhibited ? QString() : signalText(txSig);

        // Power, bandwidth, scan and flags; a missing column keeps a new channel's default.
        const QString power = f["Power"].toLower();
        // Stays -1 unless the power was a wattage.
        qint64 watts = -1;
        if (power.isEmpty() || power == QLatin1String("high"))
            row[4] = QStringLiteral("High");
        else if (power == QLatin1String("low"))
            row[4] = QStringLiteral("Low");
        else if (parseMilliwatts(power, watts))
            row[4] = QStringLiteral("High");  // settled below, once every wattage is known
        else
            problem(line, CsvProblemKind::BadPower, {f["Power"]});
        const QString bw = f["Mode"].toUpper();
        if (bw.isEmpty() || bw == QLatin1String("FM"))
            row[5] = QStringLiteral("Wide");
        else if (bw == QLatin1String("NFM"))
            row[5] = QStringLiteral("Narrow");
        else
            problem(line, CsvProblemKind::BadMode, {f["Mode"]});
        // A file without a Skip column gives channels that are not in the scan list.
        const bool scan = f.has("Skip") && f["Skip"].isEmpty();
        row[6] = scan ? QStringLiteral("Yes") : QStringLiteral("No");
        // BCL and BeatShift are found as separate words of Comment, in any case.
        const QStringList words = f["Comment"].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        row[7] =
            words.contains(QStringLiteral("BCL"), Qt::CaseInsensitive) ? QStringLiteral("Yes") : QStringLiteral("No");
        row[8] = words.contains(QStringLiteral("BeatShift"), Qt::CaseInsensitive) ? QStringLiteral("Yes")
                                                                                  : QStringLiteral("No");

        // Only records without problems are taken, and milliwatts grows with them, so both lists
        // share indexes.
        if (problemCount == before) {
            result.channels.append({location, row});
            milliwatts.append(watts);
        }
    }

    // Wattages: the strongest setting named in the file is the radio's high power.
    const qint64 highest = milliwatts.isEmpty() ? -1 : *std::max_element(milliwatts.begin(), milliwatts.end());
    if (highest >= 0) {
        QList<qint64> lower;
        for (int i = 0; i < result.channels.size(); ++i) {
            if (milliwatts[i] < 0) continue;
            result.channels[i].second[4] = milliwatts[i] == highest ? QStringLiteral("High") : QStringLiteral("Low");
            if (milliwatts[i] < highest && !lower.contains(milliwatts[i])) lower << milliwatts[i];
        }
        // Each lower wattage is listed once, strongest first.
        std::sort(lower.begin(), lower.end(), std::greater<qint64>());
        result.highWatts = wattText(highest);
        for (qint64 mw : lower)
            result.lowWatts << wattText(mw);
    }
    return finish();
}

QList<std::pair<int, ChannelRow>> ScanListFirst(const QList<std::pair<int, ChannelRow>> &channels) {
    // Channels in the scan list come first and the rest after, each group in its original order.
    QList<std::pair<int, ChannelRow>> ordered;
    for (const auto &c : channels)
        if (c.second[6] == QLatin1String("Yes")) ordered << c;
    for (const auto &c : channels)
        if (c.second[6] != QLatin1String("Yes")) ordered << c;
    return ordered;
}

// ---- problem texts ----

const std::array<const char *, kCsvProblemTextCount> &CsvProblemTextKeys() {
    // The order is the line text, then one key per problem kind in kind order, then the more,
    // power-mapped and all-high texts; CsvProblemTextsFrom reads by that order.
    static const std::array<const char *, kCsvProblemTextCount> keys{
        "IDS_CSV_PROBLEM_LINE",    "IDS_CSV_NO_HEADER",      "IDS_CSV_NO_FREQUENCY_COLUMN", "IDS_CSV_BAD_LOCATION",
        "IDS_CSV_NO_CHANNEL_LEFT", "IDS_CSV_NO_LOCATION",    "IDS_CSV_LISTED_TWICE",        "IDS_CSV_BAD_FREQUENCY",
        "IDS_CSV_BAD_OFFSET",      "IDS_CSV_BAD_DUPLEX",     "IDS_CSV_BAD_TX_FREQUENCY",    "IDS_CSV_BAD_TONE",
        "IDS_CSV_BAD_CODE",        "IDS_CSV_BAD_POLARITY",   "IDS_CSV_BAD_CROSS_MODE",      "IDS_CSV_BAD_TONE_MODE",
        "IDS_CSV_BAD_POWER",       "IDS_CSV_BAD_MODE",       "IDS_CSV_NO_CHANNELS",         "IDS_CSV_MORE_PROBLEMS",
        "IDS_CSV_POWER_MAPPED",    "IDS_CSV_POWER_ALL_HIGH",
    };
    return keys;
}

CsvProblemTexts CsvProblemTextsFrom(const QStringList &t) {
    CsvProblemTexts texts;
    // QStringList::value gives empty text for a missing entry, so a short list leaves the later
    // texts empty instead of failing.
    texts.line = t.value(0);
    for (int k = 0; k < kCsvProblemKindCount; ++k)
        texts.kinds[k] = t.value(1 + k);
    texts.more = t.value(kCsvProblemKindCount + 1);
    texts.powerMapped = t.value(kCsvProblemKindCount + 2);
    texts.powerAllHigh = t.value(kCsvProblemKindCount + 3);
    return texts;
}

const CsvProblemTexts &EnglishCsvProblemTexts() {
    // The entries follow the key order above; the %n markers are filled by fill and
    // CsvProblemLines.
    static const CsvProblemTexts texts = CsvProblemTextsFrom({
        QStringLiteral("line %1: %2"),
        QStringLiteral("no header line"),
        QStringLiteral("the header has no Frequency column"),
        QStringLiteral("location \"%1\" is not a channel 1-128"),
        QStringLiteral("no channel left after 128"),
        QStringLiteral("no location"),
        QStringLiteral("channel %1 is listed twice"),
        QStringLiteral("frequency \"%1\" is not a frequency within %2-%3 MHz"),
        QStringLiteral("offset \"%1\" is not a frequency"),
        QStringLiteral("duplex \"%1\" is not one of +, -, split, off or empty"),
        QStringLiteral("transmit frequency \"%1\" is not within %2-%3 MHz"),
        QStringLiteral("%1 \"%2\" is not a tone of 60.7-254.1 Hz with one decimal"),
        QStringLiteral("%1 \"%2\" is not a DCS code of octal digits"),
        QStringLiteral("DtcsPolarity \"%1\" is not two letters N or R"),
        QStringLiteral("cross mode \"%1\" is not one this radio has"),
        QStringLiteral("tone mode \"%1\" is not one of Tone, TSQL, DTCS, Cross or empty"),
        QStringLiteral("power \"%1\" is not High, Low or a wattage"),
        QStringLiteral("mode \"%1\" is not FM or NFM"),
        QStringLiteral("no channel lines after the header"),
        QStringLiteral("... and %1 more problems"),
        QStringLiteral("Power was given in watts: %1 is stored as High power, %2 as Low power."),
        QStringLiteral("Power was given in watts: %1 is stored as High power."),
    });
    return texts;
}

namespace {

// All arguments in one pass, so that a field quoted from the file cannot take the place of a
// later marker.
QString fill(const QString &text, const QStringList &args) {
    // The multi-argument arg replaces every marker at once; chained calls would replace a "%2"
    // inside a quoted field. Arguments past the third are not used.
    switch (args.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(args[0]);
    case 2:
        return text.arg(args[0], args[1]);
    default:
        return text.arg(args[0], args[1], args[2]);
    }
}

}  // namespace

// Rebuilds the problem lines in English and empties the channels; moreProblems and the wattage
// texts are left as they were.
void AddCsvProblem(CsvImport &import, const CsvProblem &problem) {
    import.found.append(problem);
    import.problems = CsvProblemLines(import, EnglishCsvProblemTexts());
    import.channels.clear();
}

QStringList CsvProblemLines(const CsvImport &import, const CsvProblemTexts &texts) {
    QStringList lines;
    for (const CsvProblem &p : import.found) {
        const QString what = fill(texts.kinds[int(p.kind)], p.args);
        // Line 0: a problem of the text as a whole.
        lines << (p.line > 0 ? texts.line.arg(QString::number(p.line), what) : what);
    }
    if (import.moreProblems > 0) lines << texts.more.arg(import.moreProblems);
    return lines;
}

QString CsvPowerNote(const CsvImport &import, const CsvProblemTexts &texts) {
    // Example: highWatts "5 W" with lowWatts "1 W" and "0.5 W" gives the mapped note with "1 W,
    // 0.5 W"; no wattage gives empty text.
    if (import.highWatts.isEmpty()) return QString();
    if (import.lowWatts.isEmpty()) return texts.powerAllHigh.arg(import.highWatts);
    return texts.powerMapped.arg(import.highWatts, import.lowWatts.join(QStringLiteral(", ")));
}
