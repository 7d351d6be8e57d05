#pragma once

#include "link/MSComm.h"

#include <QString>
#include <QStringList>

// Plain help for a port that cannot be opened: why, in the interface's language, and what to do.
struct PortHelpTexts {
    QString denied;    // %1: the device, %2: the group owning it
    QString held;      // %1: the device, %2: the programs holding it
    QString busy;      // %1: the device; busy with nothing of the user's holding it
    QString noDevice;  // %1: the device
    QString vanished;  // a USB adapter that is gone: the braille-display service
};
PortHelpTexts EnglishPortHelpTexts();

// The programs holding device open, as "name (pid)", from /proc (or the folder given). Only the
// processes this user may look into are seen.
QStringList PortHolders(const QString &device, const QString &procDir = QStringLiteral("/proc"));

// The help for an open error; holders: PortHolders of the device (used for a busy port).
// "" for an error with nothing to add.
QString PortOpenHelp(const SerialError &error, const PortHelpTexts &texts, const QStringList &holders);
