#pragma once

#include <QString>
#include <QStringList>

// Port names as the user and system.ini know them: "COM" followed by a number (COM1 is the
// first serial port, /dev/ttyS0; the letters in any case) or an absolute device path.
bool IsComPortName(const QString &name);
bool IsValidPortName(const QString &name);
// The port number: the integer value of at most two characters from the fourth on
// (COM1 gives 1, COM12 gives 12, COM123 gives 12); 0 when they are not a number.
int ComPortNumber(const QString &name);
// The device a port name selects: COMn is /dev/ttyS(n-1), a path stands for itself.
QString PortDevicePath(const QString &name);
// The names the port dialog offers: "COM1" first, then the system's ports in the order given,
// each once. COM names are shown in upper case; device paths are kept as they are, since their
// case matters.
QStringList PortChoices(const QStringList &systemPorts);
