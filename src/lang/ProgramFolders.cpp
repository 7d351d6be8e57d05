#include "lang/ProgramFolders.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

ProgramFolders LocateProgramFolders(const QString &exeDir, const QString &userConfig) {
    const QDir beside(exeDir);
    const bool languagesBeside =
        beside.exists(QStringLiteral("Multi_ch.ini")) || beside.exists(QStringLiteral("Multi_eng.ini"));
    const bool besideWritable = ::access(QFile::encodeName(exeDir).constData(), W_OK) == 0;
    ProgramFolders folders;
    folders.languages = languagesBeside ? exeDir : QDir::cleanPath(exeDir + QStringLiteral("/../share/xkt610"));
    // An installed program never writes beside itself, even when it could (as root in /usr/bin).
    folders.settings = languagesBeside && besideWritable ? exeDir : userConfig;
    return folders;
}
