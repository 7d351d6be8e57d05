// Looking for the radio: the virtual radio is found, ports without it say why, nothing but
// the identification request is ever sent.

#include "support/FakePty.h"
#include "support/RadioProcess.h"

#include "link/Frames.h"
#include "link/MSComm.h"
#include "link/PortProbe.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QStringList LoggedRequests(const QString &log) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<no log>")};
    QStringList lines;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty() && !l.startsWith('#')) lines << QString::fromLatin1(l.trimmed());
    return lines;
}

}  // namespace

TEST(PortProbe, EachPortReportsItsOwnOutcome) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("radio.log"));
    RadioProcess radio({QStringLiteral("--model"), QStringLiteral("V"), QStringLiteral("--log"), log});
    ASSERT_TRUE(radio.started());
    FakePty silent;
    FakePty garbage("Hello from a GPS receiver\r\n");    // longer than a reply
    FakePty shortGarbage(QByteArray::fromHex("BB0300"));  // a few bytes, never a whole reply
    FakePty held;
    TMSComm holder;  // another program using the port
    holder.setDevicePath(held.device());
    holder.setPortOpen(true);
    ASSERT_FALSE(silent.device().isEmpty());

    const QStringList ports{silent.device(), radio.device(), garbage.device(), shortGarbage.device(),
                            held.device(), dir.filePath(QStringLiteral("unplugged"))};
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
    EXPECT_EQ(outcomes[1].model, 2);
    EXPECT_EQ(ProbeOutcomeText(outcomes[1], texts), QStringLiteral("KT610V found"));
    ASSERT_EQ(FoundRadios(outcomes).size(), 1);
    EXPECT_EQ(FoundRadios(outcomes)[0].port, radio.device());

    EXPECT_TRUE(holder.PortOpen()) << "the holder keeps its port";
    EXPECT_EQ(garbage.bytesSeen(), kReadRequestBytes) << "one request, no retries";

    radio.stop();
    EXPECT_EQ(LoggedRequests(log), QStringList{IdentRequest()}) << "only the identification is ever sent";
}

TEST(PortProbe, APortNotOfThisFamilyWithAWellFormedReplyIsForeign) {
    // A valid identification frame whose model code names no variant of the family.
    FakePty other(HexToBytes(BlockReply(0, QStringLiteral("FFFF333538565200"))));
    const ProbeOutcome o = ProbePort(other.device());
    EXPECT_EQ(o.kind, ProbeOutcome::Kind::Foreign);
    EXPECT_EQ(o.model, -1);
}
