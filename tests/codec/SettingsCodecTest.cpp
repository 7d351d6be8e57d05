/*
 * Checks the settings codec, which maps SettingsPanel selections (index), ticks (checked) and
 * texts (edit) to six 16-hex-digit blocks numbered 1 to 6 and back, plus the identification block
 * that names the model. Decoding sets only the fields its block owns. That is why most tests
 * decode into a scrambled panel, expect each owned field to follow the block and leave the others
 * alone. A block 4 names the priority channel by number, and decoding finds it only among the
 * items already in items[7], so tests fill that list first. A bad block number or text makes
 * decoding return false with an error and leave the panel untouched.
 */
#include "codec/SettingsCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// Prints lists 2-12, then the ticks and texts, for failure messages; items are left out.
std::string describe(const SettingsPanel &p) {
    std::ostringstream os;
    for (int n = 2; n <= 12; ++n)
        os << " CB" << n << '=' << p.index[n];
    for (int n = 1; n <= 4; ++n)
        os << " Chk" << n << '=' << p.checked[n];
    for (int n = 1; n <= 4; ++n)
        os << " Edit" << n << '=' << p.edit[n].toStdString();
    return os.str();
}

// Every selection, tick and text of the six blocks moved off its default, items untouched.
// (ComboBox5, the bandwidth policy, belongs to no block.)
SettingsPanel scrambled(SettingsPanel p) {
    for (int n = 2; n <= 12; ++n)
        if (n != 5 && p.items[n].size() > 1) p.index[n] = (p.index[n] + 1) % p.items[n].size();
    for (int n = 1; n <= 4; ++n) {
        p.checked[n] = !p.checked[n];
        // "990" differs from each default text, which the default block 6 shows as 12345, 300, 50
        // and 50.
        p.edit[n] = QStringLiteral("990");
    }
    return p;
}

// Blocks are indexed 1-6 with slot 0 unused; EXPECT rather than ASSERT lets every block be tried.
SettingsPanel decodeAll(SettingsPanel start, const std::array<QString, 7> &blocks) {
    for (int b = 1; b <= 6; ++b) {
        QString error;
        EXPECT_TRUE(DecodeSettingsBlockText(b, blocks[b], start, &error)) << b << ' ' << error.toStdString();
    }
    return start;
}

std::array<QString, 7> encodeAll(const SettingsPanel &p) {
    std::array<QString, 7> out;
    for (int b = 1; b <= 6; ++b)
        out[b] = EncodeSettingsBlockText(b, p);
    return out;
}

// The priority list with the none entry followed by channel numbers kept in text order.
QStringList priorityList(const SettingsPanel &p, QStringList channels) {
    // sort compares text, so "100" comes before "12" and "5"; the default list's entry 0, the none
    // entry, stays first.
    channels.sort();
    return QStringList{p.items[7][0]} + channels;
}

}  // namespace

// Lets gtest print a SettingsPanel through describe when a panel comparison fails.
void PrintTo(const SettingsPanel &p, std::ostream *os) { *os << describe(p); }

TEST(SettingsCodec, DefaultBlocksInBothLanguages) {
    // Slot 0 is empty so that block numbers index the array directly.
    const char *const expected[] = {"",
                                    "0002FFFFFFFFFFFF",
                                    "06FFFFFFFFFFFFFF",
                                    "FFFFFFFFFFFFFFFF",
                                    "FFFFFF012525FFFF",
                                    "FF0420FFFFFFFFFF",
                                    "FF4523F1300505FF"};
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        // Chinese (false) and English (true) defaults must encode to the same six blocks.
        const SettingsPanel defaults = DefaultSettingsPanel(english);
        std::array<QString, 7> blocks;
        for (int b = 1; b <= 6; ++b) {
            blocks[b] = QLatin1String(expected[b]);
            EXPECT_EQ(EncodeSettingsBlockText(b, defaults), blocks[b]) << "block " << b;
        }
        // Decoding finds the time items by the language's own suffix.
        EXPECT_EQ(decodeAll(scrambled(defaults), blocks), defaults);
    }
}

