// The transport on a pseudo-terminal: the test holds the master side and plays the radio.
#include "link/Frames.h"
#include "link/MSComm.h"
#include "link/PortName.h"
#include "link/Transfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

class PtyLink : public ::testing::Test {
protected:
    int master = -1;
    int slave = -1;
    TMSComm comm;
    LinkPort port{comm};

    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        termios t{};
        tcgetattr(master, &t);
        cfmakeraw(&t);
        tcsetattr(master, TCSANOW, &t);
        comm.setDevicePath(QString::fromLocal8Bit(name));
        comm.setSettings(QStringLiteral("9600,n,8,2"));
        comm.setInputMode(1);
        port.open();
        ASSERT_TRUE(comm.PortOpen());
    }
    void TearDown() override {
        if (comm.PortOpen()) comm.setPortOpen(false);
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }

    void radioSends(const QByteArray &bytes) {
        ASSERT_EQ(::write(master, bytes.constData(), bytes.size()), bytes.size());
        // Let the bytes cross the pty before the tool looks.
        for (int i = 0; i < 100 && comm.InBufferCount() < bytes.size(); ++i) usleep(1000);
    }
    QByteArray radioReceives(int count, int timeoutMs = 500) {
        QByteArray got;
        while (got.size() < count) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) break;
            char buf[64];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, int(n));
        }
        return got;
    }
};

const QByteArray kIdentReply = HexToBytes(BlockReply(0, QStringLiteral("FFFF31353856524A")));

TEST_F(PtyLink, SendFrameWritesTheFrameBytes) {
    port.SendFrame(QStringLiteral("BB0302000040"));
    EXPECT_EQ(radioReceives(6), QByteArray::fromHex("BB0302000040"));
    EXPECT_EQ(radioReceives(1, 50), QByteArray()) << "nothing beyond the frame";
}

TEST_F(PtyLink, ReplyOfExactlyTheExpectedLengthIsReturned) {
    radioSends(kIdentReply);
    int pumps = 0;
    const QString reply = port.ReceiveReply(14, [&] { ++pumps; });
    EXPECT_EQ(reply, BytesToHex(kIdentReply));
    EXPECT_EQ(reply.size(), 28);
    EXPECT_EQ(pumps, 1) << "one message-pump pass per wait";
}

TEST_F(PtyLink, PartialReplyTimesOutAndIsDiscarded) {
    radioSends(kIdentReply.left(10));
    EXPECT_EQ(port.ReceiveReply(14), QString());
    // The 10 bytes are gone: the rest of the frame alone does not make a reply.
    radioSends(kIdentReply.mid(10));
    EXPECT_EQ(comm.InBufferCount(), 4);
    EXPECT_EQ(port.ReceiveReply(14), QString());
    EXPECT_EQ(comm.InBufferCount(), 0);
}

TEST_F(PtyLink, ReplyLongerThanExpectedIsReturnedWhole) {
    const QByteArray longer = kIdentReply + QByteArray::fromHex("0102");
    radioSends(longer);
    const QString reply = port.ReceiveReply(14);
    EXPECT_EQ(reply, BytesToHex(longer));
    EXPECT_EQ(reply.size(), 32);
    EXPECT_EQ(CheckReply(reply, 14, BlockReplyStart(0)), ReplyFault::WrongLength);
}

TEST_F(PtyLink, ReplyArrivingDuringTheWaitIsTaken) {
    // The first half is there at once, the rest comes while the tool waits.
    radioSends(kIdentReply.left(5));
    const QString reply = port.ReceiveReply(14, [&] {
        ASSERT_EQ(::write(master, kIdentReply.constData() + 5, 9), 9);
    });
    EXPECT_EQ(reply, BytesToHex(kIdentReply));
}

TEST_F(PtyLink, ExchangeSendsOnceAndWaitsFiveTimes) {
    int waits = 0;
    EXPECT_EQ(port.Exchange(IdentRequest(), 14, [&] { ++waits; }), QString());
    EXPECT_EQ(waits, LinkPort::ReceiveAttempts);
    EXPECT_EQ(radioReceives(7, 50), HexToBytes(IdentRequest())) << "the request goes out once only";
}

// The radio's side of an exchange, scripted by wait: the bytes it has sent by the start of each
// of the five waits (the pump marks that start).
struct PiecesCase {
    const char *name;
    int firstWait, firstBytes;  // the first piece: that many bytes, at the start of that wait
    int secondWait;             // the rest, at the start of that wait
};

