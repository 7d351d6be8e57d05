/*
 * Checks the port list built from a sysfs-like tty tree, a device directory and a registry of
 * running virtual radios, and the PortInfo descriptions built from the same sources. Tests build
 * their trees in temporary directories with AddTty and WriteFile, or take them from FakeMachine,
 * and pass the paths in, so the listing code reads those trees instead of the system's. Real
 * serial ports come first under COM names, then other adapters as device paths, then registered
 * radios, and the described list keeps that same order.
 */
#include "link/PortInfo.h"
#include "link/PortList.h"
#include "support/FakeSysfs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A /sys/class/tty look-alike: name -> (has a device link, contents of "type" or none).
void AddTty(const QString &root, const QString &name, bool device, const char *type = nullptr) {
    // The device subdirectory stands in for the link sysfs gives a port backed by hardware;
    // without a type argument no type file is written.
    const QString dir = root + QLatin1Char('/') + name;
    ASSERT_TRUE(QDir().mkpath(dir));
    if (device) {
        ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/device")));
    }
    if (type) {
        QFile f(dir + QStringLiteral("/type"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(type);
    }
}

void WriteFile(const QString &path, const QByteArray &content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Forks a child that exits at once and reaps it, returning a pid with no running process behind
// it.
pid_t FinishedPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(PortList, RealPortsThenRunningRadios) {
    QTemporaryDir dir;
    const QString sys = dir.filePath(QStringLiteral("sys"));
    const QString dev = QStringLiteral("/dev");
    const QString registry = dir.filePath(QStringLiteral("radios"));
    // ttyS entries with a device link and type 4 become COM names numbered from 1, so ttyS0 is
    // COM1, ttyS3 COM4 and ttyS10 COM11, sorted by number rather than as text; ttyS1 with type 0
    // and ttyS2 without a device are dropped, while ttyUSB and ttyACM need only the device link.
    AddTty(sys, QStringLiteral("ttyS0"), true, "4\n");   // a real 16550A
    AddTty(sys, QStringLiteral("ttyS1"), true, "0\n");   // 8250 placeholder without hardware
    AddTty(sys, QStringLiteral("ttyS2"), false);         // no device behind it
    AddTty(sys, QStringLiteral("ttyS10"), true, "4\n");  // sorts after ttyS3 by number
    AddTty(sys, QStringLiteral("ttyS3"), true, "4\n");
    AddTty(sys, QStringLiteral("ttyUSB1"), true);
    AddTty(sys, QStringLiteral("ttyUSB0"), true);
    AddTty(sys, QStringLiteral("ttyUSB2"), false);
    AddTty(sys, QStringLiteral("ttyACM0"), true);
    AddTty(sys, QStringLiteral("tty5"), true);  // a console, not a serial port

    // Registry entries are files named by pid that hold a device path: only the one for this
    // running process with an existing path is listed, while the finished pid, pid 1 with a
    // vanished path and the non-numeric name are skipped.
    ASSERT_TRUE(QDir().mkpath(registry));
    const QString liveDevice = dir.filePath(QStringLiteral("radio-live"));
    WriteFile(liveDevice, "");
    WriteFile(registry + QStringLiteral("/%1").arg(::getpid()), liveDevice.toLocal8Bit() + "\n");
    WriteFile(registry + QStringLiteral("/%1").arg(FinishedPid()),
              dir.filePath(QStringLiteral("radio-live")).toLocal8Bit());
    WriteFile(registry + QStringLiteral("/1"), "/nonexistent/radio\n");  // process runs, path gone
    WriteFile(registry + QStringLiteral("/notes.txt"), liveDevice.toLocal8Bit());

    // COM ports come first, then USB adapters by number, then ACM, then radios.
    const QStringList expected{"COM1", "COM4", "COM11", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0", liveDevice};
    const QStringList listed = ListSerialPorts(sys, dev, registry);
    EXPECT_EQ(listed, expected) << listed.join(' ').toStdString();
}

TEST(PortList, Com1AloneOnABareMachine) {
    QTemporaryDir dir;
    // With neither the tty tree nor the registry present, the list falls back to COM1 alone.
    EXPECT_EQ(ListSerialPorts(dir.filePath(QStringLiteral("none")), QStringLiteral("/dev"),
                              dir.filePath(QStringLiteral("none"))),
              QStringList{QStringLiteral("COM1")});
}

TEST(PortList, RegisteredRadioIsListedUntilWithdrawn) {
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("deep/radios"));  // created on demand
    const QString device = dir.filePath(QStringLiteral("pts"));
    WriteFile(device, "");
    // Registering returns the entry's path; removing that file withdraws the radio from
    // RunningRadioPorts and from the end of ListSerialPorts.
    const QString entry = RegisterRadioPort(device, registry);
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(RunningRadioPorts(registry), QStringList{device});
    EXPECT_EQ(ListSerialPorts(dir.filePath(QStringLiteral("nosys")), QStringLiteral("/dev"), registry).last(), device);
    ASSERT_TRUE(QFile::remove(entry));
    EXPECT_TRUE(RunningRadioPorts(registry).isEmpty());
}

// ---- descriptions ----

namespace {

QString GroupOfFile(const QString &path) {
    // The stat result is not checked; when the gid has no group name, the number itself is
    // returned.
    struct stat st {};
    ::stat(path.toLocal8Bit().constData(), &st);
    const group *g = ::getgrgid(st.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid);
}

}  // namespace

TEST(PortInfo, DescribesEachPortFromSysfsWithoutOpeningIt) {
    FakeMachine m;
    // This user is neither the owner nor in the device's group, so access comes from the
    // other-permission bits.
    const UserIdentity stranger{false, 4242, {}};  // neither owner nor in the device's group
    const QList<PortInfo> ports = ListPortInfos(m.system, stranger);

    QStringList names;
    for (const PortInfo &p : ports)
        names << p.name;
    // Descriptions must match the plain port list name for name and in order.
    EXPECT_EQ(names, ListSerialPorts(m.system.sysClassTty, m.system.devDir, m.system.registryDir))
        << "the described list keeps the order and names of the port list";
    ASSERT_EQ(names, (QStringList{"COM1", m.dev("ttyUSB0"), m.dev("ttyACM0"), m.radio}));

    const PortInfo &com1 = ports[0];
    // COM1 is described from its ttyS0 device; a stranger is denied on that 0660 node.
    EXPECT_EQ(com1.device, m.dev("ttyS0"));
    EXPECT_EQ(com1.driver, QStringLiteral("serial8250"));
    EXPECT_FALSE(com1.isUsb());
    EXPECT_EQ(com1.access, PortInfo::Access::Denied) << "mode 0660, not the owner, not in the group";
    EXPECT_EQ(com1.group, GroupOfFile(m.dev("ttyS0")));

    const PortInfo &ftdi = ports[1];
    // The USB adapter carries its vendor:product id, maker, product, driver and a by-id stable
    // name, which PortNameToKeep prefers over the path.
    EXPECT_EQ(ftdi.usbId, QStringLiteral("0403:6001"));
    EXPECT_EQ(ftdi.maker, QStringLiteral("FTDI"));
    EXPECT_EQ(ftdi.product, QStringLiteral("FT232R USB UART"));
    EXPECT_EQ(ftdi.driver, QStringLiteral("ftdi_sio"));
    EXPECT_EQ(ftdi.stableName, m.system.byIdDir() + QStringLiteral("/usb-FTDI_FT232R_USB_UART_A10K3XYZ-if00-port0"));
    EXPECT_EQ(ftdi.access, PortInfo::Access::ReadWrite) << "mode 0666";
    EXPECT_EQ(PortNameToKeep(ftdi), ftdi.stableName);

    const PortInfo &modem = ports[2];
    // Without a stable name PortNameToKeep keeps the listed name; this entry's access is Missing.
    EXPECT_EQ(modem.usbId, QStringLiteral("1546:01a7"));
    EXPECT_EQ(modem.driver, QStringLiteral("cdc_acm"));
    EXPECT_TRUE(modem.stableName.isEmpty());
    EXPECT_EQ(modem.access, PortInfo::Access::Missing);
    EXPECT_EQ(PortNameToKeep(modem), modem.name) << "no stable name: the path is kept";

    // Only the last entry is the virtual radio, and it is not a USB port.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ports[i].virtualRadio, i == 3) << i;
    EXPECT_FALSE(ports[3].isUsb());
    EXPECT_EQ(PortNameToKeep(ports[3]), m.radio);

    const PortDescriptionTexts texts = EnglishPortDescriptionTexts();
    // The long form joins maker, product, id, driver, stable name and access with semicolons; a
    // port without USB fields shows its device path and the access with its group. The short form
    // of the modem is only its id in parentheses.
    EXPECT_EQ(PortLongDescription(ftdi, texts),
              QStringLiteral("FTDI FT232R USB UART (0403:6001); driver ftdi_sio; stable name ") + ftdi.stableName +
                  QStringLiteral("; read/write"));
    EXPECT_EQ(PortLongDescription(com1, texts), m.dev("ttyS0") + QStringLiteral("; no access (group ") +
                                                     com1.group + QStringLiteral(")"));
    EXPECT_EQ(PortShortDescription(modem, texts), QStringLiteral("(1546:01a7)"));
    EXPECT_EQ(PortShortDescription(ports[3], texts), QStringLiteral("virtual radio"));
}

TEST(PortInfo, AccessFollowsOwnerGroupAndMode) {
    FakeMachine m;  // ttyS0 is mode 0660
    struct stat st {};
    // The owner and group of the fake ttyS0 are read back so the cases can match them.
    ASSERT_EQ(::stat(m.dev("ttyS0").toLocal8Bit().constData(), &st), 0);
    const uint owner = st.st_uid, group = st.st_gid;
    // Denied for a stranger with or without an unrelated group; ReadWrite for a member of the
    // owning group anywhere in the list, for the owner and for uid 0.
    const struct {
        UserIdentity user;
        PortInfo::Access expected;
    } cases[] = {
        {{false, 4242, {}}, PortInfo::Access::Denied},
        {{false, 4242, {4243}}, PortInfo::Access::Denied},
        {{false, 4242, {4243, group}}, PortInfo::Access::ReadWrite},  // a member of the owning group
        {{false, owner, {}}, PortInfo::Access::ReadWrite},
        {{false, 0, {}}, PortInfo::Access::ReadWrite},  // root
    };
    for (const auto &c : cases)
        EXPECT_EQ(DescribePort(QStringLiteral("COM1"), m.system, c.user).access, c.expected) << c.user.uid;
    // COM2 describes as Missing even for uid 0.
    EXPECT_EQ(DescribePort(QStringLiteral("COM2"), m.system, {false, 0, {}}).access, PortInfo::Access::Missing);
}

TEST(PortInfo, AStableNameDescribesTheSameAdapter) {
    FakeMachine m;
    // Describing by the by-id path must find the same adapter and stable name as describing by the
    // /dev path, so the name kept does not depend on which one was chosen.
    const PortInfo viaPath = DescribePort(m.dev("ttyUSB0"), m.system);
    const PortInfo viaStable = DescribePort(viaPath.stableName, m.system);
    EXPECT_EQ(viaStable.usbId, viaPath.usbId);
    EXPECT_EQ(viaStable.stableName, viaPath.stableName);
    EXPECT_EQ(PortNameToKeep(viaStable), viaPath.stableName);
}
