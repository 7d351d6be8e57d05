/*
 * Turns a failed port open into advice for the user. PortHolders finds the processes that hold the
 * device by scanning /proc. PortOpenHelp then picks a template from PortHelpTexts by the
 * SerialError kind and fills in the device. A busy port gets the holders list when there is one,
 * and a missing USB-style device gets the brltty hint appended. EnglishPortHelpTexts supplies the
 * templates positionally, in the struct's field order.
 */
#include "link/PortHelp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A USB adapter's names: these are the ones that come and go with the cable.
bool IsUsbPortName(const QString &device) {
    // The ttyUSB/ttyACM test looks at the file name only, while the by-id and by-path tests look
    // at the whole path, since those links' own names carry no tty prefix.
    const QString name = QFileInfo(device).fileName();
    return name.startsWith(QLatin1String("ttyUSB")) || name.startsWith(QLatin1String("ttyACM")) ||
           device.contains(QLatin1String("/serial/by-id/")) || device.contains(QLatin1String("/serial/by-path/"));
}

}  // namespace

PortHelpTexts EnglishPortHelpTexts() {
    // Brace initialisation fills denied, held, busy, noDevice, vanished in declaration order, so
    // the texts must stay in the struct's field order.
    return {
        QStringLiteral("You may not open %1: it belongs to the group \"%2\". Add yourself to that group with "
                       "\"sudo adduser $USER %2\", then log out and in again: the group counts from a new login on."),
        QStringLiteral("%1 is in use by %2. Close that program, then try again."),
        QStringLiteral("%1 is busy although none of your programs holds it. The modem manager probes new serial "
                       "ports for a few seconds after they appear: wait a moment and try again, or stop it with "
                       "\"sudo systemctl stop ModemManager\". The braille-display service brltty can take USB serial "
                       "cables too: unless you use a braille display, remove it with \"sudo apt remove brltty\"."),
        QStringLiteral("There is no device %1: the cable is not plugged in, or it is on another port. Plug it in, "
                       "then let Find Radio in the port dialog look for the radio."),
        QStringLiteral("If the cable's port appears and vanishes again within seconds of plugging it in, the "
                       "braille-display service brltty has taken it: unless you use a braille display, remove it "
                       "with \"sudo apt remove brltty\" and plug the cable in again."),
    };
}

QStringList PortHolders(const QString &device, const QString &procDir) {
    // canonicalFilePath resolves links and is empty for a device that does not exist, so a missing
    // device has no holders; a /dev/serial/by-id name still matches a process that opened
    // /dev/ttyUSB0.
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty()) return {};
    QStringList holders;
    const QDir proc(procDir);
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        // Only numeric folder names are processes; /proc also holds folders such as sys.
        if (!numeric) continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        // Descriptor links to device nodes count as system entries for QDir, so without
        // QDir::System they would be skipped; the fd folder of a process this user may not look
        // into lists nothing.
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (QFileInfo(fds.filePath(fd)).symLinkTarget() != target) continue;
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            const QString name =
                comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QStringLiteral("?");
            holders << QStringLiteral("%1 (%2)").arg(name, pid);
            // One entry per process, even when it has the device open on several descriptors.
            break;
        }
    }
    return holders;
}

QString PortOpenHelp(const SerialError &error, const PortHelpTexts &texts, const QStringList &holders) {
    const QString device = error.device();
    switch (error.kind()) {
    case SerialError::Kind::PermissionDenied:
        // With no group known, the advice names dialout.
        return QString(texts.denied).arg(device, error.group().isEmpty() ? QStringLiteral("dialout") : error.group());
    case SerialError::Kind::Busy:
        // With holders, e.g. "minicom (1234), screen (99)", the held text names them; without, the
        // busy text points at services outside the user's own processes.
        return holders.isEmpty() ? QString(texts.busy).arg(device)
                                 : QString(texts.held).arg(device, holders.join(QStringLiteral(", ")));
    case SerialError::Kind::NoDevice: {
        const QString help = QString(texts.noDevice).arg(device);
        // The brltty hint is added only for names that look like a USB adapter's, after a space.
        return IsUsbPortName(device) ? help + QLatin1Char(' ') + texts.vanished : help;
    }
    case SerialError::Kind::Other:
        return {};
    }
    // Reached only for a kind value outside the listed cases.
    return {};
}
