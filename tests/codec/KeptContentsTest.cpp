// Contents a radio programmed elsewhere (or an erased one) may hold: they decode as text, show
// what the decoding steps give, and go back byte for byte unless the user changes that field.
#include "codec/ChannelCodec.h"
#include "codec/ImageContents.h"
#include "codec/SettingsCodec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fills cells from the start of a default row; cells not listed stay empty.
ChannelRow row(std::initializer_list<const char *> cells) {
    ChannelRow r;
    int i = 0;
    for (const char *c : cells)
        r[i++] = QString::fromLatin1(c);
    return r;
}

// An erased settings block of 16 F digits.
const QString kErasedBlock = QStringLiteral("FFFFFFFFFFFFFFFF");

// A whole image as an erased radio of the given model holds it: its identification block, every
// settings block erased and every channel record empty.
MemoryImage erasedImage(int model) {
    MemoryImage m;
    m.ident = IdentBlockText(model);
    m.blocks.fill(kErasedBlock);
    m.records.fill(kEmptyRecord);
    return m;
}

}  // namespace

TEST(KeptContents, OddRecordsDecodeAsTextAndEncodeBackUntouched) {
    const struct {
        const char *what;
        const char *record;
        ChannelRow shown;
    } cases[] = {
        {"DCS word 8999", "00256144002561449989FFFF29FFFFFF",
         row({"446.12500", "DTS+:999", "446.12500", "No", "High", "Narrow", "Yes", "No", "Yes"})},
        {"DCS word C008", "0025614400256144700608C029FFFFFF",
         row({"446.12500", "CTS:067.0", "446.12500", "DTS-:008", "High", "Narrow", "Yes", "No", "Yes"})},
        {"receive frequency with a letter", "002561A400256144FFFFFFFF29FFFFFF",
         row({"A46.12500", "No", "446.12500", "No", "High", "Narrow", "Yes", "No", "Yes"})},
        {"transmit frequency with a letter", "00256144B0256144FFFFFFFF29FFFFFF",
         row({"446.12500", "No", "446.125B0", "No", "High", "Narrow", "Yes", "No", "Yes"})},
        {"CTCSS word with a letter", "00256144002561447A0AFFFF29FFFFFF",
         row({"446.12500", "CTS:0A7.A", "446.12500", "No", "High", "Narrow", "Yes", "No", "Yes"})},
        {"F word that is not FFFF", "002561440025614423F1FFFF29FFFFFF",
         row({"446.12500", "No", "446.12500", "No", "High", "Narrow", "Yes", "No", "Yes"})},
        {"flags bit 5 clear, tail not FF", "0025614400256144FFFFFFFF0D123456",
         row({"446.12500", "No", "446.12500", "No", "High", "Wide", "Yes", "No", "Yes"})},
        {"transmit F with bit 6 clear", "00256144123456F7FFFF123429FFFFFF",
         row({"446.12500", "No", "", "", "High", "Narrow", "Yes", "No", "Yes"})},
    };
    // Traces: "9989" is word 0x8999, shown as DTS+:999 though 9 is no octal digit; "08C0" is
    // 0xC008, DTS-:008; "23F1" is 0xF123, which shows as "No" just like FFFF; in the last case the
    // transmit bytes, read least significant first, start with F7, so transmit shows as inhibited
    // though bit 6 of 0x29 is clear.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString record = QLatin1String(c.record);
        ChannelRow decoded;
        ASSERT_EQ(DecodeChannelRecord(record, decoded), DecodeStatus::Ok);
        EXPECT_EQ(decoded, c.shown);
        EXPECT_EQ(ChannelRowOfRecord(record), c.shown);
        // EncodeChannelRowOver with unchanged cells returns the old record itself, keeping digits
        // such as F123 or a tail of 123456 that the texts alone would not produce.
        EXPECT_EQ(EncodeChannelRowOver(decoded, record), record);
        // The texts alone encode to a record that shows them again (a copy to another channel).
        ChannelRow again;
        ASSERT_EQ(DecodeChannelRecord(EncodeChannelRow(decoded), again), DecodeStatus::Ok);
        EXPECT_EQ(again, c.shown);
    }
}

