/*
 * Tests UnsavedWork. It keeps each session's current image in a data file under
 * XDG_STATE_HOME/xkt610. keep hands over an image, flush waits for it to be written, and discard
 * removes the file. leftOver finds files from sessions that have ended, judged by their lock
 * files, and adopt takes one into this session. The fixture points XDG_STATE_HOME at a temporary
 * folder in SetUp and restores it in TearDown.
 */
#include "datafile/UnsavedWork.h"

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"
#include "datafile/DataFileText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace {

MemoryImage imageWithChannel(const QString &freq) {
    MemoryImage image;
    // The identity block for model index 0, with default settings in every block.
    image.ident = IdentBlockText(0);
    const SettingsPanel panel = DefaultSettingsPanel();
    // Settings blocks are numbered from 1 but stored from index 0.
    for (int m = 1; m <= kSettingsBlockCount; ++m)
        image.blocks[m - 1] = EncodeSettingsBlockText(m, panel);
    image.records.fill(kEmptyRecord);
    image.records[0] =
        EncodeChannelRow({freq, QStringLiteral("No"), freq, QStringLiteral("No"), QStringLiteral("High"),
                          QStringLiteral("Wide"), QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("No")});
    return image;
}

MemoryImage imageIn(const QString &path) {
    QFile f(path);
    // An empty image when the file is missing, so comparisons fail.
    if (!f.open(QIODevice::ReadOnly)) return MemoryImage{};
    return ParseDataFile(f.readAll()).image;
}

// The state folder of each test is a temporary one, never the user's.
class UnsavedWorkTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Captured at construction, before SetUp changes the variable.
    QByteArray savedState = qgetenv("XDG_STATE_HOME");
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_STATE_HOME", dir.path().toUtf8());
    }
    void TearDown() override {
        InjectSaveFailureAfter(-1);
        qputenv("XDG_STATE_HOME", savedState);
    }
    QString folder() const { return dir.filePath(QStringLiteral("xkt610")); }
};

TEST_F(UnsavedWorkTest, TheFolderFollowsXdgStateHomeWithTheUsualDefault) {
    EXPECT_EQ(UnsavedWorkFolder(), folder());
    EXPECT_EQ(UnsavedWork().folder(), folder());
    // Empty and relative values both fall back to the home default.
    for (const char *unusable : {"", "relative/state"}) {
        qputenv("XDG_STATE_HOME", unusable);
        EXPECT_EQ(UnsavedWorkFolder(), QDir::homePath() + QStringLiteral("/.local/state/xkt610")) << unusable;
    }
}

TEST_F(UnsavedWorkTest, KeepsTheWorkWholeAndSaysWhyWhenItCannot) {
    UnsavedWork work;
    std::mutex m;
    std::vector<SaveOutcome> outcomes;
    // Outcomes are collected under a mutex because the handler may be called off the test thread.
    work.setKeptHandler([&](const SaveOutcome &o) {
        std::lock_guard<std::mutex> lock(m);
        outcomes.push_back(o);
    });

    const MemoryImage first = imageWithChannel(QStringLiteral("446.00000"));
    work.keep(first);
    // flush waits until the kept image is on disk, so the file can be checked right after.
    work.flush();
    ASSERT_TRUE(QFile::exists(work.sessionFile()));
    EXPECT_TRUE(work.sessionFile().startsWith(folder() + QLatin1Char('/')));
    EXPECT_EQ(imageIn(work.sessionFile()), first) << "a data file Open can read";

    // A disk that fills up half-way leaves the last whole copy as it was.
    InjectSaveFailureAfter(100);
    work.keep(imageWithChannel(QStringLiteral("447.00000")));
    work.flush();
    // The failed write leaves the previous good copy in place.
    EXPECT_EQ(imageIn(work.sessionFile()), first);
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.KT128")}, QDir::Files).size(), 1) << "no half file";

    std::lock_guard<std::mutex> lock(m);
    // One outcome per kept image: the first succeeded and the second failed with a reason.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_FALSE(outcomes[1].ok);
    EXPECT_FALSE(outcomes[1].reason.isEmpty());
}

TEST_F(UnsavedWorkTest, SavedWorkIsRemoved) {
    UnsavedWork work;
    work.keep(imageWithChannel(QStringLiteral("446.00000")));
    work.discard();  // saved before the writer got to it: nothing may stay behind
    work.flush();
    EXPECT_FALSE(QFile::exists(work.sessionFile()));
    work.keep(imageWithChannel(QStringLiteral("446.00000")));
    work.flush();
    ASSERT_TRUE(QFile::exists(work.sessionFile()));
    // Discarding after the file is written removes both the file and its lock.
    work.discard();
    work.flush();
    EXPECT_FALSE(QFile::exists(work.sessionFile()));
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty()) << "no lock file left either";
}

TEST_F(UnsavedWorkTest, WorkOfASessionThatEndedIsFoundAtTheNextStart) {
    const MemoryImage edits = imageWithChannel(QStringLiteral("446.00000"));
    QString leftPath;
    {
        UnsavedWork ended;
        ended.keep(edits);
        leftPath = ended.sessionFile();
        UnsavedWork running;  // another window, still open
        running.keep(imageWithChannel(QStringLiteral("450.00000")));
        running.flush();
        UnsavedWork looking;
        // Asked while both sessions are alive, so neither file counts as left over.
        const QList<LeftOverWork> whileRunning = looking.leftOver();
        // ended writes only now, so its file exists once every session has ended.
        ended.flush();
        EXPECT_TRUE(whileRunning.isEmpty()) << "running sessions' work is theirs";
    }  // every session ends here with its work unsaved

    UnsavedWork next;
    const QList<LeftOverWork> found = next.leftOver();
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[0].savedAt >= found[1].savedAt) << "newest first";
    QStringList paths{found[0].path, found[1].path};
    EXPECT_TRUE(paths.contains(leftPath));
    EXPECT_EQ(imageIn(leftPath), edits);

    // Taken into this session, the left-over file goes once this session's own file holds it.
    next.adopt(leftPath);
    next.keep(edits);
    next.flush();
    EXPECT_FALSE(QFile::exists(leftPath));
    EXPECT_EQ(next.leftOver().size(), 1);
}

TEST_F(UnsavedWorkTest, ALockLeftByAKilledProgramDoesNotHideItsWork) {
    // The lock file of a process that no longer exists, as a kill leaves it.
    QProcess gone;
    // Once `true` exits, its process id belongs to no live process. 999999 is used if no id is
    // reported.
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForFinished());
    const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString path = folder() + QStringLiteral("/unsaved-20260101-120000-1-1.KT128");
    ASSERT_TRUE(SaveFileWhole(path, FormatDataFile(imageWithChannel(QStringLiteral("446.00000"))).toLatin1()));
    // The lock holds a process id, the program name and the host name, one per line. A lock from a
    // dead process on this host does not hide the work.
    ASSERT_TRUE(SaveFileWhole(path + QStringLiteral(".lock"), QByteArray::number(deadPid) + "\nxkt610\n" +
                                                                  QSysInfo::machineHostName().toUtf8() + "\n"));

    UnsavedWork next;
    const QList<LeftOverWork> found = next.leftOver();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].path, path);
}

}  // namespace