TEST(SettingsCodec, WorkedExamples) {
    const SettingsPanel defaults = DefaultSettingsPanel();

    SettingsPanel scan = defaults;
    scan.items[7] = priorityList(defaults, {QStringLiteral("100"), QStringLiteral("12"), QStringLiteral("5")});
    scan.index[7] = scan.items[7].indexOf(QStringLiteral("100"));
    scan.index[6] = 2;
    scan.index[8] = 3;
    scan.index[9] = 48;  // 5.0 s
    scan.index[10] = 0;
    ASSERT_EQ(scan.selectedText(9), QString::fromUtf8("5.0 秒"));
    // Traces: byte 0 is 0x64, channel 100 as a plain byte; byte 1 is 00; scan function item 2
    // writes 02; reply item 3 writes 04; item 48, 5.0 s, writes 50 tenths in BCD; item 0 of list
    // 10 writes FF.
    EXPECT_EQ(EncodeSettingsBlockText(4, scan), QStringLiteral("6400020450FFFFFF"));

    SettingsPanel p = defaults;
    p.items[7] = scan.items[7];
    // items[7] must hold scan's list before decoding, or channel 100 would find no item.
    ASSERT_TRUE(DecodeSettingsBlockText(4, QStringLiteral("6400020450FFFFFF"), p));
    EXPECT_EQ(p, scan);
    // Channel 100 not in the list: no selection, nothing reported.
    p = defaults;
    ASSERT_TRUE(DecodeSettingsBlockText(4, QStringLiteral("6400020450FFFFFF"), p));
    EXPECT_EQ(p.index[7], -1);
    // The channel number is a plain byte: 0x0C is channel 12, not 0C in BCD.
    p = scan;
    ASSERT_TRUE(DecodeSettingsBlockText(4, QStringLiteral("0C00020450FFFFFF"), p));
    EXPECT_EQ(p.selectedText(7), QStringLiteral("12"));
    EXPECT_EQ(EncodeSettingsBlockText(4, p).left(4), QStringLiteral("0C00"));

    SettingsPanel dtmf = defaults;
    dtmf.checked[4] = true;
    dtmf.edit[1] = QStringLiteral("7");
    dtmf.edit[4] = QStringLiteral("700");
    dtmf.edit[2] = QStringLiteral("500");
    dtmf.edit[3] = QStringLiteral("10");
    // Traces: box 4 ticked writes 00 in byte 0; code "7" writes F7 FF FF; 700, 500 and 10 are
    // written as their tens in BCD, 70, 50 and 01.
    EXPECT_EQ(EncodeSettingsBlockText(6, dtmf), QStringLiteral("00F7FFFF705001FF"));
    p = defaults;
    ASSERT_TRUE(DecodeSettingsBlockText(6, QStringLiteral("00F7FFFF705001FF"), p));
    EXPECT_EQ(p, dtmf);

    // Empty code; 55 ms keeps only its tens.
    dtmf.edit[1].clear();
    dtmf.edit[2] = QStringLiteral("55");
    // 55 is written as 05, so decoding gives 50 and the units are lost.
    EXPECT_EQ(EncodeSettingsBlockText(6, dtmf), QStringLiteral("00FFFFFF700501FF"));
    ASSERT_TRUE(DecodeSettingsBlockText(6, QStringLiteral("00FFFFFF700501FF"), p));
    EXPECT_EQ(p.edit[1], QString());
    EXPECT_EQ(p.edit[2], QStringLiteral("50"));
}

