// The virtual radio, driven through the serial control exactly as the tool drives a radio.

#include "support/RadioProcess.h"

#include "codec/SettingsCodec.h"
#include "datafile/DataFileText.h"
#include "link/Frames.h"
#include "link/MSComm.h"
#include "link/PortList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Collects bytes until at least `count` are waiting or waitMs passed, then keeps reading while
// more keep coming (within quietMs), so that a byte too many is seen too.
QByteArray Collect(TMSComm &port, int count, int waitMs = 2000, int quietMs = 20) {
    QByteArray got;
    const auto end = Clock::now() + std::chrono::milliseconds(waitMs);
    while (got.size() < count && Clock::now() < end) {
        port.waitReadable(10);
        got += port.Input();
    }
    while (got.size() >= count && port.waitReadable(quietMs)) {
        const QByteArray more = port.Input();
        if (more.isEmpty()) break;
        got += more;
    }
    return got;
}

QString Exchange(TMSComm &port, const QString &request, int expected, int waitMs = 2000) {
    port.Output(HexToBytes(request));
    return BytesToHex(Collect(port, expected, waitMs));
}

class RadioLink {
public:
    explicit RadioLink(const RadioProcess &radio) {
        port.setDevicePath(radio.device());
        port.setSettings(QStringLiteral("9600,n,8,2"));
        port.setInputMode(1);
        port.setPortOpen(true);
    }
    TMSComm port;
};

const QString kEmptyRecord = QString(32, QLatin1Char('F'));

QStringList ReadLines(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(f.readAll());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // text ends with CR LF
    return lines;
}

bool WaitForFile(const QString &path) {
    for (int i = 0; i < 500 && !QFileInfo::exists(path); ++i)
        ::usleep(10000);
    return QFileInfo::exists(path);
}

}  // namespace

TEST(VirtualRadio, FactoryRadioOfEachModel) {
    // The defaults every factory radio carries, as the window's "load defaults" encodes them.
    const char *defaults[] = {"0002FFFFFFFFFFFF", "06FFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF",
                              "FFFFFF012525FFFF", "FF0420FFFFFFFFFF", "FF4523F1300505FF"};
    const struct {
        const char *option;
        const char *ident;
    } models[] = {{"U", "000031353856524A"}, {"P", "000032353856524A"}, {"V", "000034353856524A"}};
    for (const auto &model : models) {
        SCOPED_TRACE(model.option);
        RadioProcess radio({"--model", model.option, "--no-pacing", "--turnaround", "0"});
        ASSERT_TRUE(radio.started());
        RadioLink link(radio);
        const QString ident = Exchange(link.port, IdentRequest(), kBlockFrameBytes);
        EXPECT_EQ(ident, BlockReply(0, model.ident));
        EXPECT_EQ(CheckReply(ident, kBlockFrameBytes, BlockReplyStart(0)), ReplyFault::None);
        for (int m = 1; m <= 6; ++m)
            EXPECT_EQ(Exchange(link.port, ReadBlockRequest(m), kBlockFrameBytes), BlockReply(m, defaults[m - 1]));
        for (int n : {1, 64, 128})
            EXPECT_EQ(Exchange(link.port, ReadChannelRequest(n), kChannelFrameBytes), ChannelReply(n, kEmptyRecord));
        EXPECT_EQ(radio.stop(), 0);
    }
}

