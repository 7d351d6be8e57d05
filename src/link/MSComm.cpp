/*
 * Drives a serial device through termios and turns failures to open it into SerialError messages
 * for the user. Opening follows a fixed order: UUCP lock files, a non-blocking open, an exclusive
 * flock, a terminal check, the line settings, then the kernel's exclusive mode. A failure at any
 * step closes what was opened and throws. After that, reads and writes never wait long, and a
 * hang-up or I/O error they meet sets lost_, which stays set until the next open.
 */
#include "link/MSComm.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// How long Output lets a full transmit queue drain before giving up on the rest of a frame.
constexpr int kOutputStallMs = 500;

// Maps a baud rate to its termios constant. Any other number, such as 14400, gives B0, which
// setSettings rejects.
speed_t BaudConstant(int baud) {
    switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

// Gives the name of the group owning the device node, or the group's number when the group
// database has no entry for it. It is empty when stat fails, and the hint then names no group.
QString GroupOf(const QString &device) {
    struct stat st {};
    if (::stat(device.toLocal8Bit().constData(), &st) != 0) return {};
    if (const group *g = ::getgrgid(st.st_gid)) return QString::fromLocal8Bit(g->gr_name);
    return QString::number(st.st_gid);
}

// Repeats the ioctl while a signal interrupts it, so EINTR never reaches the caller as a failure.
int RetryIoctl(int fd, unsigned long request, int *value) {
    int rc;
    do
        rc = ::ioctl(fd, request, value);
    while (rc < 0 && errno == EINTR);
    return rc;
}

}  // namespace

SerialError::SerialError(Kind kind, const QString &device, const QString &reason, const QString &group)
    : std::runtime_error(reason.toStdString()), kind_(kind), device_(device), reason_(reason), group_(group) {}

SerialError DescribeOpenError(int error, const QString &device) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO:  // a ttyS node without a UART behind it
        return SerialError(SerialError::Kind::NoDevice, device,
                           QStringLiteral("%1: no such device (is the cable plugged in?)").arg(device));
    case EACCES:
    case EPERM: {
        const QString group = GroupOf(device);
        const QString hint = group.isEmpty() ? QStringLiteral("your user must belong to the group that owns the device")
                                             : QStringLiteral("your user must belong to the group \"%1\" that owns it"
                                                              " (then log in again)")
                                                   .arg(group);
        return SerialError(SerialError::Kind::PermissionDenied, device,
                           QStringLiteral("%1: permission denied; %2").arg(device, hint), group);
    }
    case EBUSY:
    case EWOULDBLOCK:
        return SerialError(SerialError::Kind::Busy, device,
                           QStringLiteral("%1: the port is in use by another program").arg(device));
    default:
        return SerialError(SerialError::Kind::Other, device,
                           QStringLiteral("%1: %2").arg(device, QString::fromLocal8Bit(std::strerror(error))));
    }
}

