/*
 * Builds the program's per-user XDG folder paths from the environment, and creates a folder on
 * demand with private permissions.
 */
#include "datafile/UserFolders.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// For example a relative XDG_STATE_HOME is ignored and the result is $HOME/.local/state/xkt610,
// while an absolute /var/x gives /var/x/xkt610.
QString folderOf(const char *variable, const char *fallbackUnderHome) {
    const QString value = qEnvironmentVariable(variable);
    // The XDG rules ignore a relative value.
    const QString base = (!value.isEmpty() && QDir::isAbsolutePath(value))
                             ? value
                             : QDir::homePath() + QLatin1Char('/') + QLatin1String(fallbackUnderHome);
    return QDir::cleanPath(base + QStringLiteral("/xkt610"));
}

}  // namespace

QString UserConfigFolder() { return folderOf("XDG_CONFIG_HOME", ".config"); }
QString UserStateFolder() { return folderOf("XDG_STATE_HOME", ".local/state"); }
QString UserDataFolder() { return folderOf("XDG_DATA_HOME", ".local/share"); }

// Each component is made from the root down with mode 0700; EEXIST is accepted, so existing parts
// keep their modes. The final isDir check catches a last part that exists as a plain file, which
// mkdir also reports as EEXIST.
QString MakeUserFolder(const QString &folder) {
    // The folders are absolute; each missing part is made private to the user, as XDG asks.
    QString path;
    for (const QString &part : QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
            return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!QFileInfo(folder).isDir()) return QString::fromLocal8Bit(std::strerror(ENOTDIR));
    return QString();
}