TEST(KeptContents, UnusedRecordsKeepTheirBytesWhileTheRowStaysEmpty) {
    // Three records that show as an empty row: one whose first byte is FF, one whose flag byte
    // 0xA9 has bit 7 set, and the all-F record.
    for (const char *rec :
         {"FF25614400256144700654C729FFFFFF", "0025614400256144700654C7A9FFFFFF", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}) {
        SCOPED_TRACE(rec);
        const QString record = QLatin1String(rec);
        EXPECT_EQ(ChannelRowOfRecord(record), ChannelRow{});
        // An empty row over an unused record keeps the stored bytes rather than writing
        // kEmptyRecord.
        EXPECT_EQ(EncodeChannelRowOver(ChannelRow{}, record), record);
        // A channel stored there starts afresh: the old bytes would mark it unused.
        const ChannelRow stored = row({"446.12500", "No", "446.12500", "No", "High", "Wide", "Yes", "Yes", "Yes"});
        EXPECT_EQ(EncodeChannelRowOver(stored, record), EncodeChannelRow(stored));
    }
}

TEST(KeptContents, ChangingOneCellRewritesOnlyItsField) {
    // Trace: receive 002561A4 shows A46.12500, transmit B0256144 shows 446.125B0, word 9989 is
    // DTS+:999, word 08C0 is DTS-:008, the flags are 0x0D and the tail 123456 belongs to no cell.
    const QString kept = QStringLiteral("002561A4B0256144998908C00D123456");
    const ChannelRow shown = ChannelRowOfRecord(kept);
    ASSERT_EQ(shown, row({"A46.12500", "DTS+:999", "446.125B0", "DTS-:008", "High", "Wide", "Yes", "No", "Yes"}));
    const struct {
        int column;
        const char *text;
        const char *record;
    } cases[] = {
        {0, "446.12500", "00256144B0256144998908C00D123456"}, {1, "CTS:67.0", "002561A4B0256144700608C00D123456"},
        {3, "No", "002561A4B02561449989FFFF0D123456"},        {4, "Low", "002561A4B0256144998908C005123456"},
        {7, "Yes", "002561A4B0256144998908C00C123456"},       {6, "No", "002561A4B0256144998908C01D123456"},
    };
    // Each case rewrites one field: a new receive frequency replaces digits 0-7 only; "CTS:67.0"
    // writes 7006 over 9989; "No" writes FFFF; Low clears 0x08 (0D to 05); column 7 "Yes" clears
    // 0x01 (0D to 0C); column 6 "No" sets 0x10 (0D to 1D).
    for (const auto &c : cases) {
        ChannelRow r = shown;
        r[c.column] = QString::fromLatin1(c.text);
        EXPECT_EQ(EncodeChannelRowOver(r, kept), QLatin1String(c.record)) << c.column;
    }
    // Transmit inhibited: its fields and flag bit 6 change, everything else stays.
    ChannelRow inhibited = shown;
    inhibited[2].clear();
    inhibited[3].clear();
    // Inhibiting sets 0x40 in the flags (0D to 4D) and writes F over both transmit fields, keeping
    // the tail.
    EXPECT_EQ(EncodeChannelRowOver(inhibited, kept), QStringLiteral("002561A4FFFFFFFF9989FFFF4D123456"));
    // Clearing the channel gives the empty record.
    EXPECT_EQ(EncodeChannelRowOver(ChannelRow{}, kept), kEmptyRecord);
    // The editor's tone form equals the decoded one: nothing to rewrite.
    const QString toneRecord = QStringLiteral("00256144002561447006FFFF2D123456");
    ChannelRow tone = ChannelRowOfRecord(toneRecord);
    tone[1] = QStringLiteral("CTS:67.0");
    // The record, flags 0x2D and tail included, comes back unchanged.
    EXPECT_EQ(EncodeChannelRowOver(tone, toneRecord), toneRecord);
}

