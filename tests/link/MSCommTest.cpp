/*
 * Exercises TMSComm against a pseudo-terminal whose master end the test drives. It checks line
 * settings, byte-exact transfer both ways, flushing, calls on a closed port, refusal of a port
 * held by this or another process, how open errors are classified, loss of the far end, COM-number
 * naming and UUCP lock files. The fixture builds a fresh pty pair for each test and configures the
 * port but leaves it closed, so each test opens it itself. Received bytes reach the slave a moment
 * after the master writes them, so tests read counts through WaitForCount rather than at once.
 */
#include "link/MSComm.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <stdlib.h>

namespace {

// A pseudo-terminal pair: the port under test opens the slave, the test plays the far end on
// the master.
class PtyPair {
public:
    // If any of the three pseudo-terminal calls fails, the constructor returns early with
    // observer_ still -1, so ok() reports failure; a master that was already opened is still
    // closed by the destructor.
    PtyPair() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        slavePath_ = QString::fromLocal8Bit(::ptsname(master_));
        // Keep a handle on the slave so its settings can be read after the port closes.
        observer_ = ::open(slavePath_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~PtyPair() {
        closeMaster();
        if (observer_ >= 0) ::close(observer_);
    }
    // Both descriptors are needed: the master to play the far end, the observer to read the
    // slave's termios.
    bool ok() const { return master_ >= 0 && observer_ >= 0; }
    QString slavePath() const { return slavePath_; }
    int observer() const { return observer_; }

    // A failed ASSERT inside a void helper ends only this helper, not the calling test; the whole
    // buffer is expected to go out in a single write.
    void send(const QByteArray &bytes) {
        ASSERT_EQ(::write(master_, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    // Reads until count bytes came or a second passed.
    QByteArray receive(int count) {
        QByteArray got;
        // May return fewer than count bytes when a poll times out or a read ends, and more than
        // count if more was already queued, since each read takes up to 256 bytes.
        while (got.size() < count) {
            // Each poll restarts its 1000 ms timeout, so the second is counted from the last
            // arrival, not from the call.
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, int(n));
        }
        return got;
    }
    void closeMaster() {
        // Setting -1 after closing makes repeated calls and the destructor skip the close.
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int observer_ = -1;
    QString slavePath_;
};

// Bytes written to the master reach the slave's queue a moment later; wait for them.
int WaitForCount(const TMSComm &port, int count) {
    // At most 200 waits of 10 ms, about two seconds, ending early once count bytes are queued; the
    // caller checks the returned count, so a short result fails the test instead of hanging it.
    for (int i = 0; i < 200 && port.InBufferCount() < count; ++i)
        port.waitReadable(10);
    return port.InBufferCount();
}

// Each test gets its own pty pair and a port pointed at its slave, set to 9600 baud, no parity, 8
// data bits, 2 stop bits and input mode 1, and left closed.
class MSCommTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed pty pair stops the test before any port call.
        ASSERT_TRUE(pty.ok());
        port.setDevicePath(pty.slavePath());
        port.setSettings(QStringLiteral("9600,n,8,2"));
        port.setInputMode(1);
    }
    PtyPair pty;
    TMSComm port;
};

}  // namespace

TEST_F(MSCommTest, OpenAppliesLineSettingsAndCloses) {
    EXPECT_FALSE(port.PortOpen());
    // Opening an open port and closing a closed one are both accepted without throwing.
    port.setPortOpen(true);
    ASSERT_TRUE(port.PortOpen());
    port.setPortOpen(true);  // opening an open port changes nothing
    EXPECT_TRUE(port.PortOpen());

    // Read through the observer: the test expects a raw line at 9600 baud both ways, 8 data bits,
    // no parity, two stop bits (CSTOPB set), no hardware or software flow control, no CR
    // translation or bit stripping on input, no output processing, and no canonical mode, echo or
    // signal characters.
    termios t{};
    ASSERT_EQ(::tcgetattr(pty.observer(), &t), 0);
    EXPECT_EQ(::cfgetispeed(&t), B9600);
    EXPECT_EQ(::cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & PARENB, tcflag_t(0));
    EXPECT_NE(t.c_cflag & CSTOPB, tcflag_t(0));
    EXPECT_EQ(t.c_cflag & CRTSCTS, tcflag_t(0));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), tcflag_t(0));
    EXPECT_EQ(t.c_oflag & OPOST, tcflag_t(0));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));

    // Settings changed while open take effect at once. (A pseudo-terminal keeps 8 data bits
    // without parity whatever is asked, so speed and stop bits show the change.)
    port.setSettings(QStringLiteral("4800,n,8,1"));
    // After 4800,n,8,1 the speed drops and CSTOPB clears without the port being reopened.
    ASSERT_EQ(::tcgetattr(pty.observer(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), B4800);
    EXPECT_EQ(t.c_cflag & CSTOPB, tcflag_t(0));

    port.setPortOpen(false);
    EXPECT_FALSE(port.PortOpen());
    port.setPortOpen(false);
    EXPECT_FALSE(port.PortOpen());
}