TEST(VirtualRadio, StoresWritesAndSavesThem) {
    QTemporaryDir dir;
    const QString save = dir.filePath(QStringLiteral("radio.KT128"));
    const QString log = dir.filePath(QStringLiteral("requests.log"));
    const QString record = QStringLiteral("1225414400254144FFFFFFFFFFFFFFFF");
    const QString block6 = QStringLiteral("00F7FFFF705001FF");
    QStringList sent;
    {
        RadioProcess radio({"--model", "P", "--no-pacing", "--turnaround", "0", "--save", save, "--log", log});
        ASSERT_TRUE(radio.started());
        RadioLink link(radio);
        auto send = [&](const QString &request, int expected, int waitMs = 2000) {
            sent << request;
            return Exchange(link.port, request, expected, waitMs);
        };

        // A write is answered with a read reply carrying what is now stored.
        EXPECT_EQ(send(WriteChannelRequest(5, record), kChannelFrameBytes), ChannelReply(5, record));
        EXPECT_EQ(send(ReadChannelRequest(5), kChannelFrameBytes), ChannelReply(5, record));
        EXPECT_EQ(send(ReadChannelRequest(4), kChannelFrameBytes), ChannelReply(4, kEmptyRecord));
        EXPECT_EQ(send(WriteBlockRequest(6, block6), kBlockFrameBytes), BlockReply(6, block6));
        EXPECT_EQ(send(ReadBlockRequest(6), kBlockFrameBytes), BlockReply(6, block6));
        // The identification block cannot be overwritten: no answer, and it stays as it was.
        EXPECT_EQ(send(WriteBlockRequest(0, QStringLiteral("0000343538565241")), kBlockFrameBytes, 300), QString());
        EXPECT_EQ(send(IdentRequest(), kBlockFrameBytes), BlockReply(0, QStringLiteral("000032353856524A")));
        // Noise and damaged requests get no answer either, and the radio keeps listening.
        link.port.Output(QByteArray("\x00\x55", 2));
        EXPECT_EQ(send(QStringLiteral("BB0102100033"), kChannelFrameBytes, 300), QString());
        EXPECT_EQ(send(ReadChannelRequest(5), kChannelFrameBytes), ChannelReply(5, record));

        // Saving on request writes the data file without stopping the radio.
        radio.signal(SIGUSR1);
        ASSERT_TRUE(WaitForFile(save));
        const QStringList lines = ReadLines(save);
        ASSERT_EQ(lines.size(), kDataFileLines);
        EXPECT_EQ(lines[0], QStringLiteral("000032353856524A"));
        EXPECT_EQ(lines[6], block6);
        EXPECT_EQ(lines[7 + 5 - 1], record);
        EXPECT_EQ(lines[7 + 4 - 1], kEmptyRecord);
        EXPECT_EQ(send(ReadChannelRequest(5), kChannelFrameBytes), ChannelReply(5, record));

        EXPECT_EQ(send(WriteChannelRequest(128, record), kChannelFrameBytes), ChannelReply(128, record));
        link.port.setPortOpen(false);
        QFile::remove(save);
        EXPECT_EQ(radio.stop(), 0);  // and on exit
    }
    const QStringList lines = ReadLines(save);
    ASSERT_EQ(lines.size(), kDataFileLines);
    EXPECT_EQ(lines[134], record);

    // The log holds every request exactly as received, one a line, noise marked apart.
    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QStringList logged = QString::fromLatin1(logFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList requests, noise;
    for (const QString &l : logged)
        (l.startsWith(QLatin1Char('#')) ? noise : requests) << l;
    EXPECT_EQ(requests, sent);
    EXPECT_EQ(noise, QStringList{QStringLiteral("# discarded 0055")});

    // A radio started from the saved file answers with its contents.
    RadioProcess again({"--image", save, "--no-pacing"});
    ASSERT_TRUE(again.started());
    RadioLink link(again);
    EXPECT_EQ(Exchange(link.port, IdentRequest(), kBlockFrameBytes), BlockReply(0, QStringLiteral("000032353856524A")));
    EXPECT_EQ(Exchange(link.port, ReadChannelRequest(5), kChannelFrameBytes), ChannelReply(5, record));
    EXPECT_EQ(Exchange(link.port, ReadBlockRequest(6), kBlockFrameBytes), BlockReply(6, block6));
}

TEST(VirtualRadio, InjectsEachFaultAtItsRequest) {
    RadioProcess radio({"--model",     "U",
                        "--no-pacing", "--turnaround",
                        "0",  //
                        "--fault",     "no-reply@1",
                        "--fault",     "bad-checksum@2",  //
                        "--fault",     "wrong-address@3",
                        "--fault",     "wrong-command@4",  //
                        "--fault",     "extra-byte@5",
                        "--fault",     "missing-byte@6",  //
                        "--fault",     "slow:600@7",
                        "--fault",     "split:500@8",  //
                        "--fault",     "unknown-model@9",
                        "--fault",     "unknown-model@10"});
    ASSERT_TRUE(radio.started());
    RadioLink link(radio);
    TMSComm &port = link.port;
    const QString ident = BlockReply(0, QStringLiteral("000031353856524A"));
    const QString channel1 = ChannelReply(1, kEmptyRecord);

    // 1: silence.
    port.Output(HexToBytes(IdentRequest()));
    EXPECT_EQ(Collect(port, 1, 300), QByteArray());

    // 2: the frame arrives whole but its checksum is wrong.
    QString reply = Exchange(port, IdentRequest(), kBlockFrameBytes);
    EXPECT_EQ(CheckReply(reply, kBlockFrameBytes, BlockReplyStart(0)), ReplyFault::BadChecksum);
    EXPECT_EQ(reply.left(26), ident.left(26));

    // 3: a sound frame for another address.
    reply = Exchange(port, ReadChannelRequest(1), kChannelFrameBytes);
    EXPECT_EQ(CheckReply(reply, kChannelFrameBytes, ChannelReplyStart(1)), ReplyFault::WrongStart);
    EXPECT_FALSE(FrameChecksum(reply, true).isEmpty());
    EXPECT_NE(reply.mid(6, 4), ChannelAddress(1));

    // 4: a sound frame with another command.
    reply = Exchange(port, ReadBlockRequest(1), kBlockFrameBytes);
    EXPECT_EQ(CheckReply(reply, kBlockFrameBytes, BlockReplyStart(1)), ReplyFault::WrongStart);
    EXPECT_FALSE(FrameChecksum(reply, true).isEmpty());
    EXPECT_NE(reply.mid(2, 2), QStringLiteral("03"));

    // 5: one byte too many after a good frame.
    reply = Exchange(port, ReadChannelRequest(1), kChannelFrameBytes);
    EXPECT_EQ(reply.size(), 2 * (kChannelFrameBytes + 1));
    EXPECT_EQ(reply.left(44), channel1);

    // 6: one byte too few, and nothing follows.
    reply = Exchange(port, ReadChannelRequest(1), kChannelFrameBytes - 1);
    EXPECT_EQ(reply, channel1.left(42));
    EXPECT_EQ(Collect(port, 1, 300), QByteArray());

    // 7: nothing within the 250 ms a reply is waited for, the whole reply later.
    port.Output(HexToBytes(IdentRequest()));
    EXPECT_FALSE(port.waitReadable(250));
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(BytesToHex(Collect(port, kBlockFrameBytes)), ident);

    // 8: half the reply, a pause, then the rest.
    port.Output(HexToBytes(ReadBlockRequest(2)));
    const QByteArray first = Collect(port, kBlockFrameBytes / 2, 2000, 200);
    EXPECT_EQ(first.size(), kBlockFrameBytes / 2);
    EXPECT_EQ(BytesToHex(first + Collect(port, kBlockFrameBytes / 2)), BlockReply(2, "06FFFFFFFFFFFFFF"));

    // 9: the identification names no known model, in a sound frame.
    reply = Exchange(port, IdentRequest(), kBlockFrameBytes);
    EXPECT_EQ(CheckReply(reply, kBlockFrameBytes, BlockReplyStart(0)), ReplyFault::None);
    EXPECT_EQ(ReplyData(reply, kBlockFrameBytes), QStringLiteral("000033353856524A"));
    EXPECT_EQ(ModelIndexFromIdent(ReplyData(reply, kBlockFrameBytes)), -1);

    // 10: an identification fault leaves other replies alone; 11: faults are one-shot.
    EXPECT_EQ(Exchange(port, ReadChannelRequest(1), kChannelFrameBytes), channel1);
    EXPECT_EQ(Exchange(port, IdentRequest(), kBlockFrameBytes), ident);
}

TEST(VirtualRadio, PacedRepliesArriveWhole) {
    RadioProcess radio({"--model", "V", "--turnaround", "5"});
    ASSERT_TRUE(radio.started());
    RadioLink link(radio);
    EXPECT_EQ(Exchange(link.port, ReadChannelRequest(7), kChannelFrameBytes), ChannelReply(7, kEmptyRecord));
    EXPECT_EQ(Exchange(link.port, IdentRequest(), kBlockFrameBytes), BlockReply(0, QStringLiteral("000034353856524A")));
}

TEST(VirtualRadio, PublishesItsDeviceAndWithdrawsItOnExit) {
    QTemporaryDir dir;
    const QString linkPath = dir.filePath(QStringLiteral("kt610"));
    const QString runtime = dir.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    const QString registry = runtime + QStringLiteral("/xkt610-radio");
    RadioProcess radio({"--no-pacing", "--link", linkPath}, {QStringLiteral("XDG_RUNTIME_DIR=") + runtime});
    ASSERT_TRUE(radio.started());
    EXPECT_EQ(QFileInfo(linkPath).symLinkTarget(), radio.device());
    EXPECT_EQ(RunningRadioPorts(registry), QStringList{linkPath});

    // The published path reaches the radio; a second program is kept off the line.
    TMSComm port;
    port.setDevicePath(linkPath);
    port.setPortOpen(true);
    port.Output(HexToBytes(IdentRequest()));
    EXPECT_EQ(BytesToHex(Collect(port, kBlockFrameBytes)), BlockReply(0, QStringLiteral("000031353856524A")));
    TMSComm second;
    second.setDevicePath(radio.device());
    EXPECT_THROW(second.setPortOpen(true), SerialError);
    port.setPortOpen(false);

    EXPECT_EQ(radio.stop(), 0);
    EXPECT_FALSE(QFileInfo(linkPath).isSymLink());
    EXPECT_TRUE(RunningRadioPorts(registry).isEmpty());
    EXPECT_TRUE(QDir(registry).entryList(QDir::Files).isEmpty());
}

TEST(VirtualRadio, RefusesBadOptions) {
    for (const QStringList &args :
         {QStringList{"--model", "X"}, QStringList{"--fault", "sparks@1"}, QStringList{"--fault", "no-reply@0"},
          QStringList{"--image", "/nonexistent.KT128"}}) {
        RadioProcess radio(args);
        EXPECT_FALSE(radio.started()) << args.join(' ').toStdString();
        EXPECT_EQ(radio.stop(), 2) << args.join(' ').toStdString();
    }
}