TEST(SettingsCodec, CodesAndOppositeConventions) {
    const SettingsPanel defaults = DefaultSettingsPanel();
    struct Case {
        int block;
        void (*set)(SettingsPanel &);
        const char *hex;
    };
    // Traces: monitor items 0, 2 and 3 write 03, 01 and 02, and the default item 1 writes 00;
    // time-out items 10 and 1 write 30 and 03; VOX gain items 8 and 0 write 09 and 01, and delay
    // items 17 and 0 write 90 and 05.
    const Case cases[] = {
        // Monitor key: off is 03, and 00 is the momentary monitor.
        {1, [](SettingsPanel &p) { p.index[2] = 0; }, "0302FFFFFFFFFFFF"},
        {1,
         [](SettingsPanel &p) {
             p.index[2] = 2;
             p.index[4] = 9;
         },
         "0109FFFFFFFFFFFF"},
        {1,
         [](SettingsPanel &p) {
             p.index[2] = 3;
             p.index[4] = 0;
         },
         "0200FFFFFFFFFFFF"},
        // Time-out: seconds / 10 in BCD, off is FF.
        {2, [](SettingsPanel &p) { p.index[3] = 0; }, "FFFFFFFFFFFFFFFF"},
        {2, [](SettingsPanel &p) { p.index[3] = 10; }, "30FFFFFFFFFFFFFF"},
        {2, [](SettingsPanel &p) { p.index[3] = 1; }, "03FFFFFFFFFFFFFF"},
        // Prompt tone: FF is on. Battery save: 00 is on.
        {3,
         [](SettingsPanel &p) {
             p.checked[1] = true;
             p.checked[2] = true;
         },
         "FF00FFFFFFFFFFFF"},
        {3,
         [](SettingsPanel &p) {
             p.checked[1] = false;
             p.checked[2] = false;
         },
         "00FFFFFFFFFFFFFF"},
        {3,
         [](SettingsPanel &p) {
             p.checked[1] = false;
             p.checked[2] = true;
         },
         "0000FFFFFFFFFFFF"},
        // Scan function and reply channel codes; times in tenths, BCD.
        {4,
         [](SettingsPanel &p) {
             p.index[6] = 1;
             p.index[8] = 1;
             p.index[9] = 1;
             p.index[10] = 10;
         },
         "FFFF010203 50FFFF"},
        {4,
         [](SettingsPanel &p) {
             p.index[8] = 2;
             p.index[9] = 0;
             p.index[10] = 1;
         },
         "FFFFFF03FF05FFFF"},
        // VOX: 00 is on; gain as 0 and its digit; delay in tenths.
        {5,
         [](SettingsPanel &p) {
             p.checked[3] = true;
             p.index[11] = 8;
             p.index[12] = 17;
         },
         "000990FFFFFFFFFF"},
        {5,
         [](SettingsPanel &p) {
             p.index[11] = 0;
             p.index[12] = 0;
         },
         "FF0105FFFFFFFFFF"},
        // DTMF code: the right-most six digits, F-filled, least significant byte first.
        {6, [](SettingsPanel &p) { p.edit[1] = QStringLiteral("1234"); }, "FF3412FF300505FF"},
        {6,
         [](SettingsPanel &p) {
             p.edit[1] = QStringLiteral("90");
             p.edit[4] = QStringLiteral("50");
         },
         "FF90FFFF050505FF"},
    };
    for (const Case &c : cases) {
        // Blanks in the hex are only for reading; removing them leaves the 16 digits.
        const QString hex = QString::fromLatin1(c.hex).remove(QLatin1Char(' '));
        SCOPED_TRACE(hex.toStdString());
        SettingsPanel want = defaults;
        c.set(want);
        EXPECT_EQ(EncodeSettingsBlockText(c.block, want), hex);
        SettingsPanel fromDefaults = defaults;
        ASSERT_TRUE(DecodeSettingsBlockText(c.block, hex, fromDefaults));
        EXPECT_EQ(fromDefaults, want);
        // From other values: the block's fields all follow the block, no other field moves.
        SettingsPanel got = scrambled(defaults);
        ASSERT_TRUE(DecodeSettingsBlockText(c.block, hex, got));
        EXPECT_EQ(EncodeSettingsBlockText(c.block, got), hex);
        for (int b = 1; b <= 6; ++b) {
            if (b != c.block) {
                // Each other block must still encode as the scrambled panel's does, showing that
                // decoding touched none of its fields.
                EXPECT_EQ(EncodeSettingsBlockText(b, got), EncodeSettingsBlockText(b, scrambled(defaults))) << b;
            }
        }
    }
}