TEST(MSCommSettings, RejectsMalformedSettings) {
    TMSComm port;
    // Each string breaks one field: three fields instead of four, an unsupported rate, parity x,
    // nine data bits, three stop bits, a non-numeric rate; the failing text is printed with any
    // miss.
    for (const char *bad : {"9600,n,8", "9601,n,8,2", "9600,x,8,2", "9600,n,9,2", "9600,n,8,3", "fast,n,8,2"})
        EXPECT_THROW(port.setSettings(QString::fromLatin1(bad)), std::invalid_argument) << bad;
    // Rejected strings leave the stored settings at the default, 9600,n,8,2.
    EXPECT_EQ(port.Settings(), QStringLiteral("9600,n,8,2"));
    // An upper-case parity letter is accepted.
    EXPECT_NO_THROW(port.setSettings(QStringLiteral("19200,O,8,1")));
}

TEST_F(MSCommTest, ExactBytesBothWaysAndCounts) {
    port.setPortOpen(true);
    const QByteArray request("\xBB\x03\x02\x00\x00\x40", 6);
    // Output sends the six bytes as given; comparing the whole receive result means no extra byte
    // may follow them.
    port.Output(request);
    EXPECT_EQ(pty.receive(6), request);

    QByteArray reply;
    for (int i = 0; i < 256; ++i)
        reply.append(char(i));  // every byte value passes untouched
    // Nothing is queued before the far end sends; afterwards Input returns all 256 bytes in order
    // and empties the queue, so a second Input returns an empty array.
    EXPECT_EQ(port.InBufferCount(), 0);
    pty.send(reply);
    EXPECT_EQ(WaitForCount(port, 256), 256);
    EXPECT_EQ(port.Input(), reply);
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(port.Input(), QByteArray());
}

TEST_F(MSCommTest, WritingZeroFlushesWaitingInput) {
    port.setPortOpen(true);
    pty.send(QByteArray(10, '\x55'));
    ASSERT_EQ(WaitForCount(port, 10), 10);
    // Setting the input count to 0 discards what was queued instead of reading it, and setting the
    // output count to 0 leaves no output pending.
    port.setInBufferCount(0);
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(port.Input(), QByteArray());
    port.setOutBufferCount(0);
    EXPECT_EQ(port.OutBufferCount(), 0);
    // The line still works after the flush.
    pty.send(QByteArray("\x01\x02", 2));
    ASSERT_EQ(WaitForCount(port, 2), 2);
    EXPECT_EQ(port.Input(), QByteArray("\x01\x02", 2));
}

TEST_F(MSCommTest, ClosedPortIsHarmless) {
    // Each call here runs on a port that was never opened; none may throw, since an escaping
    // exception fails the test.
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(port.Input(), QByteArray());
    EXPECT_FALSE(port.waitReadable(0));
    port.Output(QByteArray("x"));
    port.setInBufferCount(0);
    port.setPortOpen(true);
    EXPECT_EQ(port.InBufferCount(), 0);  // nothing was queued while closed
}