qint64 UucpLockHolder(const QString &device, const QStringList &lockDirs) {
    // Lock files are named after the real device, so a symlink is resolved first: a link to
    // ttyUSB0 is checked as LCK..ttyUSB0. canonicalFilePath is empty for a path that does not
    // exist, and the code then falls back to the name as given.
    QString resolved = QFileInfo(device).canonicalFilePath();
    if (resolved.isEmpty()) resolved = device;
    const QString name = QStringLiteral("LCK..") + QFileInfo(resolved).fileName();
    for (const QString &dir : lockDirs) {
        QFile lock(dir + QLatin1Char('/') + name);
        if (!lock.open(QIODevice::ReadOnly)) continue;
        const QByteArray content = lock.read(64);
        bool ok = false;
        qint64 pid = 0;
        // Four bytes holding a NUL are the old binary form even when the others look like
        // digits (pid 13369 is "94\0\0"); text is read as text.
        const bool binaryForm = content.size() == 4 && content.contains('\0');
        if (!binaryForm) pid = content.trimmed().toLongLong(&ok);
        if (!ok && content.size() == 4) {
            // The old binary form: the process id as a native int.
            int binary = 0;
            std::memcpy(&binary, content.constData(), sizeof binary);
            pid = binary;
            ok = true;
        }
        // A lock left by a process that has gone, or our own, holds nothing.
        if (!ok || pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 only tests whether the process exists. Success or EPERM (alive, but owned by
        // another user) means the lock is held. Any other error marks the lock as stale, and the
        // next directory is tried.
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM) return pid;
    }
    return 0;
}

TMSComm::~TMSComm() { closePort(); }

void TMSComm::setCommPort(int port) { commPort_ = port; }

void TMSComm::setDevicePath(const QString &path) { devicePath_ = path; }

// A path that has been set wins. Otherwise the COM numbering applies: port 1 is /dev/ttyS0 and
// port 3 is /dev/ttyS2.
QString TMSComm::devicePath() const {
    if (!devicePath_.isEmpty()) return devicePath_;
    return QStringLiteral("/dev/ttyS%1").arg(commPort_ - 1);
}

// Every part is checked before any member changes, so a throw leaves the previous settings in
// force. "9600,N,8,2" is accepted because parity is lower-cased.
void TMSComm::setSettings(const QString &settings) {
    const QStringList parts = settings.trimmed().split(QLatin1Char(','));
    if (parts.size() != 4) throw std::invalid_argument("serial settings must read baud,parity,data,stop");
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || BaudConstant(baud) == B0) throw std::invalid_argument("unsupported baud rate");
    const QString parity = parts[1].trimmed().toLower();
    // The size check rejects "ne", which contains() alone would accept.
    if (parity.size() != 1 || !QStringLiteral("neoms").contains(parity))
        throw std::invalid_argument("parity must be one of n, e, o, m, s");
    const int data = parts[2].trimmed().toInt(&ok);
    if (!ok || data < 5 || data > 8) throw std::invalid_argument("data bits must be 5 to 8");
    const int stop = parts[3].trimmed().toInt(&ok);
    if (!ok || (stop != 1 && stop != 2)) throw std::invalid_argument("stop bits must be 1 or 2");
    settings_ = settings;
    baud_ = baud;
    parity_ = parity[0].toLatin1();
    dataBits_ = data;
    stopBits_ = stop;
    // An open port takes the new settings at once, so this call can also throw SerialError from
    // applyLineSettings.
    if (fd_ >= 0) applyLineSettings();
}

void TMSComm::applyLineSettings() {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) throw DescribeOpenError(errno, openedPath_);
    ::cfmakeraw(&t);
    // Every size, parity, stop and hardware flow bit is cleared first, so nothing from earlier
    // settings survives. CLOCAL ignores the modem control lines and CREAD turns the receiver on.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR);
    t.c_cflag |= CREAD | CLOCAL;
    switch (dataBits_) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    switch (parity_) {
    case 'e': t.c_cflag |= PARENB; break;
    case 'o': t.c_cflag |= PARENB | PARODD; break;
    case 'm': t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 's': t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (stopBits_ == 2) t.c_cflag |= CSTOPB;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    // VMIN and VTIME of 0 make read return at once with whatever has arrived, which matches the
    // non-blocking open.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, BaudConstant(baud_));
    ::cfsetospeed(&t, BaudConstant(baud_));
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) throw DescribeOpenError(errno, openedPath_);
}

