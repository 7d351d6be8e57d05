/*
 * Turns decoded images into English text for show, diff and verify. ModelName, ChannelLine and
 * SettingsLines make the pieces. DescribeContents joins them into a full listing, and
 * DifferenceLines reuses them to report only what differs between two images. Columns are padded
 * with QString::arg field widths; a negative width pads on the right, so texts stay left-aligned.
 * No state is kept between calls.
 */
#include "codec/Describe.h"

#include "codec/ChannelCodec.h"

#include <algorithm>

namespace {

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

QString orNone(const QString &text) { return text.isEmpty() ? QStringLiteral("(none)") : text; }

// A list's selection in words: the item, with its unit when it is a number; a value that names
// none of the list's items says so rather than showing a unit after nothing.
QString listValue(const SettingsPanel &p, int n, const QString &unit) {
    // An empty selection text is reported in words instead of as an empty value or a bare unit.
    const QString text = p.selectedText(n);
    if (text.isEmpty()) return QStringLiteral("not one of the list's values");
    // Only a text that reads wholly as an integer gains the unit: with unit " s", "30" gives "30
    // s", while a text that is not a number is shown without it.
    bool number = false;
    text.toInt(&number);
    return number ? text + unit : text;
}

// A DTMF time edit that is empty reads "(none)"; otherwise the text is shown as typed, followed by
// " ms".
QString ms(const QString &text) { return text.isEmpty() ? QStringLiteral("(none)") : text + QStringLiteral(" ms"); }

}  // namespace

QString ModelName(int modelIndex) {
    // Any index other than 0, 1 or 2, a negative one included, gives "unknown model" instead of
    // failing.
    switch (modelIndex) {
    case 0:
        return QStringLiteral("KT610U (400-470 MHz)");
    case 1:
        return QStringLiteral("KT610P (350-390 MHz)");
    case 2:
        return QStringLiteral("KT610V (136-174 MHz)");
    default:
        return QStringLiteral("unknown model");
    }
}

QString ChannelHeaderLine() {
    // The widths match those in ChannelLine so the columns line up. The channel number takes three
    // characters and is followed by two spaces, which is the five-character prefix DifferenceLines
    // strips.
    return QStringLiteral("%1  %2 %3 %4 %5 %6 %7 %8 %9 %10")
        .arg(QStringLiteral("Ch"), 3)
        .arg(QStringLiteral("RX MHz"), -9)
        .arg(QStringLiteral("RX tone"), -10)
        .arg(QStringLiteral("TX MHz"), -9)
        .arg(QStringLiteral("TX tone"), -10)
        .arg(QStringLiteral("Power"), -5)
        .arg(QStringLiteral("Band"), -6)
        .arg(QStringLiteral("Scan"), -4)
        .arg(QStringLiteral("Busy lock"), -9)
        .arg(QStringLiteral("Beat shift"));
}

QString ChannelLine(int channel, const ChannelRow &row) {
    // An unused row prints only its number. DescribeContents skips such rows, but DifferenceLines
    // can pass one when a channel is used on only one side.
    if (row[0].isEmpty()) return QStringLiteral("%1  (empty)").arg(channel, 3);
    return QStringLiteral("%1  %2 %3 %4 %5 %6 %7 %8 %9 %10")
        .arg(channel, 3)
        .arg(row[0], -9)
        .arg(row[1], -10)
        .arg(row[2].isEmpty() ? QStringLiteral("-") : row[2], -9)
        .arg(row[3].isEmpty() ? QStringLiteral("-") : row[3], -10)
        .arg(row[4], -5)
        .arg(row[5], -6)
        .arg(row[6], -4)
        .arg(row[7], -9)
        .arg(row[8]);
}