TEST(KeptContents, OddBlocksDecodeAndEncodeBackUntouched) {
    const SettingsPanel defaults = DefaultSettingsPanel(true);
    // Traces for block 6: bytes 1-3 hold the DTMF code least significant byte first, so 56 34 12
    // reads 123456, and F1 12 FF reads 12F1 once the leading F filler is dropped; byte 4, 30,
    // reads as 300.
    const struct {
        const char *what;
        int block;
        const char *hex;
        std::function<void(const SettingsPanel &)> expect;
    } cases[] = {
        {"DTMF code of six digits", 6, "FF563412300505FF",
         [](const SettingsPanel &p) {
             EXPECT_EQ(p.edit[1], QStringLiteral("123456"));
             EXPECT_EQ(p.edit[4], QStringLiteral("300"));
         }},
        {"DTMF code with an F inside", 6, "00F112FF300505FF",
         [](const SettingsPanel &p) { EXPECT_EQ(p.edit[1], QStringLiteral("12F1")); }},
        {"monitor key naming no item", 1, "0907FFFFFFFFFFFF",
         [](const SettingsPanel &p) {
             EXPECT_EQ(p.index[2], -1);
             EXPECT_EQ(p.index[4], 7);
         }},
        {"squelch not decimal", 1, "000AFFFFFFFFFFFF", [](const SettingsPanel &p) { EXPECT_EQ(p.index[4], -1); }},
        {"time-out not decimal", 2, "0AFFFFFFFFFFFFFF", [](const SettingsPanel &p) { EXPECT_EQ(p.index[3], -1); }},
        {"VOX gain not a digit", 5, "FF0F20FFFFFFFFFF", [](const SettingsPanel &p) { EXPECT_EQ(p.index[11], -1); }},
        {"DTMF times not decimal", 6, "FF4523F13AB50CFF",
         [](const SettingsPanel &p) {
             EXPECT_EQ(p.edit[4], QString());
             EXPECT_EQ(p.edit[2], QString());
             EXPECT_EQ(p.edit[3], QString());
         }},
        {"bytes no control owns", 1, "0002123456789ABC", [](const SettingsPanel &p) { EXPECT_EQ(p.index[4], 2); }},
        {"check boxes from odd bytes", 3, "1234FFFFFFFFFFFF",
         [](const SettingsPanel &p) {
             EXPECT_FALSE(p.checked[1]);
             EXPECT_FALSE(p.checked[2]);
         }},
        {"priority byte 1 not 00", 4, "FF12FF0125250102", [](const SettingsPanel &p) { EXPECT_EQ(p.index[7], 0); }},
    };
    // Each panel starts from the defaults, so a lambda checks only what its block sets: 09 and 0A
    // name no block 1 or block 2 item and give -1, 12 and 34 tick neither box in block 3, and byte
    // 0 FF in block 4 selects list 7's none entry whatever byte 1 holds.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SettingsPanel p = defaults;
        QString error;
        ASSERT_TRUE(DecodeSettingsBlockText(c.block, QLatin1String(c.hex), p, &error)) << error.toStdString();
        c.expect(p);
        // Encoding over the same hex with nothing changed returns it digit for digit, bytes that
        // no control reads included.
        EXPECT_EQ(EncodeSettingsBlockOver(c.block, p, QLatin1String(c.hex)), QLatin1String(c.hex));
    }
}

