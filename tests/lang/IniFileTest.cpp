#include "lang/IniFile.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

IniFile fromText(const char *text) {
    IniFile ini;
    ini.setText(QString::fromUtf8(text));
    return ini;
}

const char *const kSample = "; settings\r\n"
                            "[Sys]\r\n"
                            "Language = Multi_eng.ini \r\n"
                            "com=\r\n"
                            "dup=first\r\n"
                            "dup=second\r\n"
                            ";skipped=1\r\n"
                            "label=\"File: \"\r\n"
                            "single='x'\r\n"
                            "half=\"x\r\n"
                            "\r\n"
                            "[other]\r\n"
                            "only=here\r\n";

}  // namespace

TEST(IniFile, ReadStringFollowsProfileRules) {
    const IniFile ini = fromText(kSample);
    struct Case {
        const char *section, *key, *expected;
    } cases[] = {
        {"sys", "language", "Multi_eng.ini"},  // case-insensitive names, blanks around the value dropped
        {"SYS", "LANGUAGE", "Multi_eng.ini"},
        {"sys", "com", ""},  // present and empty: empty, not the default
        {"sys", "dup", "first"},
        {"sys", "skipped", "default"},  // a comment is no entry
        {";skipped", "1", "default"},
        {"sys", "label", "File: "},  // quotes keep the blank
        {"sys", "single", "x"},
        {"sys", "half", "\"x"},      // unmatched quote stays
        {"sys", "only", "default"},  // keys belong to their own section
        {"other", "only", "here"},
        {"missing", "only", "default"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
}

TEST(IniFile, MissingOrUnreadableFileGivesDefaults) {
    QTemporaryDir dir;
    const IniFile missing(dir.filePath("none.ini"));
    EXPECT_EQ(missing.ReadString("sys", "language", "Multi_ch.ini"), "Multi_ch.ini");
    const IniFile folder(dir.path());  // a folder, not a file
    EXPECT_EQ(folder.ReadString("sys", "language", "d"), "d");
}

TEST(IniFile, DecodesUtf8WithBomAndFallsBackToGb18030) {
    const QString chinese = QString::fromUtf8("文件 &F");
    EXPECT_EQ(IniFile::decode(chinese.toUtf8()), chinese);
    EXPECT_EQ(IniFile::decode(QByteArray("\xEF\xBB\xBF") + chinese.toUtf8()), chinese);
    // "文件 &F" and "打开" in GB18030: not valid UTF-8.
    EXPECT_EQ(IniFile::decode(QByteArray("\xCE\xC4\xBC\xFE &F")), chinese);
    EXPECT_EQ(IniFile::decode(QByteArray("\xB4\xF2\xBF\xAA")), QString::fromUtf8("打开"));
    // Four-byte GB18030 sequences, inside and beyond the basic plane.
    EXPECT_EQ(IniFile::decode(QByteArray("\x81\x30\x86\x38")), QString(QChar(0xC0)));
    EXPECT_EQ(IniFile::decode(QByteArray("\x94\x39\xFC\x36")), QString::fromUcs4(U"\U0001F600", 1));
}

// A language file saved as "Unicode" by an editor: UTF-16 with a byte-order mark, either order.
TEST(IniFile, ReadsUtf16FilesWithByteOrderMark) {
    const QString text = QString::fromUtf8("[String]\r\nIDS_FILE=文件 &F\r\nIDD143_Title=Edit Channel\r\n");
    auto utf16 = [&](bool bigEndian) {
        QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2);
        for (const QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            bytes += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
        }
        return bytes;
    };
    QTemporaryDir dir;
    for (const bool bigEndian : {false, true}) {
        QFile f(dir.filePath("Multi_eng.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(utf16(bigEndian));
        f.close();
        const IniFile ini(f.fileName());
        EXPECT_EQ(ini.ReadString("String", "IDS_FILE", "d"), QString::fromUtf8("文件 &F")) << bigEndian;
        EXPECT_EQ(ini.ReadString("string", "idd143_title", "d"), "Edit Channel") << bigEndian;
    }
}

TEST(IniFile, WriteStringKeepsEveryOtherLine) {
    IniFile ini = fromText(kSample);
    ini.WriteString("SYS", "LANGUAGE", "Multi_ch.ini");
    QString expected = QString::fromUtf8(kSample);
    expected.replace("Language = Multi_eng.ini ", "Language=Multi_ch.ini");
    EXPECT_EQ(ini.text(), expected);

    ini.WriteString("other", "new", "1");  // appended after the section's last entry
    expected.replace("only=here\r\n", "only=here\r\nnew=1\r\n");
    EXPECT_EQ(ini.text(), expected);

    ini.WriteString("added", "k", "v");
    EXPECT_EQ(ini.text(), expected + "\r\n[added]\r\nk=v\r\n");
}

TEST(IniFile, WrittenValuesReadBackUnchanged) {
    IniFile ini;
    for (const char *value : {"COM3", "", " lead", "trail ", "\"quoted\"", "'x'", "a\r\n[sys]\r\nlanguage=evil"}) {
        ini.WriteString("sys", "v", value);
        const IniFile again = fromText(ini.text().toUtf8().constData());
        QString expected = QString::fromUtf8(value);
        expected.replace("\r", " ").replace("\n", " ");  // a line break cannot start a new entry
        EXPECT_EQ(again.ReadString("sys", "v", "default"), expected) << value;
        EXPECT_EQ(again.ReadString("sys", "language", "none"), "none") << value;
    }
}

TEST(IniFile, SaveWritesUtf8AndReportsFailure) {
    QTemporaryDir dir;
    IniFile ini;
    ini.WriteString("String", "IDS_FILE", QString::fromUtf8("文件"));
    ASSERT_TRUE(ini.save(dir.filePath("a.ini")));
    EXPECT_EQ(IniFile(dir.filePath("a.ini")).ReadString("string", "ids_file", ""), QString::fromUtf8("文件"));

    // A folder standing where the file should go cannot be written, not even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir("b.ini"));
    EXPECT_FALSE(ini.save(dir.filePath("b.ini")));
    EXPECT_FALSE(ini.save(dir.filePath("missing/c.ini")));
}

class IniFileFullDisk : public ::testing::TestWithParam<FullDiskWay> {};

// On a full disk a settings file is never emptied: a file that needs no change is not written at
// all, and a change that cannot be saved whole leaves the old file and says why.
TEST_P(IniFileFullDisk, KeepsTheFileWholeAndUntouchedWhenNothingChanged) {
    FullDisk disk(GetParam());
    XKT_REQUIRE_FULL_DISK(disk);
    // The user's own spelling: LF line ends, blanks, a comment, another section.
    const QByteArray original = "; mine\n[sys]\ncom = COM3\nlanguage=Multi_ch.ini\n\n[user]\nkept=yes\n";
    disk.put("system.ini", original);
    ASSERT_TRUE(disk.fill());
    const QString file = disk.filePath("system.ini");

    IniFile same(file);
    same.WriteString("sys", "language", "Multi_ch.ini");
    same.WriteString("SYS", "COM", "COM3");
    const SaveOutcome unchanged = same.save(file);
    EXPECT_TRUE(unchanged.ok) << unchanged.reason.toStdString();
    EXPECT_EQ(disk.read("system.ini"), original);

    IniFile changed(file);
    changed.WriteString("sys", "language", "Multi_eng.ini");
    const SaveOutcome failed = changed.save(file);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.reason, NoSpaceReason());
    EXPECT_EQ(disk.read("system.ini"), original);
}

INSTANTIATE_TEST_SUITE_P(Ways, IniFileFullDisk, XKT_FULL_DISK_WAYS);
