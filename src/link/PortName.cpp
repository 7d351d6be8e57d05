/*
 * Tells COM names from device paths, where a COM name's number is read from the two characters
 * after "COM" and maps to /dev/ttyS(n-1), and builds the deduplicated dialog choices.
 */
#include "link/PortName.h"

bool IsComPortName(const QString &name) {
    // Windows port names know no case: com4 is COM4.
    if (!name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) return false;
    const QString digits = name.mid(3, 2);
    if (digits.isEmpty()) return false;
    for (QChar c : digits)
        if (!c.isDigit()) return false;
    // Only the two characters after COM are checked, so "COM123" passes as COM12, "COM1x" fails,
    // and "COM0" fails the test for a positive number.
    return ComPortNumber(name) > 0;
}

bool IsValidPortName(const QString &name) {
    // "/" alone is not a port.
    return IsComPortName(name) || (name.startsWith(QLatin1Char('/')) && name.size() > 1);
}

int ComPortNumber(const QString &name) {
    bool ok = false;
    const int n = name.mid(3, 2).toInt(&ok);
    return ok ? n : 0;
}

QString PortDevicePath(const QString &name) {
    if (IsComPortName(name)) return QStringLiteral("/dev/ttyS%1").arg(ComPortNumber(name) - 1);
    return name;
}

QStringList PortChoices(const QStringList &systemPorts) {
    QStringList choices{QStringLiteral("COM1")};
    for (const QString &port : systemPorts) {
        const QString name = port.startsWith(QLatin1String("com"), Qt::CaseInsensitive) ? port.toUpper() : port;
        // "com1" is upper-cased to COM1 and then dropped as a duplicate, since the comparison
        // ignores case.
        if (name.isEmpty() || choices.contains(name, Qt::CaseInsensitive)) continue;
        choices << name;
    }
    return choices;
}
