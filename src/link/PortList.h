#pragma once

#include <QString>
#include <QStringList>

// The ports offered in the port dialog: "COM1" first (always), then the serial ports this
// machine really has — 8250 ports with hardware behind them as "COMn" (COMn is /dev/ttyS(n-1)),
// USB adapters and modems as /dev/ttyUSB* and /dev/ttyACM* paths — then the device published
// by every running virtual radio.
QStringList ListSerialPorts();

// The same, reading the given folders in place of /sys/class/tty, /dev and the radio registry.
QStringList ListSerialPorts(const QString &sysClassTty, const QString &devDir, const QString &registryDir);

// Where running virtual radios announce themselves: $XDG_RUNTIME_DIR/xkt610-radio when that
// variable is set, else /tmp/xkt610-radio-<uid>. One file per radio, named after its process
// id, holding the device path it serves on its first line.
QString RadioRegistryDir();

// Announces path for the calling process (creating the folder); returns the file written, or
// an empty string when it could not be written. The caller removes the file when it stops.
QString RegisterRadioPort(const QString &path, const QString &registryDir = RadioRegistryDir());

// The published paths of radios whose process still runs and whose path still exists.
QStringList RunningRadioPorts(const QString &registryDir = RadioRegistryDir());
