#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A serial port as its owner knows it: which adapter it is, the name that survives re-plugging,
// and whether this user may open it. Everything comes from sysfs and the udev-made links under
// /dev/serial/by-id; the device itself is never opened.
struct PortInfo {
    enum class Access { ReadWrite, Denied, Missing };

    QString name;        // as the port list offers it: "COM1", "/dev/ttyUSB0", a virtual radio's path
    QString device;      // the device node the name opens
    QString stableName;  // the /dev/serial/by-id/ link to the device, "" when there is none
    QString maker;       // USB adapter: manufacturer text
    QString product;     // USB adapter: product text
    QString usbId;       // USB adapter: "vvvv:pppp" (vendor:product), "" for other ports
    QString driver;      // kernel driver of the port ("ftdi_sio", "cp210x", "cdc_acm", ...)
    bool virtualRadio = false;
    Access access = Access::Missing;
    QString group;  // the group owning the device node

    bool isUsb() const { return !usbId.isEmpty(); }
};

// Where the descriptions are read from; tests point these at a tree they make.
struct PortSystem {
    QString sysClassTty = QStringLiteral("/sys/class/tty");
    QString devDir = QStringLiteral("/dev");
    QString registryDir;  // running virtual radios; empty: RadioRegistryDir()

    QString byIdDir() const { return devDir + QStringLiteral("/serial/by-id"); }
};

// Whose access is judged. The calling process is asked through access(2), which also honours
// ACLs; any other identity is judged by the owner, group and mode of the device node.
struct UserIdentity {
    bool callingProcess = true;
    uint uid = 0;
    QList<uint> groups;  // every group the user belongs to, the primary one included

    static UserIdentity current() { return {}; }
};

// The description of one port name (a COM name, a device path or a /dev/serial/by-id link).
PortInfo DescribePort(const QString &name, const PortSystem &system = {},
                      const UserIdentity &user = UserIdentity::current());

// The port list of ListSerialPorts, in its order, each port described.
QList<PortInfo> ListPortInfos(const PortSystem &system = {}, const UserIdentity &user = UserIdentity::current());

// The words the descriptions are made of, in the interface's language.
struct PortDescriptionTexts {
    QString readWrite;     // "read/write"
    QString denied;        // "no access (group %1)"
    QString missing;       // "no device"
    QString virtualRadio;  // "virtual radio"
    QString stableName;    // "stable name %1"
    QString driver;        // "driver %1"
};
PortDescriptionTexts EnglishPortDescriptionTexts();

// What the adapter is, short enough to stand beside its name in a list: "FTDI FT232R USB UART
// (0403:6001)", "virtual radio", or "" for a port without more to say.
QString PortShortDescription(const PortInfo &info, const PortDescriptionTexts &texts);
// Every detail, joined by separator: the short description, the device a COM name stands for, a USB
// adapter's driver, the stable name and the access.
QString PortLongDescription(const PortInfo &info, const PortDescriptionTexts &texts,
                            const QString &separator = QStringLiteral("; "));

// The name to keep for a chosen port: its stable /dev/serial/by-id/ name when it is a USB
// adapter that has one, else the name itself.
QString PortNameToKeep(const PortInfo &info);