TEST(SettingsCodec, DecoderReadsOnlyWhatItShould) {
    SettingsPanel p = DefaultSettingsPanel();
    // Block 1: character 3 is not read.
    ASSERT_TRUE(DecodeSettingsBlockText(1, QStringLiteral("00A7123456789ABC"), p));
    EXPECT_EQ(p.index[2], 1);
    EXPECT_EQ(p.index[4], 7);
    // Unknown codes leave their list without a selection.
    ASSERT_TRUE(DecodeSettingsBlockText(1, QStringLiteral("0402FFFFFFFFFFFF"), p));
    EXPECT_EQ(p.index[2], -1);
    ASSERT_TRUE(DecodeSettingsBlockText(2, QStringLiteral("07FFFFFFFFFFFFFF"), p));  // "70" is no item
    EXPECT_EQ(p.index[3], -1);
    // 03, 05 and A1 name no item of lists 6, 8 and 9; FF in byte 5 selects item 0 of list 10, as
    // the worked example encodes it.
    ASSERT_TRUE(DecodeSettingsBlockText(4, QStringLiteral("FFFF0305A1FFFFFF"), p));
    EXPECT_EQ(p.index[6], -1);
    EXPECT_EQ(p.index[8], -1);
    EXPECT_EQ(p.index[9], -1);
    EXPECT_EQ(p.index[10], 0);
    ASSERT_TRUE(DecodeSettingsBlockText(5, QStringLiteral("000095FFFFFFFFFF"), p));  // gain 0, delay 9.5
    EXPECT_EQ(p.index[11], -1);
    EXPECT_EQ(p.index[12], -1);
    // Prompt tone on only for FF; battery save on only for 00.
    ASSERT_TRUE(DecodeSettingsBlockText(3, QStringLiteral("FE01FFFFFFFFFFFF"), p));
    EXPECT_FALSE(p.checked[1]);
    EXPECT_FALSE(p.checked[2]);
    // DTMF code: leading F filler is dropped, lower-case is read.
    ASSERT_TRUE(DecodeSettingsBlockText(6, QStringLiteral("004523f1300505ff"), p));
    EXPECT_EQ(p.edit[1], QStringLiteral("12345"));
    // Zeros are digits, not filler: 00 00 FF gives 0000, and a time byte of 00 gives 0.
    ASSERT_TRUE(DecodeSettingsBlockText(6, QStringLiteral("ff0000ff000000ff"), p));
    EXPECT_EQ(p.edit[1], QStringLiteral("0000"));
    EXPECT_EQ(p.edit[4], QStringLiteral("0"));
}

TEST(SettingsCodec, MalformedBlocksChangeNothing) {
    const struct {
        int block;
        const char *hex;
    } cases[] = {
        {0, "0002FFFFFFFFFFFF"}, {7, "0002FFFFFFFFFFFF"}, {1, "0002FFFFFFFFFFF"}, {1, "0002FFFFFFFFFFFFF"}, {1, ""},
        {1, "0002FFFFFFFFFFFG"}, {1, " 002FFFFFFFFFFFF"},
    };
    const SettingsPanel before = scrambled(DefaultSettingsPanel());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hex);
        SettingsPanel p = before;
        QString error;
        EXPECT_FALSE(DecodeSettingsBlockText(c.block, QLatin1String(c.hex), p, &error));
        EXPECT_FALSE(error.isEmpty());
        // A refused block leaves the panel as it was, field for field.
        EXPECT_EQ(p, before);
    }
}