TEST_F(PtyLink, ExchangeKeepsAReplyThatComesLateOrInPiecesWithinItsFiveWaits) {
    const PiecesCase cases[] = {
        {"whole in wait 3", 3, 14, 3},
        {"across the end of wait 1", 1, 6, 2},
        {"begun in wait 2, ended in the last", 2, 9, 5},
    };
    for (const PiecesCase &c : cases) {
        SCOPED_TRACE(c.name);
        int wait = 0;
        const QString reply = port.Exchange(IdentRequest(), 14, [&] {
            ++wait;
            if (wait == c.firstWait) radioSends(kIdentReply.left(c.firstBytes));
            if (wait == c.secondWait) radioSends(kIdentReply.mid(c.firstBytes));
        });
        EXPECT_EQ(reply, BytesToHex(kIdentReply));
        EXPECT_EQ(wait, c.secondWait) << "the reply ends the waiting";
        EXPECT_EQ(radioReceives(7, 50), HexToBytes(IdentRequest())) << "the request goes out once only";
    }
}

TEST_F(PtyLink, PartialReplyIsDroppedOnlyWhenTheLastWaitEnds) {
    int wait = 0;
    EXPECT_EQ(port.Exchange(IdentRequest(), 14,
                            [&] {
                                if (++wait == 1) radioSends(kIdentReply.left(13));
                            }),
              QString());
    EXPECT_EQ(wait, LinkPort::ReceiveAttempts);
    EXPECT_EQ(comm.InBufferCount(), 0) << "giving up empties the buffers";
    // The missing byte coming late does not complete anything for the next exchange.
    radioSends(kIdentReply.right(1));
    EXPECT_EQ(port.ReceiveReply(14), QString());
}

TEST_F(PtyLink, BytesFollowingTheReplyAtLineSpeedMakeItTooLong) {
    // The radio sends one byte too many: the expected count is reached one byte time before the
    // reply ends. The reply is judged too long, and nothing of it is left for the next exchange.
    // The 14 bytes are waiting when the wait starts looking; the extra byte follows a fraction
    // of a byte time later. The radio side spins rather than sleeps, so that its own wake-up on
    // a busy machine does not stretch that gap.
    const QByteArray longer = kIdentReply + QByteArray(1, '\0');
    std::thread radio;
    const QString reply = port.Exchange(IdentRequest(), 14, [&] {
        if (radio.joinable()) return;
        radioSends(longer.left(14));
        radio = std::thread([&] {
            const auto at = std::chrono::steady_clock::now() + std::chrono::microseconds(300);
            while (std::chrono::steady_clock::now() < at) {
            }
            ASSERT_EQ(::write(master, longer.constData() + 14, 1), 1);
        });
    });
    radio.join();
    EXPECT_EQ(reply, BytesToHex(longer));
    EXPECT_EQ(CheckReply(reply, 14, BlockReplyStart(0)), ReplyFault::WrongLength);
    EXPECT_EQ(comm.InBufferCount(), 0);
}

TEST_F(PtyLink, OpeningAnOpenPortKeepsWaitingBytes) {
    radioSends(QByteArray::fromHex("BB01"));
    port.open();
    EXPECT_EQ(comm.InBufferCount(), 2);
}

TEST_F(PtyLink, VanishedDeviceEndsTheWaitAtOnce) {
    ::close(master);
    master = -1;
    ::close(slave);
    slave = -1;
    const QString reply = port.Exchange(IdentRequest(), 14);
    EXPECT_EQ(reply, QString());
    EXPECT_TRUE(comm.deviceLost());
}

TEST(PortNames, ComNamesInAnyCaseSelectTheirPort) {
    const struct {
        const char *name;
        bool com;
        int number;
        const char *device;
    } cases[] = {
        {"COM1", true, 1, "/dev/ttyS0"},
        {"com4", true, 4, "/dev/ttyS3"},
        {"Com12", true, 12, "/dev/ttyS11"},
        {"COM123", true, 12, "/dev/ttyS11"},
        {"COM", false, 0, "COM"},
        {"comx", false, 0, "comx"},
        {"/dev/ttyUSB0", false, 0, "/dev/ttyUSB0"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(IsComPortName(name), c.com) << c.name;
        if (c.com) {
            EXPECT_EQ(ComPortNumber(name), c.number) << c.name;
        }
        EXPECT_EQ(PortDevicePath(name), QString::fromLatin1(c.device)) << c.name;
    }
}

TEST(PortChoices, ComOneFirstThenTheSystemsPortsOnce) {
    EXPECT_EQ(PortChoices({}), QStringList{QStringLiteral("COM1")});
    EXPECT_EQ(PortChoices({QStringLiteral("COM3"), QStringLiteral("com5"), QStringLiteral("com1"),
                           QStringLiteral("/dev/ttyUSB0"), QStringLiteral("COM3")}),
              (QStringList{QStringLiteral("COM1"), QStringLiteral("COM3"), QStringLiteral("COM5"),
                           QStringLiteral("/dev/ttyUSB0")}));
}

}  // namespace
