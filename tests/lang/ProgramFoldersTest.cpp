/*
 * Checks how LocateProgramFolders picks the settings and language folders from the executable's
 * folder and a user settings folder. A language file beside the executable makes that folder the
 * language folder. Settings stay there only when the folder can also be written; otherwise they go
 * to the user folder. With no language file beside the executable, languages come from
 * share/xkt610 under the executable folder's parent.
 */
#include "lang/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void touch(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(ProgramFolders, ABuildKeepsEverythingBesideTheExecutable) {
    QTemporaryDir dir;
    touch(dir.filePath("Multi_eng.ini"));
    const ProgramFolders f = LocateProgramFolders(dir.path(), "/home/u/.config/xkt610");
    EXPECT_EQ(f.settings, dir.path());
    EXPECT_EQ(f.languages, dir.path());
}

TEST(ProgramFolders, AnInstalledProgramReadsSharedLanguagesAndKeepsSettingsInTheUserFolder) {
    // /usr/bin is writable for root, yet nothing may be written there.
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
    const ProgramFolders f = LocateProgramFolders(prefix.filePath("bin"), "/home/u/.config/xkt610");
    EXPECT_EQ(f.settings, "/home/u/.config/xkt610");
    EXPECT_EQ(f.languages, QDir::cleanPath(prefix.filePath("share/xkt610")));
}

TEST(ProgramFolders, AFolderThatCannotBeWrittenKeepsSettingsInTheUserFolder) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path());
    bool mounted = false;
    // Permission bits do not stop root. So, as root, the folder becomes a read-only tmpfs holding
    // a language file, instead of being changed with chmod.
    if (::geteuid() == 0) {
        // Root may write to any folder that is not on a read-only file system: make one.
        const QByteArray mount = "mount -t tmpfs -o size=64k tmpfs '" + path + "' && touch '" + path +
                                 "/Multi_ch.ini' && mount -o remount,ro '" + path + "'";
        if (std::system(mount.constData()) != 0) GTEST_SKIP() << "no read-only tmpfs can be mounted here";
        mounted = true;
    } else {
        touch(dir.filePath("Multi_ch.ini"));
        ASSERT_EQ(::chmod(path.constData(), 0555), 0);
    }
    const ProgramFolders f = LocateProgramFolders(dir.path(), "/home/u/.config/xkt610");
    // Unmounting or restoring the mode right after the call, before the checks, lets the temporary
    // folder be removed afterwards.
    if (mounted)
        std::system(("umount '" + path + "'").constData());
    else
        ::chmod(path.constData(), 0755);
    EXPECT_EQ(f.settings, "/home/u/.config/xkt610");
    EXPECT_EQ(f.languages, dir.path());
}

}  // namespace