TEST(SettingsCodec, DtmfCodesWithLettersSurviveDecodeAndEncode) {
    // A radio programmed elsewhere may hold DTMF letters; the code is read and written back as is.
    const struct {
        const char *block;
        const char *code;
    } cases[] = {{"0045A3F1300505FF", "1A345"}, {"0045F3F1300505FF", "1F345"}, {"00CDFFFF300505FF", "CD"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.block);
        SettingsPanel p = DefaultSettingsPanel();
        ASSERT_TRUE(DecodeSettingsBlockText(6, QLatin1String(c.block), p));
        EXPECT_EQ(p.edit[1], QLatin1String(c.code));
        EXPECT_EQ(EncodeSettingsBlockText(6, p), QLatin1String(c.block));
    }
}

TEST(SettingsCodec, ListsWithoutSelectionKeepTheBlockWhole) {
    const SettingsPanel defaults = DefaultSettingsPanel();
    const struct {
        int list;
        int block;
        const char *hex;
        int decodedIndex;  // what decoding the block gives back
    } cases[] = {
        {2, 1, "FF02FFFFFFFFFFFF", -1},  {4, 1, "0000FFFFFFFFFFFF", 0},   {3, 2, "00FFFFFFFFFFFFFF", -1},
        {6, 4, "FFFF00012525FFFF", -1},  {7, 4, "FFFFFF012525FFFF", 0},   {8, 4, "FFFFFF002525FFFF", -1},
        {9, 4, "FFFFFF010025FFFF", -1},  {10, 4, "FFFFFF012500FFFF", -1}, {11, 5, "FF0020FFFFFFFFFF", -1},
        {12, 5, "FF0400FFFFFFFFFF", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        SettingsPanel p = defaults;
        // Each case removes one list's selection: squelch then writes 00 and decodes as item 0,
        // list 7 writes FF and decodes as the none entry, and the rest decode back to -1.
        p.index[c.list] = -1;
        const QString hex = EncodeSettingsBlockText(c.block, p);
        EXPECT_EQ(hex, QLatin1String(c.hex));
        SettingsPanel back = defaults;
        ASSERT_TRUE(DecodeSettingsBlockText(c.block, hex, back));
        EXPECT_EQ(back.index[c.list], c.decodedIndex);
        // Re-encoding the decoded panel gives the same hex, so a missing selection is stable over
        // a round trip.
        EXPECT_EQ(EncodeSettingsBlockText(c.block, back), hex);
    }
    // Edit texts the field rules would refuse are read as those rules read them.
    SettingsPanel p = defaults;
    p.edit[1] = QStringLiteral("1x2");
    p.edit[2] = QStringLiteral("x");
    p.edit[3] = QStringLiteral("");
    p.edit[4] = QStringLiteral("-5");
    // The code keeps the digits of "1x2" as 12, and the time bytes for "x", "" and "-5" are the
    // default block's 30 05 05.
    EXPECT_EQ(EncodeSettingsBlockText(6, p), QStringLiteral("FF12FFFF300505FF"));
}

namespace {

SettingsPanel randomPanel(std::mt19937 &rng, bool english) {
    SettingsPanel p = DefaultSettingsPanel(english);
    auto pick = [&](int n, bool mayBeNone) {
        const int size = p.items[n].size();
        // Lists that may be empty get -1 one time in eight; lists 4, 5 and 7 always get an item.
        p.index[n] = mayBeNone && rng() % 8 == 0 ? -1 : int(rng() % size);
    };
    QStringList channels;
    // Each channel 1-128 joins the priority list with chance one in four, kept in text order
    // behind the none entry.
    for (int ch = 1; ch <= 128; ++ch)
        if (rng() % 4 == 0) channels << QString::number(ch);
    p.items[7] = priorityList(p, channels);
    for (int n : {2, 3, 6, 8, 9, 10, 11, 12})
        pick(n, true);
    pick(4, false);
    pick(5, false);
    pick(7, false);
    for (int n = 1; n <= 4; ++n)
        p.checked[n] = rng() % 2;
    // A code of 0 to 5 decimal digits with leading zeros allowed, which decoding must keep.
    const int digits = int(rng() % 6);
    p.edit[1].clear();
    for (int i = 0; i < digits; ++i)
        p.edit[1] += QChar('0' + int(rng() % 10));
    for (int n = 2; n <= 4; ++n)
        p.edit[n] = QString::number(int(rng() % 100) * 10);
    return p;
}

}  // namespace

TEST(SettingsCodec, RoundTripOfGeneratedPanels) {
    std::mt19937 rng(4242);
    for (int i = 0; i < 5000; ++i) {
        const SettingsPanel p = randomPanel(rng, i % 2);
        const std::array<QString, 7> blocks = encodeAll(p);
        for (int b = 1; b <= 6; ++b) {
            // Every block is 16 upper-case hex digits.
            ASSERT_EQ(blocks[b].size(), 16);
            for (QChar c : blocks[b])
                ASSERT_TRUE(QStringLiteral("0123456789ABCDEF").contains(c));
        }
        // Decoding needs the priority items already there (the records fill them first).
        SettingsPanel start = scrambled(DefaultSettingsPanel(i % 2));
        // The priority items are copied before decoding, since block 4 names the channel by
        // number.
        start.items[7] = p.items[7];
        const SettingsPanel q = decodeAll(start, blocks);
        // Generated times are whole tens of ms: the block keeps no units.
        SettingsPanel expected = p;
        expected.index[5] = start.index[5];  // the bandwidth policy is in no block
        ASSERT_EQ(q, expected) << describe(p) << " /" << describe(q);
    }
}

TEST(SettingsCodec, IdentificationBlock) {
    // Model indices 0-2 have codes; any other index gives an empty string.
    EXPECT_EQ(ModelCode(0), QStringLiteral("158VRJ"));
    EXPECT_EQ(ModelCode(1), QStringLiteral("258VRJ"));
    EXPECT_EQ(ModelCode(2), QStringLiteral("458VRJ"));
    EXPECT_EQ(ModelCode(3), QString());
    EXPECT_EQ(ModelCode(-1), QString());
    // The two identification blocks differ only in byte 2, 31 against 34, the byte that
    // ModelIndexFromIdent reads.
    EXPECT_EQ(IdentBlockText(0), QStringLiteral("000031353856524A"));
    EXPECT_EQ(IdentBlockText(2), QStringLiteral("000034353856524A"));

    const struct {
        const char *ident;
        int model;
    } idents[] = {
        {"000031353856524A", 0},  {"000032353856524A", 1},  {"FFFF34353856524A", 2},
        {"0000310000000000", 0},  // only byte 2 names the variant
        {"000030353856524A", -1}, {"000033353856524A", -1}, {"000041353856524A", -1},
        {"00003135385652", -1},   {"000031353856524G", -1}, {"", -1},
    };
    // Only byte 2 names the model, and the other bytes may hold any hex; 30, 33 and 41 there, a
    // short text, a G or an empty text give -1.
    for (const auto &c : idents)
        EXPECT_EQ(ModelIndexFromIdent(QLatin1String(c.ident)), c.model) << c.ident;
    // A single code character maps the same way: '4' is model 2 and '3' is none.
    EXPECT_EQ(ModelIndexFromCodeChar(QLatin1Char('4')), 2);
    EXPECT_EQ(ModelIndexFromCodeChar(QLatin1Char('3')), -1);

    // IdentMatchesModel ignores the first two bytes and letter case but checks the rest of the
    // block, so a model mismatch, a last digit of B or model index 3 fails.
    EXPECT_TRUE(IdentMatchesModel(QStringLiteral("ABCD31353856524A"), 0));
    EXPECT_TRUE(IdentMatchesModel(QStringLiteral("000032353856524a"), 1));
    EXPECT_FALSE(IdentMatchesModel(QStringLiteral("000031353856524A"), 1));
    EXPECT_FALSE(IdentMatchesModel(QStringLiteral("000031353856524B"), 0));
    EXPECT_FALSE(IdentMatchesModel(QStringLiteral("000031353856524A"), 3));
}