TEST_F(MSCommTest, SecondOpenIsRefusedAsBusy) {
    port.setPortOpen(true);
    // A second TMSComm in the same process must fail with Busy and stay closed while the first
    // holds the port.
    TMSComm other;
    other.setDevicePath(pty.slavePath());
    try {
        other.setPortOpen(true);
        FAIL() << "a held port opened twice";
    } catch (const SerialError &e) {
        EXPECT_EQ(e.kind(), SerialError::Kind::Busy);
        EXPECT_TRUE(e.reason().contains(QStringLiteral("in use by another program"))) << e.reason().toStdString();
    }
    EXPECT_FALSE(other.PortOpen());

    // Another process is refused too.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The forked child reports through its exit code, 0 if it opened the port, 1 if refused as
    // Busy, 2 for any other SerialError kind, and ends with _exit so no atexit handlers or
    // test-framework teardown inherited from the parent run in it.
    if (child == 0) {
        int code = 3;
        try {
            TMSComm inChild;
            inChild.setDevicePath(pty.slavePath());
            inChild.setPortOpen(true);
            code = 0;
        } catch (const SerialError &e) {
            code = e.kind() == SerialError::Kind::Busy ? 1 : 2;
        }
        ::_exit(code);
    }
    int status = 0;
    // The child is reaped and must have exited normally, so a crash is not mistaken for a status.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);

    // Once released the port opens again.
    port.setPortOpen(false);
    // Once the first port closes, the object refused earlier opens, so the refusal left no state
    // behind in it.
    EXPECT_NO_THROW(other.setPortOpen(true));
    EXPECT_TRUE(other.PortOpen());
}

TEST(MSCommErrors, MissingDeviceIsNoDevice) {
    TMSComm port;
    // The path names no file, so opening fails with NoDevice, the error carries the path as given,
    // and the port stays closed.
    port.setDevicePath(QStringLiteral("/dev/xkt-no-such-port"));
    try {
        port.setPortOpen(true);
        FAIL() << "opened a missing device";
    } catch (const SerialError &e) {
        EXPECT_EQ(e.kind(), SerialError::Kind::NoDevice);
        EXPECT_EQ(e.device(), QStringLiteral("/dev/xkt-no-such-port"));
        EXPECT_TRUE(e.reason().contains(QStringLiteral("no such device")));
    }
    EXPECT_FALSE(port.PortOpen());
}

TEST(MSCommErrors, NonTerminalIsRefused) {
    QTemporaryDir dir;
    // A regular file in a temporary directory can be opened but is not a terminal, which the port
    // reports as Other.
    const QString file = dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    TMSComm port;
    port.setDevicePath(file);
    try {
        port.setPortOpen(true);
        FAIL() << "opened a plain file";
    } catch (const SerialError &e) {
        EXPECT_EQ(e.kind(), SerialError::Kind::Other);
        EXPECT_TRUE(e.reason().contains(QStringLiteral("not a serial port")));
    }
    EXPECT_FALSE(port.PortOpen());
    // The refused open left no lock behind: a later attempt meets the same reason, not "busy".
    EXPECT_THROW(port.setPortOpen(true), SerialError);
}

TEST(MSCommErrors, PermissionDeniedNamesTheOwningGroup) {
    // Running as root hides a real EACCES, so the wording is checked on the errno directly.
    const SerialError e = DescribeOpenError(EACCES, QStringLiteral("/dev/null"));
    EXPECT_EQ(e.kind(), SerialError::Kind::PermissionDenied);
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(e.reason().contains(QStringLiteral("permission denied")));
    // The reason quotes the name of the group owning the device file, looked up from its gid.
    const group *g = ::getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(e.reason().contains(QStringLiteral("\"%1\"").arg(QString::fromLocal8Bit(g->gr_name))))
        << e.reason().toStdString();
    // Other errno values map to kinds as well: EBUSY to Busy, ENXIO and EIO to NoDevice, and
    // EINVAL to Other.
    EXPECT_EQ(DescribeOpenError(EBUSY, QStringLiteral("/dev/ttyS0")).kind(), SerialError::Kind::Busy);
    EXPECT_EQ(DescribeOpenError(ENXIO, QStringLiteral("/dev/ttyS0")).kind(), SerialError::Kind::NoDevice);
    EXPECT_EQ(DescribeOpenError(EIO, QStringLiteral("/dev/ttyS0")).kind(), SerialError::Kind::NoDevice);
    EXPECT_EQ(DescribeOpenError(EINVAL, QStringLiteral("/dev/ttyS0")).kind(), SerialError::Kind::Other);
}