void TMSComm::setPortOpen(bool open) {
    if (!open) {
        closePort();
        return;
    }
    // If the port is already open, nothing happens, even when the device path has changed since.
    if (fd_ >= 0) return;
    const QString path = devicePath();
    // Terminal programs that lock the UUCP way set neither the exclusive mode nor flock.
    if (UucpLockHolder(path, lockDirs_) > 0) throw DescribeOpenError(EBUSY, path);
    const QByteArray native = path.toLocal8Bit();
    // O_NOCTTY keeps the port from becoming the controlling terminal. O_NONBLOCK stops open from
    // waiting on the line and makes later reads and writes return at once. An open interrupted by
    // a signal is retried.
    int fd;
    do
        fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) throw DescribeOpenError(errno, path);
    // Another program holding the port must make the open fail, not share the line: the kernel's
    // exclusive mode stops later opens, the lock catches programs (and root) that ignore it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        throw DescribeOpenError(error == EWOULDBLOCK ? EBUSY : error, path);
    }
    if (!::isatty(fd)) {
        ::close(fd);
        throw SerialError(SerialError::Kind::Other, path, QStringLiteral("%1: not a serial port").arg(path));
    }
    // fd_ and openedPath_ are set before applyLineSettings because it works on fd_ and puts
    // openedPath_ into its errors. On failure, closePort resets both before the exception passes
    // on.
    fd_ = fd;
    openedPath_ = path;
    lost_ = false;
    try {
        applyLineSettings();
    } catch (...) {
        closePort();
        throw;
    }
    ::ioctl(fd_, TIOCEXCL);
}

// Drops the exclusive mode and the lock before closing. lost_ is left as it was until the next
// open.
void TMSComm::closePort() {
    if (fd_ < 0) return;
    ::ioctl(fd_, TIOCNXCL);
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    openedPath_.clear();
}

void TMSComm::checkHangup() const {
    if (fd_ < 0 || lost_) return;
    pollfd p{fd_, POLLIN, 0};
    // With a zero timeout, poll only reports the present state. The device is marked lost on a
    // hang-up, an error or an invalid descriptor.
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) lost_ = true;
}

int TMSComm::InBufferCount() const {
    if (fd_ < 0) return 0;
    int count = 0;
    if (RetryIoctl(fd_, FIONREAD, &count) != 0) {
        lost_ = true;
        return 0;
    }
    // A pulled cable can show as zero waiting bytes, so an empty count is the moment to look for a
    // hang-up.
    if (count == 0) checkHangup();
    return count;
}

void TMSComm::setInBufferCount(int zero) {
    if (fd_ >= 0 && zero == 0) ::tcflush(fd_, TCIFLUSH);
}

int TMSComm::OutBufferCount() const {
    if (fd_ < 0) return 0;
    int count = 0;
    // A failed query reads as 0 and does not mark the device lost.
    if (RetryIoctl(fd_, TIOCOUTQ, &count) != 0) return 0;
    return count;
}

void TMSComm::setOutBufferCount(int zero) {
    if (fd_ >= 0 && zero == 0) ::tcflush(fd_, TCOFLUSH);
}

void TMSComm::Output(const QByteArray &bytes) {
    if (fd_ < 0) return;
    int done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // The driver's queue is full: give it a moment to drain, then drop what does not fit,
            // as a full transmit buffer would.
            pollfd p{fd_, POLLOUT, 0};
            // Each full queue waits up to kOutputStallMs. If the queue drains, the loop goes on;
            // otherwise the unwritten rest of the frame is dropped.
            const int rc = ::poll(&p, 1, kOutputStallMs);
            if (rc > 0 && (p.revents & POLLOUT)) continue;
            if (rc > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) lost_ = true;
            return;
        }
        lost_ = true;  // EIO and friends: the device is gone
        return;
    }
}

QByteArray TMSComm::Input() {
    QByteArray result;
    if (fd_ < 0) return result;
    char buffer[512];
    for (;;) {
        // Reads in 512-byte chunks until read reports EAGAIN (nothing more) or returns 0. Only
        // other errors mark the device lost.
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            result.append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) lost_ = true;
        break;
    }
    return result;
}

bool TMSComm::waitReadable(int milliseconds) const {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    // A signal restarts the poll with the full timeout, so the total wait can be longer than
    // milliseconds.
    int rc;
    do
        rc = ::poll(&p, 1, milliseconds);
    while (rc < 0 && errno == EINTR);
    if (rc <= 0) return false;
    // A hang-up still counts as readable, so a caller waiting here wakes up and can check
    // deviceLost.
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) lost_ = true;
    return true;
}
