/*
 * Builds the hex view's lines from a memory image. Each section gets a column header and a dash
 * rule, then one labelled line per block or record, with each byte shown as an upper-case pair.
 */
#include "hexview/HexDump.h"

namespace {

// Addresses get four upper-case hex digits: 16 -> "0x0010: ".
QString label(int address) {
    return QStringLiteral("0x") + QStringLiteral("%1").arg(address, 4, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral(": ");
}

// "AABBCC" -> "AA BB CC"
QString pairs(const QString &hex) {
    QString out;
    out.reserve(hex.size() * 3 / 2);
    for (int i = 0; i < hex.size(); i += 2) {
        if (i > 0) out += QLatin1Char(' ');
        out += hex.mid(i, 2).toUpper();
    }
    return out;
}

QString columnHeader(int columns) {
    // Seven characters before the colon, then one blank per column, put the first column under the
    // first byte of an eight-character label.
    QString out = QStringLiteral("      :");
    for (int c = 0; c < columns; ++c) out += QStringLiteral(" %1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

} // namespace

QStringList HexDumpLines(const MemoryImage &image) {
    QStringList lines;
    lines.reserve(140);
    // Each rule is three characters per column less one: 8*3-1 = 23 here, 16*3-1 = 47 below.
    lines << columnHeader(8) << QStringLiteral("      : ") + QString(23, QLatin1Char('-'));
    lines << label(0) + pairs(image.ident);
    for (int n = 1; n <= kSettingsBlockCount; ++n) lines << label(n * 16) + pairs(image.blocks[n - 1]);
    lines << QString();
    lines << columnHeader(16) << QStringLiteral("      : ") + QString(47, QLatin1Char('-'));
    for (int n = 1; n <= kChannelCount; ++n) lines << label(n * 16) + pairs(image.records[n - 1]);
    return lines;
}

QString HexDumpText(const MemoryImage &image) { return HexDumpLines(image).join(QLatin1Char('\n')); }