TEST(KeptContents, ErasedBlocksShowAndStayFF) {
    SettingsPanel p = DefaultSettingsPanel(true);
    // Every block decodes from 16 F digits without error.
    for (int b = 1; b <= kSettingsBlockCount; ++b)
        ASSERT_TRUE(DecodeSettingsBlockText(b, kErasedBlock, p)) << b;
    EXPECT_EQ(p.index[2], -1);  // monitor key
    EXPECT_EQ(p.index[4], -1);  // squelch
    EXPECT_EQ(p.index[3], 0);   // time-out off
    // FF ticks the prompt tone box but not battery save, which needs 00.
    EXPECT_TRUE(p.checked[1]);
    EXPECT_FALSE(p.checked[2]);
    EXPECT_EQ(p.index[6], 0);
    EXPECT_EQ(p.index[7], 0);
    EXPECT_EQ(p.index[8], -1);
    EXPECT_EQ(p.index[9], 0);
    EXPECT_EQ(p.index[10], 0);
    EXPECT_EQ(p.index[11], -1);
    EXPECT_EQ(p.index[12], -1);
    EXPECT_FALSE(p.checked[4]);
    // Erased code and time bytes give empty texts.
    EXPECT_EQ(p.edit[1], QString());
    EXPECT_EQ(p.edit[4], QString());
    // Unchanged controls write nothing, so every erased block encodes back to all F.
    for (int b = 1; b <= kSettingsBlockCount; ++b)
        EXPECT_EQ(EncodeSettingsBlockOver(b, p, kErasedBlock), kErasedBlock) << b;

    // One control changed: only its field moves.
    const struct {
        int block;
        std::function<void(SettingsPanel &)> change;
        const char *hex;
    } changes[] = {
        {1, [](SettingsPanel &q) { q.index[4] = 5; }, "FF05FFFFFFFFFFFF"},
        {1, [](SettingsPanel &q) { q.index[2] = 0; }, "03FFFFFFFFFFFFFF"},
        {2, [](SettingsPanel &q) { q.index[3] = 1; }, "03FFFFFFFFFFFFFF"},
        {3, [](SettingsPanel &q) { q.checked[2] = true; }, "FF00FFFFFFFFFFFF"},
        {4, [](SettingsPanel &q) { q.index[9] = 1; }, "FFFFFFFF03FFFFFF"},
        {5, [](SettingsPanel &q) { q.checked[3] = true; }, "00FFFFFFFFFFFFFF"},
        {5, [](SettingsPanel &q) { q.index[12] = 0; }, "FFFF05FFFFFFFFFF"},
        {6, [](SettingsPanel &q) { q.checked[4] = true; }, "00FFFFFFFFFFFFFF"},
        {6, [](SettingsPanel &q) { q.edit[1] = QStringLiteral("7"); }, "FFF7FFFFFFFFFFFF"},
        {6, [](SettingsPanel &q) { q.edit[2] = QStringLiteral("80"); }, "FFFFFFFFFF08FFFF"},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.hex);
        SettingsPanel q = p;
        c.change(q);
        // Only the changed control's bytes may differ from the erased block.
        EXPECT_EQ(EncodeSettingsBlockOver(c.block, q, kErasedBlock), QLatin1String(c.hex));
    }
}

TEST(KeptContents, PriorityChannelNamingNoItemIsKeptUntilChosen) {
    SettingsPanel p = DefaultSettingsPanel(true);
    // Byte 0 is 0x0C, channel 12, and the default list 7 has no item "12".
    const QString kept = QStringLiteral("0C00FF0125250000");
    ASSERT_TRUE(DecodeSettingsBlockText(4, kept, p));
    EXPECT_EQ(p.index[7], -1);           // channel 12 is not in the scan list
    p.items[7] << QStringLiteral("12");  // later it is: the list still has no selection
    // Adding the item later does not select it, so index -1 still keeps byte 0 as it was stored.
    EXPECT_EQ(EncodeSettingsBlockOver(4, p, kept), kept);
    p.index[7] = 0;  // the none entry chosen
    // Choosing entry 0 writes FF over the channel byte and the byte after it, leaving bytes 2-7 as
    // they were.
    EXPECT_EQ(EncodeSettingsBlockOver(4, p, kept), QStringLiteral("FFFFFF0125250000"));
}

