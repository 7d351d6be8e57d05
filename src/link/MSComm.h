#pragma once

// Note for the transport: the port is opened non-blocking with an exclusive lock, raw 8-bit,
// without flow control. Opening throws SerialError whose reason() is ready to show the user.
// Additions beyond the original API: DescribeOpenError (errno to SerialError), and the rule
// that every operation on a closed port is harmless (counts 0, Input empty, Output dropped).
// Frames are built and judged with link/Frames.h; tests can run the virtual radio through
// tests/link/RadioProcess.h and open RadioProcess::device() here.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Why a port could not be opened, in the user's terms.
class SerialError : public std::runtime_error {
public:
    enum class Kind { NoDevice, PermissionDenied, Busy, Other };
    SerialError(Kind kind, const QString &device, const QString &reason, const QString &group = QString());
    Kind kind() const { return kind_; }
    QString device() const { return device_; }
    QString reason() const { return reason_; }  // plain words for the user, one line
    QString group() const { return group_; }    // PermissionDenied: the group owning the device, if known

private:
    Kind kind_;
    QString device_;
    QString reason_;
    QString group_;
};

// The reason for an errno met while opening device, in the user's terms (NoDevice for a missing
// device, PermissionDenied naming the group that owns it, Busy for a port held elsewhere).
SerialError DescribeOpenError(int error, const QString &device);

// The running process (other than this one) that holds a UUCP lock file on device ("LCK..ttyUSB0"
// in one of lockDirs, as terminal programs such as minicom leave them); 0 when there is none.
qint64 UucpLockHolder(const QString &device, const QStringList &lockDirs);

// The serial control the link works through: a small POSIX termios port offering just the
// operations the read and write sequences use. Port numbers follow the COM convention
// (CommPort 1 is /dev/ttyS0); a device path, when set, takes precedence over the number.
class TMSComm {
public:
    TMSComm() = default;
    ~TMSComm();
    TMSComm(const TMSComm &) = delete;
    TMSComm &operator=(const TMSComm &) = delete;

    void setCommPort(int port);
    int CommPort() const { return commPort_; }
    void setDevicePath(const QString &path);  // empty: use CommPort
    QString devicePath() const;               // the device the next open uses
    // Where UUCP lock files are looked for before opening; a port locked there is busy.
    void setLockDirs(const QStringList &dirs) { lockDirs_ = dirs; }

    // "baud,parity,data,stop", e.g. "9600,n,8,2"; throws std::invalid_argument on a bad string.
    void setSettings(const QString &settings);
    QString Settings() const { return settings_; }
    void setInputMode(int mode) { inputMode_ = mode; }
    int InputMode() const { return inputMode_; }

    bool PortOpen() const { return fd_ >= 0; }
    // true opens (throws SerialError), false closes; opening an open port or closing a closed one does nothing.
    void setPortOpen(bool open);

    int InBufferCount() const;             // bytes received and waiting
    void setInBufferCount(int zero);       // 0 discards the waiting received bytes
    int OutBufferCount() const;            // bytes queued and not yet sent
    void setOutBufferCount(int zero);      // 0 discards the bytes not yet sent
    void Output(const QByteArray &bytes);  // queues the bytes; does not wait for them to leave
    QByteArray Input();                    // removes and returns every waiting byte

    // Waits until bytes are waiting or the time is up; true when readable. Lets the transport
    // sleep instead of spinning on InBufferCount. A vanished device reports readable, and the
    // next Input() then returns nothing.
    bool waitReadable(int milliseconds) const;
    // true once the device reported a hang-up or an error (cable pulled).
    bool deviceLost() const { return lost_; }

private:
    void applyLineSettings();
    void closePort();
    void checkHangup() const;

    int commPort_ = 1;
    QString devicePath_;
    QString settings_ = QStringLiteral("9600,n,8,2");
    int baud_ = 9600;
    char parity_ = 'n';
    int dataBits_ = 8;
    int stopBits_ = 2;
    int inputMode_ = 0;
    int fd_ = -1;
    QString openedPath_;
    QStringList lockDirs_{QStringLiteral("/run/lock"), QStringLiteral("/var/lock")};
    mutable bool lost_ = false;
};
