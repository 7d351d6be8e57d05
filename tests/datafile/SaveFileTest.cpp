/*
 * Tests SaveFileWhole, which replaces a file whole or leaves it untouched and gives a reason on
 * failure, together with CheckCanCreate, which refuses paths that cannot be created.
 * InjectSaveFailureAfter simulates a write that stops partway; TearDown resets it.
 */
#include "datafile/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path) {
    QFile f(path);
    // The marker differs from any content written here, so a missing file fails the comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class SaveFileTest : public ::testing::Test {
protected:
    void TearDown() override { InjectSaveFailureAfter(-1); }
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(SaveFileTest, WritesTheWholeFileAndReplacesTheOldOne) {
    ASSERT_TRUE(SaveFileWhole(path("a.txt"), "old contents"));
    const SaveOutcome r = SaveFileWhole(path("a.txt"), "new");
    EXPECT_TRUE(r.ok) << r.reason.toStdString();
    EXPECT_EQ(readAll(path("a.txt")), "new");
}

TEST_F(SaveFileTest, AWriteThatFailsHalfWayKeepsTheOldFileAndSaysWhy) {
    ASSERT_TRUE(SaveFileWhole(path("a.txt"), "old contents"));
    // The write fails after 3 bytes, well before the new text ends.
    InjectSaveFailureAfter(3);
    const SaveOutcome r = SaveFileWhole(path("a.txt"), "new contents that do not fit");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_EQ(readAll(path("a.txt")), "old contents");
    // Only the target must remain, proving the partial write went to a separate file that was
    // removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"}) << "no temporary file left behind";
}

TEST_F(SaveFileTest, AFolderThatIsNotThereIsRefusedBeforeAndAtTheSave) {
    const QString target = path("no/such/dir/x.KT128");
    EXPECT_FALSE(CheckCanCreate(target).ok);
    // A path that is a folder is not a file that can be created.
    EXPECT_FALSE(CheckCanCreate(dir.path()).ok) << "a folder is no file";
    EXPECT_TRUE(CheckCanCreate(path("new.KT128")).ok);
    const SaveOutcome r = SaveFileWhole(target, "x");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.isEmpty());
}

} // namespace
