/*
 * Describes serial ports from stat and sysfs without opening them. DescribePort maps a COM name to
 * devDir/ttyS(n-1) and stats the node for its group and access. It then finds the tty in
 * sysClassTty, reads the driver from its device link and walks up to the USB device for ids and
 * texts, and finally looks for a by-id link. ListPortInfos describes each ListSerialPorts entry
 * and marks registry entries as virtual radios. The description functions join the fields into
 * text, and PortNameToKeep picks the name to store; every path goes through PortSystem.
 */
#include "link/PortInfo.h"

#include "link/PortList.h"
#include "link/PortName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ReadAttribute(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Only the first line, trimmed of the newline sysfs ends attributes with; an unreadable file
    // gives "".
    return QString::fromUtf8(f.readLine()).trimmed();
}

// The tty's name in sysfs for a device node: "ttyUSB0" for /dev/ttyUSB0, also through links.
QString TtyName(const QString &device, const PortSystem &system) {
    QString resolved = QFileInfo(device).canonicalFilePath();
    // A device that does not resolve is looked at by its given path.
    if (resolved.isEmpty()) resolved = device;
    const QString dev = QFileInfo(system.devDir).canonicalFilePath();
    const QString name = QFileInfo(resolved).fileName();
    // Only nodes directly in the device folder have a tty of that name (not /dev/pts/3).
    if (!dev.isEmpty() && QFileInfo(resolved).absolutePath() == dev) return name;
    // Covers a node that does not exist yet, or a devDir that does not resolve, by comparing the
    // unresolved path.
    if (QFileInfo(device).absolutePath() == system.devDir) return QFileInfo(device).fileName();
    return {};
}

// The USB device above a tty's device folder: the nearest folder that has an idVendor.
QString UsbDeviceFolder(const QString &ttyDir) {
    QString dir = QFileInfo(ttyDir + QStringLiteral("/device")).canonicalFilePath();
    // Walks up at most six folders from the resolved device link, stopping at "" or "/"; a cdc_acm
    // interface folder such as .../1-1:1.0 finds idVendor one step up in 1-1, while an 8250 port
    // finds none and gives "".
    for (int up = 0; up < 6 && !dir.isEmpty() && dir != QLatin1String("/"); ++up) {
        if (QFileInfo::exists(dir + QStringLiteral("/idVendor"))) return dir;
        dir = QFileInfo(dir).absolutePath();
    }
    return {};
}

QString StableNameOf(const QString &device, const PortSystem &system) {
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty()) return {};
    const QDir byId(system.byIdDir());
    // Entries are read in name order and the first link resolving to the device wins, so with
    // several links the alphabetically first is returned.
    for (const QString &entry : byId.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString link = byId.filePath(entry);
        if (QFileInfo(link).canonicalFilePath() == target) return link;
    }
    return {};
}

QString GroupName(gid_t gid) {
    // A gid with no group entry is shown as its number.
    if (const group *g = ::getgrgid(gid)) return QString::fromLocal8Bit(g->gr_name);
    return QString::number(gid);
}

bool MayReadWrite(const QString &device, const struct stat &st, const UserIdentity &user) {
    // For the calling process the kernel decides through access(2), which checks the real ids and
    // ACLs; root is granted without looking at the mode.
    if (user.callingProcess) return ::access(device.toLocal8Bit().constData(), R_OK | W_OK) == 0;
    if (user.uid == 0) return true;
    mode_t need;
    // Exactly one class is checked, as the kernel does: an owner is judged by the owner bits even
    // when the group bits would allow more. For example, mode 0660 with group dialout grants a
    // member of dialout because both group bits are set.
    if (st.st_uid == user.uid)
        need = S_IRUSR | S_IWUSR;
    else if (user.groups.contains(uint(st.st_gid)))
        need = S_IRGRP | S_IWGRP;
    else
        need = S_IROTH | S_IWOTH;
    return (st.st_mode & need) == need;
}

}  // namespace

