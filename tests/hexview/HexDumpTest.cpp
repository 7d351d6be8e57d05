/*
 * Checks the text dump of a memory image. HexDumpLines gives an eight-byte header, one row for the
 * identity string and one for each block, a blank line, then a sixteen-byte header and one row per
 * channel record. HexDumpText joins those same lines. Each row is labelled with its offset as 0x
 * and four upper-case hex digits.
 */
#include "hexview/HexDump.h"

#include <gtest/gtest.h>

namespace {

MemoryImage emptyImage(const QString &ident) {
    MemoryImage m;
    m.ident = ident;
    m.blocks = {QStringLiteral("0002FFFFFFFFFFFF"), QStringLiteral("06FFFFFFFFFFFFFF"),
                QStringLiteral("FFFFFFFFFFFFFFFF"), QStringLiteral("FFFFFF012525FFFF"),
                QStringLiteral("FF0420FFFFFFFFFF"), QStringLiteral("FF4523F1300505FF")};
    // Each record is 32 hex digits, which is one sixteen-byte row, so every channel row of this
    // image reads as kFF16.
    m.records.fill(QString(32, QLatin1Char('F')));
    return m;
}

const QString kFF16 = QStringLiteral("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");

} // namespace

TEST(HexDump, EmptyTableDump) {
    const QStringList l = HexDumpLines(emptyImage(QStringLiteral("000031353856524A")));
    // 2 header lines, 7 rows for the identity and six blocks, 1 blank line, 2 more header lines
    // and 128 channel rows make 140.
    ASSERT_EQ(l.size(), 140);
    EXPECT_EQ(l[0], QStringLiteral("      : 00 01 02 03 04 05 06 07"));
    EXPECT_EQ(l[1], QStringLiteral("      : -----------------------"));
    EXPECT_EQ(l[2], QStringLiteral("0x0000: 00 00 31 35 38 56 52 4A"));
    EXPECT_EQ(l[3], QStringLiteral("0x0010: 00 02 FF FF FF FF FF FF"));
    EXPECT_EQ(l[6], QStringLiteral("0x0040: FF FF FF 01 25 25 FF FF"));
    EXPECT_EQ(l[8], QStringLiteral("0x0060: FF 45 23 F1 30 05 05 FF"));
    EXPECT_EQ(l[9], QString());
    EXPECT_EQ(l[10], QStringLiteral("      : 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
    EXPECT_EQ(l[11], QStringLiteral("      : ") + QString(47, QLatin1Char('-')));
    for (int n = 1; n <= 128; ++n) {
        const QString label =
            QStringLiteral("0x%1: ").arg(n * 16, 4, 16, QLatin1Char('0')).toUpper().replace(0, 2, "0x");
        EXPECT_EQ(l[11 + n], label + kFF16) << n;
    }
    EXPECT_EQ(l[12], QStringLiteral("0x0010: ") + kFF16);
    EXPECT_EQ(l[21], QStringLiteral("0x00A0: ") + kFF16);  // channel 10
    EXPECT_EQ(l[139], QStringLiteral("0x0800: ") + kFF16); // channel 128
    for (const QString &line : l) EXPECT_FALSE(line.endsWith(QLatin1Char(' '))) << line.toStdString();
    EXPECT_EQ(HexDumpText(emptyImage(QStringLiteral("000031353856524A"))), l.join(QLatin1Char('\n')));
}

TEST(HexDump, ModelAndRecordsShowAsPairs) {
    MemoryImage m = emptyImage(QStringLiteral("000034353856524A"));
    // Index 9 is channel 10, shown at l[21] under offset 0x00A0. Its 32 digits fill that row in
    // byte pairs.
    m.records[9] = QStringLiteral("0025614400256144700654C729FFFFFF");
    const QStringList l = HexDumpLines(m);
    EXPECT_EQ(l[2], QStringLiteral("0x0000: 00 00 34 35 38 56 52 4A"));
    EXPECT_EQ(l[21], QStringLiteral("0x00A0: 00 25 61 44 00 25 61 44 70 06 54 C7 29 FF FF FF"));
}