TEST(KeptContents, ImagesOfAnErasedAndAnOddRadioComeBackByteForByte) {
    // blocks[3] holds block 4 and blocks[5] block 6; records[9] is channel 10.
    MemoryImage odd = erasedImage(0);
    odd.records[0] = QStringLiteral("00256144002561449989FFFF29FFFFFF");
    odd.records[1] = QStringLiteral("002561A400256144FFFFFFFF29FFFFFF");
    odd.records[2] = QStringLiteral("FF25614400256144700654C729FFFFFF");
    odd.records[9] = QStringLiteral("0025614400256144700608C009123456");
    odd.blocks[5] = QStringLiteral("FF563412300505FF");
    odd.blocks[3] = QStringLiteral("0A00FF0125250000");
    // EncodeImage of the decoded contents must equal the input image, odd digits and unused
    // records included.
    for (const MemoryImage &image : {erasedImage(2), odd}) {
        ImageContents c;
        QString why;
        ASSERT_TRUE(DecodeImage(image, c, &why)) << why.toStdString();
        EXPECT_EQ(EncodeImage(c), image);
    }
    ImageContents c;
    ASSERT_TRUE(DecodeImage(odd, c));
    EXPECT_EQ(c.rows[0][1], QStringLiteral("DTS+:999"));
    EXPECT_EQ(c.rows[2], ChannelRow{});
    EXPECT_EQ(c.panel.edit[1], QStringLiteral("123456"));
    // blocks[3] starts 0A, channel 10, and records[9] (flags 0x09, bit 0x10 clear) has column 6
    // "Yes", so "10" is an item of list 7 and gets selected.
    EXPECT_EQ(c.panel.selectedText(7), QStringLiteral("10"));
    // Storing a row the command line's way keeps the other fields of the record.
    ChannelRow r = c.rows[9];
    r[4] = QStringLiteral("Low");
    // Channel numbers start at 1 here, so channel 10 is records[9]; only the power bit changes
    // (0x09 to 0x01) and the tail 123456 stays.
    StoreChannelRow(c, 10, r);
    EXPECT_EQ(EncodeImage(c).records[9], QStringLiteral("0025614400256144700608C001123456"));
}

// A choice that leaves a list is no longer kept: the priority channel leaving the scan list
// becomes no priority channel, as the window shows.
TEST(KeptContents, APriorityChannelLeavingTheScanListIsWrittenAsNone) {
    // Channel 4, records[3], has column 6 "Yes", so "4" is an item of list 7 once the image is
    // decoded.
    MemoryImage image = erasedImage(0);
    image.records[3] = QStringLiteral("00256144002561449989FFFF29FFFFFF");
    ImageContents contents;
    ASSERT_TRUE(DecodeImage(image, contents));
    ASSERT_EQ(contents.rows[3][6], QStringLiteral("Yes"));
    // Choosing item "4" and encoding over the erased block 4 writes 04 00 at its start, and
    // decoding again carries that choice into the contents.
    contents.panel.index[7] = int(contents.panel.items[7].indexOf(QStringLiteral("4")));
    image.blocks[3] = EncodeSettingsBlockOver(4, contents.panel, image.blocks[3]);
    ASSERT_TRUE(image.blocks[3].startsWith(QStringLiteral("0400"))) << image.blocks[3].toStdString();
    ASSERT_TRUE(DecodeImage(image, contents));

    ChannelRow leaves = contents.rows[3];
    leaves[6] = QStringLiteral("No");
    // Column 6 "No" takes channel 4 out of list 7, and the next EncodeImage writes FF FF in place
    // of 04 00.
    StoreChannelRow(contents, 4, leaves);
    EXPECT_TRUE(EncodeImage(contents).blocks[3].startsWith(QStringLiteral("FFFF"))) << EncodeImage(contents).blocks[3].toStdString();
}
