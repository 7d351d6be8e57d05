/*
 * Tests the radio history store. It covers how copies are named and parsed back, which folder the
 * store uses under the XDG data variables, saving an image as a data file, and listing copies
 * newest first. It also covers pruning old copies, both on demand and as part of each save, and
 * saves that fail. Each fixture test works in its own temporary folder. Images come from
 * sampleImage and are saved with SaveHistoryCopy. The pruning cases use touch to make empty files
 * that carry history names, since only their names are used there.
 */
#include "datafile/RadioHistory.h"

#include "codec/ImageContents.h"
#include "datafile/DataFileText.h"
#include "datafile/SaveFile.h"
#include "support/ChannelRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An image of model `model` with `used` channels in its band.
MemoryImage sampleImage(int model, int used) {
    // One frequency per model index, so model must be 0, 1 or 2.
    static const char *const freq[3] = {"446.12500", "365.12500", "150.12500"};
    ImageContents c;
    c.modelIndex = model;
    // Both model indexes are set so that the contents and the settings panel agree on the model.
    c.panel.modelIndex = model;
    for (int n = 0; n < used; ++n)
        c.rows[n * 3] = row(freq[model], "No", freq[model], "No", "High", "Wide", "No", "No", "No");
    return EncodeImage(c);
}

// Parses ISO text, including milliseconds as in "08:30:12.750". Bad text gives an invalid
// QDateTime.
QDateTime at(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

QByteArray readAll(const QString &path) {
    QFile f(path);
    // A missing file reads as empty, so a comparison fails instead of the test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RadioHistoryTest : public ::testing::Test {
protected:
    // Puts failure injection back to -1 so that a failure set in one test does not reach the next.
    void TearDown() override { InjectSaveFailureAfter(-1); }
    QTemporaryDir dir;
    // Mirrors the real layout under the temporary folder. It is not created until a save or a
    // touch.
    QString folder() const { return dir.filePath(QStringLiteral("share/xkt610/history")); }
    // Sorted by name, which for history names is time order, oldest first.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    // An empty file with a history name, for listing and pruning.
    void touch(const QString &name) {
        QDir().mkpath(folder());
        QFile f(QDir(folder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

// Sequence 1 adds no suffix and a higher sequence adds "-N" after the direction, e.g. sequence 2
// gives "write-2". The date and time come first, so names sort by time.
TEST(RadioHistoryName, NamesSortByTimeAndReadBack) {
    struct Case {
        const char *when;
        int sequence;
        int model;
        HistoryDirection direction;
        const char *name;
    } cases[] = {
        {"2026-12-17T08:30:12", 1, 0, HistoryDirection::Read, "2026-12-17_083012_KT610U_read.KT128"},
        {"2026-01-02T23:59:59", 1, 1, HistoryDirection::Write, "2026-01-02_235959_KT610P_write.KT128"},
        {"2026-12-17T08:30:12", 2, 2, HistoryDirection::Write, "2026-12-17_083012_KT610V_write-2.KT128"},
        {"2027-03-04T00:00:00", 12, 0, HistoryDirection::Read, "2027-03-04_000000_KT610U_read-12.KT128"},
    };
    for (const Case &c : cases) {
        HistoryName name;
        name.when = at(c.when);
        name.sequence = c.sequence;
        name.modelIndex = c.model;
        name.direction = c.direction;
        EXPECT_EQ(HistoryFileName(name), QString::fromLatin1(c.name));
        // Every field must survive the round trip from name to text and back.
        const std::optional<HistoryName> back = ParseHistoryFileName(QString::fromLatin1(c.name));
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->when, name.when) << c.name;
        EXPECT_EQ(back->sequence, c.sequence) << c.name;
        EXPECT_EQ(back->modelIndex, c.model) << c.name;
        EXPECT_EQ(back->direction, c.direction) << c.name;
    }
    // Names this history did not make are not taken for copies.
    for (const char *other :
         {"plan.KT128", "2026-12-17_083012_KT610X_read.KT128", "2026-12-17_083012_KT610U_read.kt128",
          "2026-12-17_083012_KT610U_copy.KT128", "2026-13-45_083012_KT610U_read.KT128",
          "2026-12-17_083012_KT610U_read-0.KT128", "2026-12-17_083012_KT610U_read.KT128~"})
        EXPECT_FALSE(ParseHistoryFileName(QString::fromLatin1(other))) << other;
}

TEST(RadioHistoryFolder, FollowsXdgDataHome) {
    // Both values are saved so the test leaves the environment as it found it.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldHome = qgetenv("HOME");
    qputenv("HOME", "/home/someone");
    qputenv("XDG_DATA_HOME", "/data/elsewhere");
    EXPECT_EQ(RadioHistoryFolder(), QStringLiteral("/data/elsewhere/xkt610/history"));
    qputenv("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
    EXPECT_EQ(RadioHistoryFolder(), QStringLiteral("/home/someone/.local/share/xkt610/history"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(RadioHistoryFolder(), QStringLiteral("/home/someone/.local/share/xkt610/history"));
    qputenv("HOME", oldHome);
    // isNull tells an unset variable from one set to empty, so the restore brings back the same
    // state.
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(RadioHistoryTest, ACopyIsADataFileOfTheImageInAFolderMadeForIt) {
    const MemoryImage image = sampleImage(2, 3);
    // The .750 milliseconds do not show up in the name: the copy is named for 08:30:12.
    const HistorySave saved = SaveHistoryCopy(image, HistoryDirection::Write, folder(), at("2026-12-17T08:30:12.750"));
    ASSERT_TRUE(saved.ok) << saved.reason.toStdString();
    EXPECT_EQ(QFileInfo(saved.path).fileName(), QStringLiteral("2026-12-17_083012_KT610V_write.KT128"));
    // The file holds exactly the FormatDataFile text as Latin-1 bytes.
    EXPECT_EQ(readAll(saved.path), FormatDataFile(image).toLatin1());
    const DataFileParse parse = ParseDataFile(readAll(saved.path));
    ASSERT_TRUE(parse.ok());
    EXPECT_EQ(parse.image, image);
}

// Copies in the same second are numbered across all models and directions. Read at :12 is plain,
// write at :12.300 is -2, and read at :12.900 is -3.
TEST_F(RadioHistoryTest, CopiesOfOneSecondAreNumberedAndListedNewestFirst) {
    const QDateTime second = at("2026-12-17T08:30:12");
    ASSERT_TRUE(SaveHistoryCopy(sampleImage(0, 1), HistoryDirection::Read, folder(), at("2026-12-16T10:00:00")).ok);
    ASSERT_TRUE(SaveHistoryCopy(sampleImage(0, 2), HistoryDirection::Read, folder(), second).ok);
    ASSERT_TRUE(SaveHistoryCopy(sampleImage(1, 0), HistoryDirection::Write, folder(), second.addMSecs(300)).ok);
    ASSERT_TRUE(SaveHistoryCopy(sampleImage(0, 5), HistoryDirection::Read, folder(), second.addMSecs(900)).ok);
    touch(QStringLiteral("notes.KT128"));  // not a copy: not listed
    // This file has a valid history name but unreadable contents. It is still listed, with its
    // model taken from the name and usedChannels -1.
    QFile broken(QDir(folder()).filePath(QStringLiteral("2026-12-15_120000_KT610V_write.KT128")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a data file\r\n");
    broken.close();

    // Five entries, because notes.KT128 does not parse as a history name. Within one second, the
    // higher sequence comes first.
    const QList<HistoryEntry> list = ListRadioHistory(folder());
    ASSERT_EQ(list.size(), 5);
    const struct {
        const char *file;
        int model;
        int used;
    } expected[] = {
        {"2026-12-17_083012_KT610U_read-3.KT128", 0, 5}, {"2026-12-17_083012_KT610P_write-2.KT128", 1, 0},
        {"2026-12-17_083012_KT610U_read.KT128", 0, 2},   {"2026-12-16_100000_KT610U_read.KT128", 0, 1},
        {"2026-12-15_120000_KT610V_write.KT128", 2, -1},
    };
    for (int i = 0; i < list.size(); ++i) {
        EXPECT_EQ(QFileInfo(list[i].path).fileName(), QString::fromLatin1(expected[i].file)) << i;
        EXPECT_EQ(list[i].modelIndex, expected[i].model) << i;
        EXPECT_EQ(list[i].usedChannels, expected[i].used) << i;
    }
    EXPECT_EQ(list[1].name.direction, HistoryDirection::Write);
    EXPECT_TRUE(files().contains(QStringLiteral("notes.KT128")));
}

// The cases show the rule. Copies older than kHistoryKeepDays go only while more than 50 remain,
// and younger copies always stay. With {5, 55}, 10 old ones go; with {100, 10}, all 10 old ones
// go; with {49, 1}, nothing goes.
TEST_F(RadioHistoryTest, PruningDropsOldCopiesButKeepsTheNewestFifty) {
    const QDateTime now = at("2026-12-17T12:00:00");
    struct Case {
        int recent;  // copies younger than a year
        int old;     // copies older than a year
        int kept;
    } cases[] = {{5, 55, 50}, {0, 40, 40}, {100, 10, 100}, {49, 1, 50}, {50, 3, 50}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.recent << " recent, " << c.old << " old");
        QDir(folder()).removeRecursively();
        for (int i = 0; i < c.recent; ++i)
            touch(HistoryFileName({now.addDays(-i).addSecs(-60), 1, 0, HistoryDirection::Read}));
        for (int i = 0; i < c.old; ++i)
            touch(HistoryFileName({now.addDays(-kHistoryKeepDays - 1 - i), 1, 1, HistoryDirection::Write}));
        // This name does not parse as a copy, so pruning leaves it alone whatever its date.
        touch(QStringLiteral("1999-01-01_000000_mine.KT128"));  // the user's own file stays
        // Taken oldest first by name, so the first removed.size() entries must be the ones gone.
        const QStringList before = files();

        const QStringList removed = PruneRadioHistory(folder(), now);

        EXPECT_EQ(files().size(), c.kept + 1);
        EXPECT_EQ(removed.size(), c.recent + c.old - c.kept);
        EXPECT_TRUE(files().contains(QStringLiteral("1999-01-01_000000_mine.KT128")));
        // What goes is always the oldest.
        QStringList copies = before;
        copies.removeAll(QStringLiteral("1999-01-01_000000_mine.KT128"));
        for (const QString &gone : copies.mid(0, removed.size()))
            EXPECT_FALSE(files().contains(gone)) << gone.toStdString();
    }
}

// 50 old copies plus the new one make 51, so saving must remove exactly the oldest one.
TEST_F(RadioHistoryTest, SavingPrunes) {
    const QDateTime now = at("2026-12-17T12:00:00");
    for (int i = 0; i < kHistoryKeepAtLeast; ++i)
        touch(HistoryFileName({now.addDays(-400 - i), 1, 0, HistoryDirection::Read}));
    ASSERT_TRUE(SaveHistoryCopy(sampleImage(0, 1), HistoryDirection::Read, folder(), now).ok);
    EXPECT_EQ(files().size(), kHistoryKeepAtLeast);
    EXPECT_TRUE(files().contains(QStringLiteral("2026-12-17_120000_KT610U_read.KT128")));
    // The oldest touched copy, at -400 - 49 days.
    EXPECT_FALSE(files().contains(HistoryFileName({now.addDays(-400 - 49), 1, 0, HistoryDirection::Read})));
}

TEST_F(RadioHistoryTest, AFailedCopySaysWhyAndLeavesNothingHalfWritten) {
    // A file where the folder should be.
    QDir().mkpath(dir.filePath(QStringLiteral("share/xkt610")));
    // A plain file at the folder's path makes creating the folder fail.
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    HistorySave r = SaveHistoryCopy(sampleImage(0, 1), HistoryDirection::Read, folder());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.isEmpty());
    // Even on failure the result names the path the copy would have had.
    EXPECT_TRUE(r.path.startsWith(folder() + QLatin1Char('/'))) << r.path.toStdString();
    // Removing the blocker lets the second case create the folder.
    ASSERT_TRUE(QFile::remove(folder()));

    // A disk that fills up half way.
    InjectSaveFailureAfter(100);
    r = SaveHistoryCopy(sampleImage(0, 1), HistoryDirection::Read, folder());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_TRUE(files().isEmpty()) << files().join(QLatin1Char(' ')).toStdString();
}

}  // namespace
