/*
 * Checks the language key table, the language files kept in the source tree and the built-in item
 * lists against each other. The English file must cover every key in English. The Chinese file
 * must repeat the built-in Chinese defaults. Each list of choices must have the same length in
 * both languages.
 */
#include "lang/IniFile.h"
#include "lang/ItemLists.h"
#include "datafile/ChannelCsv.h"
#include "lang/LanguageKeys.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// XKT_SOURCE_DIR is pasted in at compile time, so these tests read the files in the source tree.
IniFile shipped(const char *name) { return IniFile(QStringLiteral(XKT_SOURCE_DIR "/lang/") + name); }

}  // namespace

TEST(LanguageKeys, NamesAreUniqueAndDefaultsAreChineseExceptTheLanguageButton) {
    QSet<QString> names;
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    for (int i = 0; i < kLanguageKeyCount; ++i) {
        const LanguageKey &k = LanguageKeys()[i];
        // Lower-casing before inserting lets the size check at the end catch two keys that differ
        // only in case.
        names.insert(QString::fromLatin1(k.key).toLower());
        EXPECT_EQ(LanguageKeyIndex(k.key), i);
        if (qstrcmp(k.key, "IDS_TOOLBAR_APP_LANGUAGE") == 0)
            EXPECT_EQ(LanguageDefault(i), "To English Interface");
        else
            EXPECT_TRUE(LanguageDefault(i).contains(han)) << k.key;
    }
    EXPECT_EQ(names.size(), kLanguageKeyCount);  // no two keys differ only in case
    // Lookup matches case exactly: key 0 is IDS_FILE, yet the lower-case spelling finds nothing.
    EXPECT_EQ(LanguageKeyIndex("ids_file"), -1);
}

// Language files made for the window before the CSV texts list the original keys first.
TEST(LanguageKeys, OriginalKeysComeFirstAndTheCsvTextsFollow) {
    // With 90 original keys, indexes 0 to 89 run from IDS_FILE to IDS_COMMOPEN, and the CSV keys
    // start at index 90.
    ASSERT_EQ(kOriginalLanguageKeyCount, 90);
    EXPECT_STREQ(LanguageKeys()[0].key, "IDS_FILE");
    EXPECT_STREQ(LanguageKeys()[kOriginalLanguageKeyCount - 1].key, "IDS_COMMOPEN");
    EXPECT_STREQ(LanguageKeys()[kOriginalLanguageKeyCount].key, "IDS_FILE_IMPORT_CSV");
    EXPECT_STREQ(LanguageKeys()[kOriginalLanguageKeyCount + 1].key, "IDS_FILE_EXPORT_CSV");
}

TEST(LanguageFiles, ChineseFileRepeatsTheDefaults) {
    const QStringList texts = ReadLanguageTexts(shipped("Multi_ch.ini"));
    for (int i = 0; i < kLanguageKeyCount; ++i) EXPECT_EQ(texts[i], LanguageDefault(i)) << LanguageKeys()[i].key;
}

TEST(LanguageFiles, EnglishFileSetsEveryKeyInEnglish) {
    const IniFile file = shipped("Multi_eng.ini");
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    for (int i = 0; i < kLanguageKeyCount; ++i) {
        const char *key = LanguageKeys()[i].key;
        // The placeholder tells an absent key apart from an empty value, which the check after it
        // rejects on its own.
        const QString text = file.ReadString(kLanguageSection, key, QStringLiteral("<missing>"));
        EXPECT_NE(text, "<missing>") << key;
        EXPECT_FALSE(text.trimmed().isEmpty()) << key;
        EXPECT_FALSE(text.contains(han)) << key << ": " << text.toStdString();
    }
}

TEST(LanguageFiles, EnglishCsvProblemTextsAreTheCommandLines) {
    // The command line has no language file; its built-in English must be the file's.
    const IniFile file = shipped("Multi_eng.ini");
    QStringList texts;
    // The texts keep the order of CsvProblemTextKeys(), and an absent key gives an empty string.
    for (const char *key : CsvProblemTextKeys()) texts << file.ReadString(kLanguageSection, key, QString());
    const CsvProblemTexts fromFile = CsvProblemTextsFrom(texts);
    const CsvProblemTexts &builtIn = EnglishCsvProblemTexts();
    EXPECT_EQ(fromFile.line, builtIn.line);
    EXPECT_EQ(fromFile.kinds, builtIn.kinds);
    EXPECT_EQ(fromFile.more, builtIn.more);
    EXPECT_EQ(fromFile.powerMapped, builtIn.powerMapped);
    EXPECT_EQ(fromFile.powerAllHigh, builtIn.powerAllHigh);
}

TEST(ItemLists, SameLengthInBothLanguagesAndTimeItemsExact) {
    for (ItemList l : {ItemList::MonitorKey, ItemList::TimeOutOff, ItemList::Bandwidth, ItemList::ScanFunction,
                       ItemList::PriorityNone, ItemList::ScanReply, ItemList::ScanCycleTime, ItemList::ScanDwellTime,
                       ItemList::VoxDelay})
        EXPECT_EQ(LanguageItems(l, true).size(), LanguageItems(l, false).size()) << int(l);

    struct Case {
        ItemList list;
        bool chinese;
        int count;
        const char *first, *second, *last;
    } cases[] = {
        {ItemList::ScanCycleTime, true, 49, "关", "0.3 秒", "5.0 秒"},
        {ItemList::ScanCycleTime, false, 49, "Off", "0.3 s", "5.0 s"},
        {ItemList::ScanDwellTime, true, 11, "关", "0.5 秒", "5.0 秒"},
        {ItemList::ScanDwellTime, false, 11, "Off", "0.5 s", "5.0 s"},
        {ItemList::VoxDelay, true, 18, "0.5 秒", "1.0 秒", "9.0 秒"},
        {ItemList::VoxDelay, false, 18, "0.5 s", "1.0 s", "9.0 s"},
    };
    // The counts and the first, second and last items fit these series: cycle times are Off then
    // 0.3 to 5.0 in steps of 0.1 (1 + 48 = 49). Dwell times are Off then 0.5 to 5.0 in steps of
    // 0.5 (1 + 10 = 11). VOX delays run from 0.5 to 9.0 in steps of 0.5, 18 items with no Off.
    for (const Case &c : cases) {
        const QStringList items = LanguageItems(c.list, c.chinese);
        ASSERT_EQ(items.size(), c.count);
        EXPECT_EQ(items.first(), QString::fromUtf8(c.first));
        EXPECT_EQ(items[1], QString::fromUtf8(c.second));
        EXPECT_EQ(items.last(), QString::fromUtf8(c.last));
    }
    // The settings codec takes characters 1 and 3 as the digits: "2.5 s" at index 23 of the cycle list.
    EXPECT_EQ(LanguageItems(ItemList::ScanCycleTime, false)[23], "2.5 s");
    // Off sits at index 0, so index 5 is 5 × 0.5 = 2.5.
    EXPECT_EQ(LanguageItems(ItemList::ScanDwellTime, true)[5], QString::fromUtf8("2.5 秒"));
    // There is no Off here, so index 3 is 0.5 + 3 × 0.5 = 2.0.
    EXPECT_EQ(LanguageItems(ItemList::VoxDelay, false)[3], "2.0 s");
    // The suffix carries its leading blank, as in the item "2.5 s".
    EXPECT_EQ(TimeSuffix(true), QString::fromUtf8(" 秒"));
    EXPECT_EQ(TimeSuffix(false), " s");
}