TEST_F(MSCommTest, VanishedPeerSetsDeviceLost) {
    port.setPortOpen(true);
    EXPECT_FALSE(port.deviceLost());
    // With the far end still open, a 20 ms wait with nothing sent returns false and does not mark
    // the device lost.
    EXPECT_FALSE(port.waitReadable(20));
    EXPECT_FALSE(port.deviceLost());
    // Closing the master hangs up the slave.
    pty.closeMaster();
    EXPECT_TRUE(port.waitReadable(1000));  // a hang-up wakes the waiter
    EXPECT_TRUE(port.deviceLost());
    EXPECT_EQ(port.Input(), QByteArray());
    port.setPortOpen(false);
}

TEST_F(MSCommTest, VanishedPeerSeenByPolledCount) {
    port.setPortOpen(true);
    pty.closeMaster();
    // The loss is also noticed when only the count is polled, without calling waitReadable.
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_TRUE(port.deviceLost());
}

TEST(MSCommPorts, ComNumberSelectsTtyS) {
    TMSComm port;
    // COM numbers count from 1, so COM3 maps to /dev/ttyS2; an explicit path overrides the number
    // and an empty path falls back to it.
    port.setCommPort(3);
    EXPECT_EQ(port.devicePath(), QStringLiteral("/dev/ttyS2"));
    port.setDevicePath(QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(port.devicePath(), QStringLiteral("/dev/ttyUSB0"));
    port.setDevicePath(QString());
    EXPECT_EQ(port.devicePath(), QStringLiteral("/dev/ttyS2"));
}

TEST(MSCommLocks, AUucpLockOfARunningProgramMakesThePortBusy) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir locks;
    // Lock files are named LCK.. followed by the device's base name, kept in a private directory
    // so no system lock is touched.
    const QString lockFile = locks.filePath(QStringLiteral("LCK..") + QFileInfo(pty.slavePath()).fileName());
    // A child that exits at once and is reaped leaves a pid with no running process behind it, for
    // the stale-lock case.
    const pid_t finished = [] {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }();
    // The test's parent is running and is not this process, so its pid stands for another program
    // holding the lock.
    const int parent = int(::getppid());
    // Each case pairs lock file content with the pid UucpLockHolder must return, 0 meaning nothing
    // blocks the open; the 4-byte binary form is the int in native byte order, and a lock naming
    // this process itself yields 0.
    const struct {
        QByteArray content;  // of the lock file; null: no file
        qint64 holder;
    } cases[] = {
        {QByteArray(), 0},
        {QByteArray::number(parent).rightJustified(10, ' ') + '\n', parent},  // the usual text form
        {QByteArray(reinterpret_cast<const char *>(&parent), 4), parent},     // the old binary form
        {QByteArray::number(finished) + '\n', 0},                             // left by a program that ended
        {QByteArray::number(::getpid()) + '\n', 0},                           // our own
        {"not a pid\n", 0},
    };
    for (const auto &c : cases) {
        // Removing first clears whatever the previous case wrote or its port left.
        QFile::remove(lockFile);
        if (!c.content.isNull()) {
            QFile f(lockFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        EXPECT_EQ(UucpLockHolder(pty.slavePath(), {locks.path()}), c.holder) << c.content.toStdString();
        TMSComm port;
        port.setDevicePath(pty.slavePath());
        port.setLockDirs({locks.path()});
        // A fresh port per case, using the same lock directory, must open when the holder is 0 and
        // otherwise throw Busy.
        if (c.holder == 0) {
            EXPECT_NO_THROW(port.setPortOpen(true));
            continue;
        }
        try {
            port.setPortOpen(true);
            ADD_FAILURE() << "a port locked by a running program was opened";
        } catch (const SerialError &e) {
            EXPECT_EQ(e.kind(), SerialError::Kind::Busy);
        }
    }
}
