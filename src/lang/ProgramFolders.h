#pragma once

#include <QString>

// Where the window keeps system.ini and finds its language files.
struct ProgramFolders {
    QString settings;   // holds system.ini
    QString languages;  // holds Multi_ch.ini and Multi_eng.ini
};

// A build or a copied folder keeps everything beside the executable, as always. An installed
// program finds no language file beside itself: it reads them from <prefix>/share/xkt610 and
// keeps system.ini in the user's config folder. So does a program whose folder cannot be
// written to. `userConfig` is the user's config folder for the program.
ProgramFolders LocateProgramFolders(const QString &exeDir, const QString &userConfig);
