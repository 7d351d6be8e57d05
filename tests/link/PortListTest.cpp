#include "link/PortList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A /sys/class/tty look-alike: name -> (has a device link, contents of "type" or none).
void AddTty(const QString &root, const QString &name, bool device, const char *type = nullptr) {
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

    ASSERT_TRUE(QDir().mkpath(registry));
    const QString liveDevice = dir.filePath(QStringLiteral("radio-live"));
    WriteFile(liveDevice, "");
    WriteFile(registry + QStringLiteral("/%1").arg(::getpid()), liveDevice.toLocal8Bit() + "\n");
    WriteFile(registry + QStringLiteral("/%1").arg(FinishedPid()),
              dir.filePath(QStringLiteral("radio-live")).toLocal8Bit());
    WriteFile(registry + QStringLiteral("/1"), "/nonexistent/radio\n");  // process runs, path gone
    WriteFile(registry + QStringLiteral("/notes.txt"), liveDevice.toLocal8Bit());

    const QStringList expected{"COM1", "COM4", "COM11", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0", liveDevice};
    const QStringList listed = ListSerialPorts(sys, dev, registry);
    EXPECT_EQ(listed, expected) << listed.join(' ').toStdString();
}

TEST(PortList, Com1AloneOnABareMachine) {
    QTemporaryDir dir;
    EXPECT_EQ(ListSerialPorts(dir.filePath(QStringLiteral("none")), QStringLiteral("/dev"),
                              dir.filePath(QStringLiteral("none"))),
              QStringList{QStringLiteral("COM1")});
}

TEST(PortList, RegisteredRadioIsListedUntilWithdrawn) {
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("deep/radios"));  // created on demand
    const QString device = dir.filePath(QStringLiteral("pts"));
    WriteFile(device, "");
    const QString entry = RegisterRadioPort(device, registry);
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(RunningRadioPorts(registry), QStringList{device});
    EXPECT_EQ(ListSerialPorts(dir.filePath(QStringLiteral("nosys")), QStringLiteral("/dev"), registry).last(), device);
    ASSERT_TRUE(QFile::remove(entry));
    EXPECT_TRUE(RunningRadioPorts(registry).isEmpty());
}
