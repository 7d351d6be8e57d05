#pragma once

// A made-up machine for describing serial ports without real hardware: /sys/class/tty, the
// sysfs devices behind it, /dev with the udev-made /dev/serial/by-id link, and a registered
// virtual radio, all in a temporary folder.
//   ttyS0    mainboard UART (serial8250), node mode 0660
//   ttyUSB0  FTDI FT232R cable 0403:6001 (ftdi_sio) with a by-id name, node mode 0666
//   ttyACM0  USB modem 1546:01a7 without strings (cdc_acm), no node in /dev
//   radio    a registered virtual radio (a link to a plain file or to a given device)

#include "link/PortInfo.h"
#include "link/PortList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fakesys {

inline void Link(const QString &target, const QString &link) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

inline void WriteFile(const QString &path, const QByteArray &content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A tty folder in the class folder, with a "type" file when given.
inline void AddTty(const QString &root, const QString &name, bool, const char *type = nullptr) {
    ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + name));
    if (type) WriteFile(root + QLatin1Char('/') + name + QStringLiteral("/type"), type);
}

}  // namespace fakesys

struct FakeMachine {
    QTemporaryDir dir;
    PortSystem system;
    QString radio;

    // radioDevice: what the virtual radio's link points at (a plain file when empty).
    explicit FakeMachine(const QString &radioDevice = {}) {
        system.sysClassTty = dir.filePath(QStringLiteral("sys/class/tty"));
        system.devDir = dir.filePath(QStringLiteral("dev"));
        system.registryDir = dir.filePath(QStringLiteral("radios"));
        const QString devices = dir.filePath(QStringLiteral("sys/devices"));
        const QString drivers = dir.filePath(QStringLiteral("sys/bus/drivers"));
        for (const char *d : {"serial8250", "ftdi_sio", "cdc_acm"})
            QDir().mkpath(drivers + QLatin1Char('/') + QLatin1String(d));

        const QString uart = devices + QStringLiteral("/platform/serial8250/tty/ttyS0");
        QDir().mkpath(uart);
        fakesys::Link(drivers + QStringLiteral("/serial8250"), uart + QStringLiteral("/driver"));
        fakesys::AddTty(system.sysClassTty, QStringLiteral("ttyS0"), false, "4\n");
        fakesys::Link(uart, system.sysClassTty + QStringLiteral("/ttyS0/device"));

        // usb-serial: the tty's device sits below the interface, below the USB device.
        const QString ftdi = devices + QStringLiteral("/pci0000:00/usb1/1-2");
        const QString ftdiPort = ftdi + QStringLiteral("/1-2:1.0/ttyUSB0");
        QDir().mkpath(ftdiPort);
        fakesys::WriteFile(ftdi + QStringLiteral("/idVendor"), "0403\n");
        fakesys::WriteFile(ftdi + QStringLiteral("/idProduct"), "6001\n");
        fakesys::WriteFile(ftdi + QStringLiteral("/manufacturer"), "FTDI\n");
        fakesys::WriteFile(ftdi + QStringLiteral("/product"), "FT232R USB UART\n");
        fakesys::Link(drivers + QStringLiteral("/ftdi_sio"), ftdiPort + QStringLiteral("/driver"));
        fakesys::AddTty(system.sysClassTty, QStringLiteral("ttyUSB0"), false);
        fakesys::Link(ftdiPort, system.sysClassTty + QStringLiteral("/ttyUSB0/device"));

        // cdc_acm: the tty's device is the interface itself; this modem has no strings.
        const QString modem = devices + QStringLiteral("/pci0000:00/usb1/1-3");
        QDir().mkpath(modem + QStringLiteral("/1-3:1.0"));
        fakesys::WriteFile(modem + QStringLiteral("/idVendor"), "1546\n");
        fakesys::WriteFile(modem + QStringLiteral("/idProduct"), "01a7\n");
        fakesys::Link(drivers + QStringLiteral("/cdc_acm"), modem + QStringLiteral("/1-3:1.0/driver"));
        fakesys::AddTty(system.sysClassTty, QStringLiteral("ttyACM0"), false);
        fakesys::Link(modem + QStringLiteral("/1-3:1.0"), system.sysClassTty + QStringLiteral("/ttyACM0/device"));

        QDir().mkpath(system.devDir);
        for (const char *node : {"ttyS0", "ttyUSB0"})
            fakesys::WriteFile(system.devDir + QLatin1Char('/') + QLatin1String(node), "");
        QFile::setPermissions(system.devDir + QStringLiteral("/ttyS0"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        QFile::setPermissions(system.devDir + QStringLiteral("/ttyUSB0"), QFile::ReadOwner | QFile::WriteOwner |
                                                                              QFile::ReadGroup | QFile::WriteGroup |
                                                                              QFile::ReadOther | QFile::WriteOther);
        fakesys::Link(QStringLiteral("../../ttyUSB0"),
                      system.byIdDir() + QStringLiteral("/usb-FTDI_FT232R_USB_UART_A10K3XYZ-if00-port0"));

        radio = dir.filePath(QStringLiteral("radio-link"));
        if (radioDevice.isEmpty()) fakesys::WriteFile(dir.filePath(QStringLiteral("pts")), "");
        QFile::link(radioDevice.isEmpty() ? dir.filePath(QStringLiteral("pts")) : radioDevice, radio);
        RegisterRadioPort(radio, system.registryDir);
    }
    QString dev(const char *name) const { return system.devDir + QLatin1Char('/') + QLatin1String(name); }
};
