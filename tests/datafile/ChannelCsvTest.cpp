/*
 * Tests the CSV side of the channel table. ChannelCsvLine and ChannelsToCsv write channel rows as
 * CSV lines, and ChannelsFromCsv reads CSV text back into (location, row) pairs. The import takes
 * the lowest and highest allowed frequency, here 400 and 470, and optionally the first location to
 * use when the file has no Location column. An import either yields channels or, if any line is
 * bad, no channels and a list of problems, each prefixed with its line and capped by a summary
 * entry. CsvProblemLines and CsvPowerNote render problems and the watts note in a chosen set of
 * texts, and CsvTextOfBytes gives the text an import reads from raw bytes.
 */
#include "datafile/ChannelCsv.h"
#include "codec/ChannelCodec.h"
#include "lang/LanguageKeys.h"
#include "support/ChannelRows.h"

#include <gtest/gtest.h>

namespace {

// Joins the fields of a row with '|' so that a failing expectation prints the whole row on one
// line.
std::string show(const ChannelRow &r) {
    QStringList l;
    for (const QString &s : r)
        l << s;
    return l.join(QLatin1Char('|')).toStdString();
}

// One export expectation: a row and the exact line ChannelCsvLine must produce for it at location
// 7.
struct ExportCase {
    ChannelRow row;
    const char *line;  // the CSV line of channel 7
};

TEST(ChannelCsv, ExportLinesFollowTheLayout) {
    // The cases trace tones to CSV tone modes: no tones leaves Tone empty with 88.5 in both tone
    // columns; only a transmit tone gives Tone with it in rToneFreq; only a receive tone gives
    // Cross with ->Tone; equal tones give TSQL; the same DCS code both ways gives DTCS, the pair
    // NR coming from transmit DTS+ and receive DTS-; any other mix gives Cross, e.g. receive 67.0
    // and transmit 71.9 write rToneFreq 71.9 and cToneFreq 67.0.
    const ExportCase cases[] = {
        {row("446.12500", "No", "446.12500", "No", "High", "Wide", "Yes", "No", "No"),
         "7,,446.125000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"},
        {row("446.12500", "No", "", "", "Low", "Narrow", "No", "Yes", "Yes"),
         "7,,446.125000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,Low,BCL BeatShift,,,,"},
        {row("446.12500", "No", "441.12500", "CTS:100.0", "High", "Wide", "Yes", "No", "No"),
         "7,,446.125000,split,441.125000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"},
        {row("446.12500", "CTS:067.0", "446.12500", "CTS:67.0", "High", "Wide", "Yes", "No", "No"),
         "7,,446.125000,,0.000000,TSQL,67.0,67.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"},
        {row("446.12500", "DTS-:754", "446.12500", "DTS+:754", "High", "Wide", "Yes", "No", "No"),
         "7,,446.125000,,0.000000,DTCS,88.5,88.5,754,NR,754,Tone->Tone,FM,5.00,,High,,,,,"},
        {row("446.12500", "DTS-:754", "446.12500", "CTS:254.1", "High", "Wide", "Yes", "No", "No"),
         "7,,446.125000,,0.000000,Cross,254.1,88.5,023,NR,754,Tone->DTCS,FM,5.00,,High,,,,,"},
        {row("446.12500", "CTS:088.5", "446.12500", "No", "High", "Wide", "Yes", "No", "No"),
         "7,,446.125000,,0.000000,Cross,88.5,88.5,023,NN,023,->Tone,FM,5.00,,High,,,,,"},
        {row("446.12500", "CTS:067.0", "446.12500", "CTS:71.9", "High", "Wide", "Yes", "No", "No"),
         "7,,446.125000,,0.000000,Cross,71.9,67.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"},
    };
    // The cases also show an empty transmit frequency exporting as Duplex off, a different one as
    // split with the transmit frequency in the Offset column, Narrow as NFM, a seventh field of No
    // as Skip S, and Yes in the eighth and ninth fields as BCL BeatShift in the comment column.
    for (const ExportCase &c : cases)
        EXPECT_EQ(ChannelCsvLine(7, c.row), QString::fromLatin1(c.line)) << show(c.row);
}

// Round-trips 38 rows through ChannelsToCsv and ChannelsFromCsv: every receive/transmit pairing of
// six tone kinds, plus two rows at the frequency limits.
TEST(ChannelCsv, EveryChannelShapeSurvivesExportAndImport) {
    const char *kinds[] = {"No", "CTS:67.0", "CTS:254.1", "DTS+:023", "DTS-:754", "DTS+:754"};
    std::array<ChannelRow, kChannelCount> rows{};
    int n = 0;
    for (const char *rx : kinds)
        for (const char *tx : kinds) {
            // n varies the other fields along with the pairing: every third row is split to 440,
            // power and bandwidth alternate, and the three Yes/No fields change with n.
            const bool flip = n % 2 == 0;
            rows[n] = row("446.12500", rx, n % 3 == 0 ? "440.00000" : "446.12500", tx, flip ? "High" : "Low",
                          flip ? "Narrow" : "Wide", n % 5 == 0 ? "Yes" : "No", flip ? "Yes" : "No",
                          n % 3 == 0 ? "Yes" : "No");
            ++n;
        }
    rows[n++] = row("400.00000", "DTS-:023", "", "", "Low", "Wide", "Yes", "No", "Yes");  // transmit inhibited
    // 400 and 470 are the very limits passed to the import, and these rows must be accepted, so
    // both limits are inclusive.
    rows[n++] = row("470.00000", "CTS:060.7", "400.00000", "CTS:254.1", "High", "Wide", "No", "Yes", "No");

    const CsvImport back = ChannelsFromCsv(ChannelsToCsv(rows), 400, 470);
    ASSERT_TRUE(back.ok()) << back.problems.join('\n').toStdString();
    // No row may be lost or added: all 38 come back.
    ASSERT_EQ(back.channels.size(), n);
    for (const auto &[location, imported] : back.channels) {
        // Locations are 1-based, so location n pairs with rows[n - 1].
        const ChannelRow &original = rows[location - 1];
        // Tones come back in the editor's form (CTS:60.7 for CTS:060.7): the same record.
        EXPECT_EQ(EncodeChannelRow(imported), EncodeChannelRow(original)) << location << " " << show(imported);
        // Removing every '0' compares tone texts without zero padding: CTS:060.7 and CTS:60.7 both
        // become CTS:6.7.
        EXPECT_EQ(QString(imported[1]).remove(QLatin1Char('0')), QString(original[1]).remove(QLatin1Char('0')));
    }
}

TEST(ChannelCsv, FilesOfOtherToolsImport) {
    // Columns in another order, an unknown column, quoted fields, LF line ends, + and - duplex.
    const QString csv = QStringLiteral(
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,Power,Skip,"
        "CrossMode,RxDtcsCode,Comment,Bank\n"
        "1,Repeater,439.950000,-,7.600000,TSQL,88.5,123.0,023,NN,FM,High,,Tone->Tone,023,,A\n"
        "2,\"Simplex, quiet\",446.006250,,0.000000,DTCS,88.5,88.5,023,NR,NFM,Low,S,Tone->Tone,023,BCL,B\n"
        "3,X,433.500000,+,1.600000,Cross,100.0,88.5,411,RN,FM,High,,Tone->DTCS,155,BeatShift,\n"
        "4,Y,433.500000,split,434.000000,Tone,71.9,88.5,023,NN,FM,High,,Tone->Tone,023,,\n");
    const CsvImport r = ChannelsFromCsv(csv, 400, 470);
    ASSERT_TRUE(r.ok()) << r.problems.join('\n').toStdString();
    ASSERT_EQ(r.channels.size(), 4);
    const ChannelRow expected[] = {
        row("439.95000", "CTS:123.0", "432.35000", "CTS:123.0", "High", "Wide", "Yes", "No", "No"),
        row("446.00625", "DTS-:023", "446.00625", "DTS+:023", "Low", "Narrow", "No", "Yes", "No"),
        row("433.50000", "DTS+:155", "435.10000", "CTS:100.0", "High", "Wide", "Yes", "No", "Yes"),
        row("433.50000", "No", "434.00000", "CTS:71.9", "High", "Wide", "Yes", "No", "No"),
    };
    for (int i = 0; i < 4; ++i) {
        // Channels keep the order of the file's lines and the Location values it gives.
        EXPECT_EQ(r.channels[i].first, i + 1);
        EXPECT_EQ(show(r.channels[i].second), show(expected[i]));
    }
}

TEST(ChannelCsv, WithoutLocationsChannelsFollowTheFirstOne) {
    // With no Location column, rows take consecutive locations from the last argument, here 127
    // then 128.
    const CsvImport r = ChannelsFromCsv(QStringLiteral("Frequency\r\n446.1\r\n446.2\r\n"), 400, 470, 127);
    ASSERT_TRUE(r.ok()) << r.problems.join('\n').toStdString();
    ASSERT_EQ(r.channels.size(), 2);
    EXPECT_EQ(r.channels[0].first, 127);
    EXPECT_EQ(r.channels[1].first, 128);
    // A new channel's defaults for the columns that are missing.
    EXPECT_EQ(show(r.channels[1].second),
              show(row("446.20000", "No", "446.20000", "No", "High", "Wide", "No", "No", "No")));
    // A third row would need location 129, which the import refuses as a location, so the whole
    // file is refused.
    EXPECT_FALSE(ChannelsFromCsv(QStringLiteral("Frequency\n446.1\n446.2\n446.3\n"), 400, 470, 127).ok());
}

TEST(ChannelCsv, BadRowsRefuseTheWholeImport) {
    const char *header = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,Power\n";
    struct Case {
        const char *line;
        const char *problem;
    } cases[] = {
        {"0,446.1,,,,,,,,,", "location \"0\""},
        {"129,446.1,,,,,,,,,", "location \"129\""},
        {"5,146.1,,,,,,,,,", "frequency \"146.1\""},
        {"5,470.06,,,,,,,,,", "frequency \"470.06\""},
        {"5,446.1,split,480,,,,,,,", "transmit frequency \"480\""},
        {"5,446.1,x,,,,,,,,", "duplex \"x\""},
        {"5,446.1,,,Tone,60.6,,,,,", "rToneFreq \"60.6\""},
        {"5,446.1,,,Tone,67.05,,,,,", "rToneFreq \"67.05\""},
        {"5,446.1,,,DTCS,,,089,NN,,", "DtcsCode \"089\""},
        {"5,446.1,,,DTCS,,,023,NX,,", "DtcsPolarity"},
        {"5,446.1,,,DCS,,,,,,", "tone mode \"DCS\""},
        {"5,446.1,,,,,,,,AM,", "mode \"AM\""},
        {"5,446.1,,,,,,,,,5X", "power \"5X\""},
        {"5,446.1,,,,,,,,,W", "power \"W\""},
        {"5,446.1,,,,,,,,,1.2.3W", "power \"1.2.3W\""},
    };
    for (const Case &c : cases) {
        const QString csv =
            QString::fromLatin1(header) + QStringLiteral("1,446.1,,,,,,,,,\n") + QString::fromLatin1(c.line);
        // The limits 400 and 470 refuse 146.1 and 470.06, and a split to 480 is refused against
        // the same limits as the receive frequency.
        const CsvImport r = ChannelsFromCsv(csv, 400, 470);
        ASSERT_FALSE(r.ok()) << c.line;
        EXPECT_TRUE(r.channels.isEmpty());
        EXPECT_EQ(r.problems.size(), 1) << "each fault of a line is named once: " << r.problems.join('|').toStdString();
        EXPECT_TRUE(r.problems.first().startsWith(QStringLiteral("line 3: "))) << r.problems.first().toStdString();
        EXPECT_TRUE(r.problems.first().contains(QString::fromLatin1(c.problem))) << r.problems.first().toStdString();
    }
    // The same location on two lines refuses the file even though both rows are valid.
    const CsvImport twice = ChannelsFromCsv(QStringLiteral("Location,Frequency\n3,446.1\n3,446.2\n"), 400, 470);
    ASSERT_FALSE(twice.ok());
    EXPECT_TRUE(twice.problems.first().contains(QStringLiteral("listed twice")));
    // A file without a Frequency column, or with no text at all, is refused.
    EXPECT_FALSE(ChannelsFromCsv(QStringLiteral("Location,Name\n1,A\n"), 400, 470).ok());
    EXPECT_FALSE(ChannelsFromCsv(QString(), 400, 470).ok());

    QString many = QString::fromLatin1(header);
    for (int i = 0; i < 9; ++i)
        many += QStringLiteral("%1,999,,,,,,,,,\n").arg(i + 1);
    const CsvImport r = ChannelsFromCsv(many, 400, 470);
    // Nine bad lines (999 lies outside 400-470) give five listed problems plus one summary entry:
    // 9 - 5 = 4 more.
    ASSERT_EQ(r.problems.size(), 6);
    EXPECT_EQ(r.problems.last(), QStringLiteral("... and 4 more problems"));
}

// Every import takes CSV text by one rule: UTF-8, a byte-order mark dropped, anything else refused.
TEST(ChannelCsv, TextMustBeUtf8) {
    // text is what the bytes must yield, or nullopt where they must be refused.
    const struct {
        QByteArray bytes;
        std::optional<QString> text;
    } cases[] = {
        {"Location,Frequency\n", QStringLiteral("Location,Frequency\n")},
        {"\xEF\xBB\xBFLocation\n", QStringLiteral("Location\n")},
        {"1,\xE4\xB8\xAD\n", QString::fromUtf8("1,\xE4\xB8\xAD\n")},
        {"1,caf\xE9\n", std::nullopt},  // Latin-1
        {"1,\xE4\xB8", std::nullopt},   // cut off inside a character
        {"\xFF\xFEL\0", std::nullopt},  // UTF-16
        {"", QString()},
    };
    // An empty byte array is accepted and gives an empty QString, not nullopt.
    for (const auto &c : cases)
        EXPECT_EQ(CsvTextOfBytes(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

// A transmit frequency below zero is named as the number it is.
TEST(ChannelCsv, ANegativeTransmitFrequencyReadsAsOneNumber) {
    // 446.125 minus an offset of 500 is -53.875, quoted as "-53.875000" in the same six-decimal
    // form the export writes.
    const CsvImport r =
        ChannelsFromCsv(QStringLiteral("Location,Frequency,Duplex,Offset\n1,446.125,-,500\n"), 400, 470);
    ASSERT_EQ(r.problems.size(), 1);
    EXPECT_TRUE(r.problems[0].contains(QStringLiteral("\"-53.875000\""))) << r.problems[0].toStdString();
}

// With any wattage in the Power column, the highest wattage is High and every smaller one Low;
// High and Low as words in any case keep their meaning, and an empty cell gives High.
TEST(ChannelCsv, WattagesMapToHighAndLow) {
    const char *header = "Location,Frequency,Power\n";
    // Four powers per case, the power each must become, and the import's highWatts and lowWatts in
    // normalized form, such as 4.0W giving "4 W".
    const struct {
        const char *powers[4];
        const char *expected[4];
        const char *high;
        QStringList low;
    } cases[] = {
        {{"4.0W", "1W", "0.5W", "5.0 W"}, {"Low", "Low", "Low", "High"}, "5 W", {"4 W", "1 W", "0.5 W"}},
        {{"4W", "4.0w", "4.00 W", "4 W"}, {"High", "High", "High", "High"}, "4 W", {}},
        {{"Low", "2W", "High", "0.5W"}, {"Low", "High", "High", "Low"}, "2 W", {"0.5 W"}},
        {{"High", "low", "", "HIGH"}, {"High", "Low", "High", "High"}, "", {}},
    };
    // In the first case 5.0 W is the highest, so it alone is High and lowWatts lists the other
    // three in file order; in the third, words beside watts leave 2W as the highest wattage and
    // 0.5W as Low.
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(header);
        for (int i = 0; i < 4; ++i)
            text += QStringLiteral("%1,446.1,%2\n").arg(i + 1).arg(QLatin1String(c.powers[i]));
        const CsvImport r = ChannelsFromCsv(text, 400, 470);
        ASSERT_TRUE(r.ok()) << r.problems.join('|').toStdString();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r.channels[i].second[4], QLatin1String(c.expected[i])) << c.powers[i];
        EXPECT_EQ(r.highWatts, QLatin1String(c.high));
        EXPECT_EQ(r.lowWatts, c.low);
    }
    const CsvImport mapped =
        ChannelsFromCsv(QStringLiteral("Location,Frequency,Power\n1,446.1,4.0W\n2,446.2,1W\n"), 400, 470);
    // The note names the High wattage and then the Low ones; an import with only words gives an
    // empty note.
    EXPECT_EQ(CsvPowerNote(mapped, EnglishCsvProblemTexts()),
              QStringLiteral("Power was given in watts: 4 W is stored as High power, 1 W as Low power."));
    const CsvImport words = ChannelsFromCsv(QStringLiteral("Location,Frequency,Power\n1,446.1,Low\n"), 400, 470);
    EXPECT_EQ(CsvPowerNote(words, EnglishCsvProblemTexts()), QString());
}

TEST(ChannelCsv, ProblemLinesInTheInterfaceLanguage) {
    // Builds the texts from the language table's defaults for the keys CsvProblemTextKeys lists,
    // so every such key must exist in that table.
    QStringList chinese;
    for (const char *key : CsvProblemTextKeys()) {
        ASSERT_GE(LanguageKeyIndex(key), 0) << key;
        chinese << LanguageDefault(LanguageKeyIndex(key));
    }
    const CsvImport r = ChannelsFromCsv(
        QStringLiteral("Location,Frequency,Tone,DtcsCode,DtcsPolarity\n1,446.1,DTCS,089,NX\n1,446.1\n"), 400, 470);
    EXPECT_EQ(CsvProblemLines(r, CsvProblemTextsFrom(chinese)),
              QStringList({QString::fromUtf8("第 2 行：DtcsCode“089”不是由八进制数字组成的数字亚音码"),
                           QString::fromUtf8("第 2 行：DtcsPolarity“NX”不是两个字母 N 或 R"),
                           QString::fromUtf8("第 3 行：信道 1 出现了两次")}));
    EXPECT_EQ(r.problems, QStringList({QStringLiteral("line 2: DtcsCode \"089\" is not a DCS code of octal digits"),
                                       QStringLiteral("line 2: DtcsPolarity \"NX\" is not two letters N or R"),
                                       QStringLiteral("line 3: channel 1 is listed twice")}));
    // A field quoted from the file is shown as it is, markers included.
    const CsvImport marker = ChannelsFromCsv(QStringLiteral("Location,Frequency\n1,%2%1\n"), 400, 470);
    ASSERT_EQ(marker.problems.size(), 1);
    // The message also names the limits 400-470 passed to the import.
    EXPECT_TRUE(marker.problems[0].contains(QStringLiteral("\"%2%1\" is not a frequency within 400-470")))
        << marker.problems[0].toStdString();
}

}  // namespace
