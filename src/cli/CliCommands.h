#pragma once

#include <QStringList>
#include <QTextStream>

// The command-line front end: read, write, verify, dump, show, diff, ports and the rest, over the
// same core as the window; `card` needs a QGuiApplication. Returns the process exit status.
enum CliExit {
    kExitOk = 0,
    kExitRadio = 1,  // the radio or the link failed, or a verify found differences
    kExitUsage = 2,
    kExitFile = 3,  // a file cannot be read or written
};

struct CliStreams {
    QTextStream &out;
    QTextStream &err;
    bool errIsTerminal = false;  // progress is updated in place on a terminal
    QString programFolder;       // where the language files and system.ini are found; empty: the executable's
};

int RunCli(const QStringList &arguments, CliStreams streams);