std::vector<std::pair<QString, QString>> SettingsLines(const SettingsPanel &p) {
    auto item = [&](int n) { return listValue(p, n, QString()); };
    // Index 0 is the list's none entry. A positive index names a scan channel, e.g. "channel 5". A
    // negative index goes to listValue without the "channel" prefix.
    const QString priority = p.index[7] == 0  ? QStringLiteral("none")
                             : p.index[7] < 0 ? item(7)
                                              : QStringLiteral("channel ") + item(7);
    // The pairs come in one fixed order and number for every panel. DifferenceLines depends on
    // this, because it compares two panels entry by entry.
    return {
        {QStringLiteral("Monitor key"), item(2)},
        {QStringLiteral("Time-out timer"), listValue(p, 3, QStringLiteral(" s"))},
        {QStringLiteral("Squelch level"), item(4)},
        {QStringLiteral("Bandwidth"), item(5)},
        {QStringLiteral("Prompt tone"), onOff(p.checked[1])},
        {QStringLiteral("Battery save"), onOff(p.checked[2])},
        {QStringLiteral("Scan function"), item(6)},
        {QStringLiteral("Priority channel"), priority},
        {QStringLiteral("Scan reply channel"), item(8)},
        {QStringLiteral("Scan cycle time"), item(9)},
        {QStringLiteral("Scan dwell time"), item(10)},
        {QStringLiteral("VOX"), onOff(p.checked[3])},
        {QStringLiteral("VOX gain"), item(11)},
        {QStringLiteral("VOX delay"), item(12)},
        {QStringLiteral("DTMF"), onOff(p.checked[4])},
        {QStringLiteral("DTMF code"), orNone(p.edit[1])},
        {QStringLiteral("DTMF transmission time"), ms(p.edit[2])},
        {QStringLiteral("DTMF pause time"), ms(p.edit[3])},
        {QStringLiteral("DTMF lead-in time"), ms(p.edit[4])},
    };
}

QString DescribeContents(const ImageContents &c) {
    QString out = QStringLiteral("Model: %1\n\nChannels:\n").arg(ModelName(c.modelIndex));
    int used = 0;
    out += ChannelHeaderLine() + QLatin1Char('\n');
    for (int n = 1; n <= kChannelCount; ++n) {
        if (c.rows[n - 1][0].isEmpty()) continue;
        out += ChannelLine(n, c.rows[n - 1]) + QLatin1Char('\n');
        ++used;
    }
    // Used only when every channel was skipped, so the table is never left as a bare header.
    if (used == 0) out += QStringLiteral("  (no channels)\n");
    out += QStringLiteral("\nSettings:\n");
    for (const auto &[label, value] : SettingsLines(c.panel))
        out += QStringLiteral("  %1: %2\n").arg(label, value);
    return out;
}

QStringList DifferenceLines(const ImageContents &a, const ImageContents &b, const QString &nameA,
                            const QString &nameB) {
    QStringList out;
    // Both names are padded to the longer one so the values line up, e.g. "radio" and "file.img"
    // both take eight characters.
    const int width = std::max(nameA.size(), nameB.size());
    auto side = [&](const QString &name) { return QStringLiteral("  %1: ").arg(name, -width); };
    if (a.modelIndex != b.modelIndex)
        out << QStringLiteral("model") << side(nameA) + ModelName(a.modelIndex)
            << side(nameB) + ModelName(b.modelIndex);
    for (int n = 1; n <= kChannelCount; ++n) {
        if (a.rows[n - 1] == b.rows[n - 1]) continue;
        // The same tone written two ways (CTS:67.0, CTS:067.0) is the same channel.
        if (EncodeChannelRow(a.rows[n - 1]) == EncodeChannelRow(b.rows[n - 1])) continue;
        // mid(5) drops the number column and its two spaces, since the heading already names the
        // channel.
        out << QStringLiteral("channel %1").arg(n) << side(nameA) + ChannelLine(n, a.rows[n - 1]).mid(5)
            << side(nameB) + ChannelLine(n, b.rows[n - 1]).mid(5);
    }
    const auto sa = SettingsLines(a.panel);
    const auto sb = SettingsLines(b.panel);
    // The same index is used on both sides; this holds because SettingsLines gives the same labels
    // in the same order for any panel.
    for (size_t i = 0; i < sa.size(); ++i) {
        if (sa[i].second == sb[i].second) continue;
        out << QStringLiteral("setting %1").arg(sa[i].first) << side(nameA) + sa[i].second
            << side(nameB) + sb[i].second;
    }
    return out;
}
