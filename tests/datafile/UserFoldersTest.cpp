/*
 * Tests the per-user folders: config, state and data follow their XDG variables and fall back to
 * defaults under $HOME. MakeUserFolder creates missing folders with mode 0700 and returns an empty
 * string on success or a reason on failure. ScopedEnv sets one variable for a scope and restores
 * it afterwards.
 */
#include "datafile/UserFolders.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QByteArray &value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char *name_;
    QByteArray old_;
    bool had_;
};

TEST(UserFolders, FollowTheXdgVariablesAndTheirDefaults) {
    ScopedEnv home("HOME", "/home/owner");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/x/config");
        ScopedEnv state("XDG_STATE_HOME", "/x/state");
        // The trailing slash must not give a doubled separator in the result.
        ScopedEnv data("XDG_DATA_HOME", "/x/data/");
        EXPECT_EQ(UserConfigFolder(), "/x/config/xkt610");
        EXPECT_EQ(UserStateFolder(), "/x/state/xkt610");
        EXPECT_EQ(UserDataFolder(), "/x/data/xkt610");
    }
    // Unset, empty or relative values fall back to the defaults under $HOME.
    ScopedEnv config("XDG_CONFIG_HOME", "");
    ScopedEnv state("XDG_STATE_HOME", "relative/state");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserConfigFolder(), "/home/owner/.config/xkt610");
    EXPECT_EQ(UserStateFolder(), "/home/owner/.local/state/xkt610");
    EXPECT_EQ(UserDataFolder(), "/home/owner/.local/share/xkt610");
}

TEST(UserFolders, MakeCreatesPrivateFoldersOrSaysWhy) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("state/xkt610/history");
    EXPECT_EQ(MakeUserFolder(folder), QString());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("state")).constData(), &st), 0);
    // Parents created along the way are private to the owner.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(MakeUserFolder(folder), QString()) << "an existing folder is fine";

    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // A path running through a plain file cannot be made, and a reason comes back.
    EXPECT_FALSE(MakeUserFolder(dir.filePath("file/sub")).isEmpty());
}

}  // namespace
