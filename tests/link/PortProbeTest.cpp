// Looking for the radio: the virtual radio is found, ports without it say why, nothing but
// the identification request is ever sent.

#include "support/FakePty.h"
#include "support/RadioProcess.h"

#include "link/Frames.h"
#include "link/MSComm.h"
#include "link/PortHelp.h"
#include "link/PortProbe.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(PortProbe, EachPortReportsItsOwnOutcome) {
    // The radio process plays the virtual radio and logs each request it gets; each FakePty plays
    // a port with its own behaviour, and holder keeps one port open as another program would.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("radio.log"));
    RadioProcess radio({QStringLiteral("--model"), QStringLiteral("V"), QStringLiteral("--log"), log});
    ASSERT_TRUE(radio.started());
    FakePty silent;
    FakePty garbage("Hello from a GPS receiver\r\n");     // longer than a reply
    FakePty shortGarbage(QByteArray::fromHex("BB0300"));  // a few bytes, never a whole reply
    FakePty held;
    TMSComm holder;  // another program using the port
    holder.setDevicePath(held.device());
    holder.setPortOpen(true);
    ASSERT_FALSE(silent.device().isEmpty());

    // The last path is never created, so it stands for an unplugged adapter.
    const QStringList ports{silent.device(),       radio.device(), garbage.device(),
                            shortGarbage.device(), held.device(),  dir.filePath(QStringLiteral("unplugged"))};
    // ProbePorts returns one outcome per port in the order given: silence is NoAnswer, the radio
    // is Found, bytes that are not a valid reply, longer or shorter than one, are Foreign, the
    // held port is Held and the missing path is NoDevice.
    const QList<ProbeOutcome> outcomes = ProbePorts(ports);
    ASSERT_EQ(outcomes.size(), ports.size());
    const ProbeOutcome::Kind expected[] = {ProbeOutcome::Kind::NoAnswer, ProbeOutcome::Kind::Found,
                                           ProbeOutcome::Kind::Foreign,  ProbeOutcome::Kind::Foreign,
                                           ProbeOutcome::Kind::Held,     ProbeOutcome::Kind::NoDevice};
    const ProbeTexts texts = EnglishProbeTexts();
    for (int i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(outcomes[i].port, ports[i]);
        EXPECT_EQ(outcomes[i].kind, expected[i]) << i << ": " << ProbeOutcomeText(outcomes[i], texts).toStdString();
    }
    // The found radio reports model 2, and its outcome text names that model.
    EXPECT_EQ(outcomes[1].model, 2);
    EXPECT_EQ(ProbeOutcomeText(outcomes[1], texts), QStringLiteral("KT610V found"));
    // FoundRadios keeps only the Found outcome.
    ASSERT_EQ(FoundRadios(outcomes).size(), 1);
    EXPECT_EQ(FoundRadios(outcomes)[0].port, radio.device());

    // Probing a held port does not take it away from its holder.
    EXPECT_TRUE(holder.PortOpen()) << "the holder keeps its port";
    // The garbage port received exactly one request's bytes, so no retry followed the foreign
    // answer.
    EXPECT_EQ(garbage.bytesSeen(), kReadRequestBytes) << "one request, no retries";

    radio.stop();
    EXPECT_EQ(LoggedRequests(log), QStringList{IdentRequest()}) << "only the identification is ever sent";
}

TEST(PortProbe, APortNotOfThisFamilyWithAWellFormedReplyIsForeign) {
    // A valid identification frame whose model code names no variant of the family.
    FakePty other(HexToBytes(BlockReply(0, QStringLiteral("FFFF333538565200"))));
    // A well-formed reply with an unrecognised model code is Foreign with model -1, not Found.
    const ProbeOutcome o = ProbePort(other.device());
    EXPECT_EQ(o.kind, ProbeOutcome::Kind::Foreign);
    EXPECT_EQ(o.model, -1);
}

// ---- help for a port that cannot be opened ----

TEST(PortHelp, EachOpenErrorSaysWhyAndWhatToDo) {
    using Kind = SerialError::Kind;
    const PortHelpTexts texts = EnglishPortHelpTexts();
    // Each case gives an error, the holder list, texts that must appear and texts that must not; a
    // fourth constructor argument is a group name the help quotes and uses in the adduser command,
    // and without it the command names dialout.
    const struct {
        SerialError error;
        QStringList holders;
        QStringList says;     // each must be in the help
        QStringList saysNot;  // none may be
    } cases[] = {
        {SerialError(Kind::PermissionDenied, "/dev/ttyUSB0", "r", "uucp"),
         {},
         {"/dev/ttyUSB0", "\"uucp\"", "sudo adduser $USER uucp", "log out and in again"},
         {"brltty"}},
        {SerialError(Kind::PermissionDenied, "/dev/ttyUSB0", "r"), {}, {"sudo adduser $USER dialout"}, {}},
        {SerialError(Kind::Busy, "/dev/ttyUSB0", "r"), {}, {"ModemManager", "brltty", "/dev/ttyUSB0"}, {"in use by"}},
        {SerialError(Kind::Busy, "/dev/ttyUSB0", "r"),
         {"minicom (42)", "cat (7)"},
         {"in use by minicom (42), cat (7)"},
         {"ModemManager"}},
        {SerialError(Kind::NoDevice, "/dev/ttyUSB3", "r"), {}, {"not plugged in", "Find Radio", "brltty"}, {}},
        {SerialError(Kind::NoDevice, "/dev/serial/by-id/usb-FTDI-if00-port0", "r"), {}, {"Find Radio", "brltty"}, {}},
        {SerialError(Kind::NoDevice, "/dev/ttyS3", "r"), {}, {"/dev/ttyS3", "Find Radio"}, {"brltty"}},
    };
    // Busy without holders names the usual suspect programs; with holders it lists them instead
    // and leaves the suspects out. NoDevice names the path and Find Radio, and mentions the
    // adapter suspect only for ttyUSB or by-id paths, not for ttyS.
    for (const auto &c : cases) {
        const QString help = PortOpenHelp(c.error, texts, c.holders);
        for (const QString &s : c.says)
            EXPECT_TRUE(help.contains(s)) << s.toStdString() << " in: " << help.toStdString();
        for (const QString &s : c.saysNot)
            EXPECT_FALSE(help.contains(s)) << s.toStdString() << " in: " << help.toStdString();
        EXPECT_FALSE(help.contains(QLatin1Char('\n'))) << "one line after the port error";
    }
    // Kind Other gets no help at all.
    EXPECT_TRUE(PortOpenHelp(SerialError(Kind::Other, "/dev/x", "r"), texts, {}).isEmpty());
}

TEST(PortHelp, HoldersAreTheProgramsWithTheDeviceOpen) {
    RadioProcess radio({QStringLiteral("--no-pacing")});  // keeps its end of the line open
    ASSERT_TRUE(radio.started());
    // PortHolders lists each process with the device open as its name with the pid in parentheses;
    // the radio process must be among them, and a path that does not exist yields an empty list.
    const QStringList holders = PortHolders(radio.device());
    EXPECT_TRUE(holders.contains(QStringLiteral("xkt610-radio (%1)").arg(radio.pid())))
        << holders.join(' ').toStdString();
    QTemporaryDir dir;
    EXPECT_TRUE(PortHolders(dir.filePath(QStringLiteral("gone"))).isEmpty());
}