PortInfo DescribePort(const QString &name, const PortSystem &system, const UserIdentity &user) {
    PortInfo info;
    info.name = name;
    // Uses system.devDir rather than PortDevicePath so a test tree is honoured: "COM3" becomes
    // devDir/ttyS2, and any other name is taken as the device path.
    info.device = IsComPortName(name) ? system.devDir + QStringLiteral("/ttyS%1").arg(ComPortNumber(name) - 1) : name;

    struct stat st {};
    // When stat fails, group stays "" and access stays Missing, its default.
    if (::stat(info.device.toLocal8Bit().constData(), &st) == 0) {
        info.group = GroupName(st.st_gid);
        info.access = MayReadWrite(info.device, st, user) ? PortInfo::Access::ReadWrite : PortInfo::Access::Denied;
    }

    const QString tty = TtyName(info.device, system);
    if (!tty.isEmpty()) {
        const QString ttyDir = system.sysClassTty + QLatin1Char('/') + tty;
        // The driver is the name of the folder device/driver resolves to; with no such link the
        // canonical path is empty and so is the driver.
        info.driver = QFileInfo(QFileInfo(ttyDir + QStringLiteral("/device/driver")).canonicalFilePath()).fileName();
        const QString usb = UsbDeviceFolder(ttyDir);
        if (!usb.isEmpty()) {
            info.usbId = ReadAttribute(usb + QStringLiteral("/idVendor")) + QLatin1Char(':') +
                         ReadAttribute(usb + QStringLiteral("/idProduct"));
            info.maker = ReadAttribute(usb + QStringLiteral("/manufacturer"));
            info.product = ReadAttribute(usb + QStringLiteral("/product"));
        }
    }
    // A by-id name is its own stable name; any other name is searched for among the links.
    info.stableName = name.startsWith(system.byIdDir() + QLatin1Char('/')) ? name : StableNameOf(info.device, system);
    return info;
}

QList<PortInfo> ListPortInfos(const PortSystem &system, const UserIdentity &user) {
    // An empty registryDir means the default registry folder.
    const QString registry = system.registryDir.isEmpty() ? RadioRegistryDir() : system.registryDir;
    QList<PortInfo> list;
    for (const QString &name : ListSerialPorts(system.sysClassTty, system.devDir, registry)) {
        PortInfo info = DescribePort(name, system, user);
        // The list holds COM names and nodes straight in the device folder; anything else came
        // from the radio registry. Telling them apart by the name keeps one snapshot of it.
        info.virtualRadio = !IsComPortName(name) && QFileInfo(name).absolutePath() != system.devDir;
        list << info;
    }
    return list;
}

PortDescriptionTexts EnglishPortDescriptionTexts() {
    // Positional: readWrite, denied, missing, virtualRadio, stableName, driver, in the struct's
    // field order.
    return {QStringLiteral("read/write"),    QStringLiteral("no access (group %1)"), QStringLiteral("no device"),
            QStringLiteral("virtual radio"), QStringLiteral("stable name %1"),       QStringLiteral("driver %1")};
}

QString PortShortDescription(const PortInfo &info, const PortDescriptionTexts &texts) {
    if (info.virtualRadio) return texts.virtualRadio;
    if (!info.isUsb()) return {};
    QString adapter = info.maker;
    // Many adapters repeat the maker in the product text ("FTDI" + "FTDI USB Serial").
    if (!info.product.isEmpty() && !info.product.startsWith(info.maker))
        adapter += (adapter.isEmpty() ? QString() : QStringLiteral(" ")) + info.product;
    else if (!info.product.isEmpty())
        adapter = info.product;
    // With neither text, only the id is shown, e.g. "(0403:6001)".
    return (adapter.isEmpty() ? QString() : adapter + QLatin1Char(' ')) + QStringLiteral("(%1)").arg(info.usbId);
}

QString PortLongDescription(const PortInfo &info, const PortDescriptionTexts &texts, const QString &separator) {
    QStringList parts;
    if (const QString adapter = PortShortDescription(info, texts); !adapter.isEmpty()) parts << adapter;
    // A COM name adds the node it stands for, e.g. /dev/ttyS0 for COM1.
    if (info.device != info.name) parts << info.device;
    // A USB adapter's driver tells the chip (ch341, cp210x, ftdi_sio); a mainboard port's says nothing.
    if (info.isUsb() && !info.driver.isEmpty()) parts << QString(texts.driver).arg(info.driver);
    // The stable name is left out when it is the name already shown.
    if (!info.stableName.isEmpty() && info.stableName != info.name)
        parts << QString(texts.stableName).arg(info.stableName);
    switch (info.access) {
    case PortInfo::Access::ReadWrite:
        parts << texts.readWrite;
        break;
    case PortInfo::Access::Denied:
        parts << QString(texts.denied).arg(info.group);
        break;
    // Missing remains when stat failed, i.e. no node behind the name.
    case PortInfo::Access::Missing:
        parts << texts.missing;
        break;
    }
    return parts.join(separator);
}

QString PortNameToKeep(const PortInfo &info) {
    // A non-USB port keeps its given name even if a by-id link points to it.
    return info.isUsb() && !info.stableName.isEmpty() ? info.stableName : info.name;
}
