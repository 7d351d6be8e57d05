/*
 * Builds the port dialog's list from sysfs and keeps the registry of running virtual radios.
 * ListSerialPorts starts with COM1 and adds 8250 ports that have hardware, as COM names or as
 * paths past COM99. It then adds ttyUSB and then ttyACM nodes that have a device link, and last
 * the paths published by running radios, with no entry repeated. The registry holds one file per
 * process id: RegisterRadioPort writes the caller's path, and RunningRadioPorts keeps only entries
 * whose process still runs and whose path exists.
 */
#include "link/PortList.h"

#include "datafile/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>
#include <utility>

namespace {

QString ReadFirstLine(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(f.readLine()).trimmed();
}

// An 8250 port without hardware still gets a ttyS node; its "type" is 0 (unknown port).
bool IsRealSerial8250(const QString &ttyDir) {
    if (!QFileInfo::exists(ttyDir + QStringLiteral("/device"))) return false;
    const QString type = ReadFirstLine(ttyDir + QStringLiteral("/type"));
    if (type.isEmpty()) return true;  // not an 8250-style port: trust the device link
    bool ok = false;
    // The type must parse and be non-zero: "0" rejects a ttyS without hardware, "4" accepts, and
    // text that does not parse rejects.
    return type.toInt(&ok) != 0 && ok;
}

// "ttyS10" after "ttyS3": names compare by their text before the trailing number, then by it.
QStringList SortedNatural(QStringList names) {
    // Splits into the text before the trailing digits and their value, with -1 when there are
    // none, so "ttyS" sorts before "ttyS0" and ("ttyS",3) before ("ttyS",10).
    auto split = [](const QString &name) {
        int i = name.size();
        while (i > 0 && name[i - 1].isDigit())
            --i;
        return std::make_pair(name.left(i), i < name.size() ? name.mid(i).toLongLong() : -1LL);
    };
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return split(a) < split(b); });
    return names;
}

bool ProcessRuns(qint64 pid) {
    if (pid <= 0) return false;
    // Signal 0 sends nothing and only checks the pid; EPERM means the process exists but belongs
    // to another user. A pid of 0 or below is refused because kill would then address process
    // groups.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

QString RadioRegistryDir() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // An unset variable, or one that names no folder, falls back to a per-uid folder in /tmp.
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/xkt610-radio");
    return QStringLiteral("/tmp/xkt610-radio-%1").arg(::getuid());
}

QString RegisterRadioPort(const QString &path, const QString &registryDir) {
    if (!QDir().mkpath(registryDir)) return {};
    // The file is named after the caller's pid, so registering again from the same process
    // replaces its earlier entry.
    const QString file = registryDir + QLatin1Char('/') + QString::number(::getpid());
    return SaveFileWhole(file, path.toLocal8Bit() + '\n') ? file : QString();
}

QStringList RunningRadioPorts(const QString &registryDir) {
    QStringList ports;
    const QDir dir(registryDir);
    // Files whose name is not a number, or whose process has ended, are skipped but left in place.
    for (const QString &name : SortedNatural(dir.entryList(QDir::Files))) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok || !ProcessRuns(pid)) continue;
        const QString path = ReadFirstLine(dir.filePath(name));
        // Only absolute paths that exist are kept, and a path published by two radios is listed
        // once.
        if (path.startsWith(QLatin1Char('/')) && QFileInfo::exists(path) && !ports.contains(path)) ports << path;
    }
    return ports;
}

QStringList ListSerialPorts(const QString &sysClassTty, const QString &devDir, const QString &registryDir) {
    // COM1 is always present, even without hardware; the contains check at 446 keeps a real ttyS0
    // from adding it twice.
    QStringList list{QStringLiteral("COM1")};
    const QDir sys(sysClassTty);
    const QStringList names = SortedNatural(sys.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System));
    for (const QString &name : names) {
        if (!name.startsWith(QLatin1String("ttyS"))) continue;
        bool ok = false;
        // "ttyS2" gives index 2 and so "COM3"; a name such as "ttySAC0" does not parse and is
        // skipped.
        const int index = name.mid(4).toInt(&ok);
        if (!ok || !IsRealSerial8250(sys.filePath(name))) continue;
        // COM names carry at most two digits; a higher port is offered by its path.
        const QString entry =
            index + 1 <= 99 ? QStringLiteral("COM%1").arg(index + 1) : devDir + QLatin1Char('/') + name;
        if (!list.contains(entry)) list << entry;
    }
    // Every ttyUSB node comes before every ttyACM node, each group in natural order.
    for (const QString &prefix : {QStringLiteral("ttyUSB"), QStringLiteral("ttyACM")}) {
        for (const QString &name : names) {
            if (!name.startsWith(prefix)) continue;
            if (!QFileInfo::exists(sys.filePath(name) + QStringLiteral("/device"))) continue;
            list << devDir + QLatin1Char('/') + name;
        }
    }
    // Registry paths go last and are skipped when already listed.
    for (const QString &path : RunningRadioPorts(registryDir))
        if (!list.contains(path)) list << path;
    return list;
}

QStringList ListSerialPorts() {
    return ListSerialPorts(QStringLiteral("/sys/class/tty"), QStringLiteral("/dev"), RadioRegistryDir());
}
