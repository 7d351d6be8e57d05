/*
 * Probes serial ports for a radio of the KT610 family. ProbePort opens the port through TMSComm
 * and LinkPort, turning open errors into outcome kinds. It then sends the identification request
 * and waits up to the link's receive attempts, sorting the result into NoAnswer, Foreign or Found
 * with a model. ProbePorts runs one ProbePort per port on its own thread. FoundRadios and
 * ProbeOutcomeText turn the outcomes into a list of radios and into text.
 */
#include "link/PortProbe.h"

#include "codec/SettingsCodec.h"
#include "link/Frames.h"
#include "link/MSComm.h"
#include "link/PortName.h"
#include "link/Transfer.h"

#include <thread>
#include <vector>

namespace {

ProbeOutcome OpenFailure(const QString &port, const SerialError &e) {
    ProbeOutcome o;
    o.port = port;
    o.reason = e.reason();
    // Busy maps to Held; the owning group is copied only for PermissionDenied.
    switch (e.kind()) {
    case SerialError::Kind::Busy:
        o.kind = ProbeOutcome::Kind::Held;
        break;
    case SerialError::Kind::PermissionDenied:
        o.kind = ProbeOutcome::Kind::PermissionDenied;
        o.group = e.group();
        break;
    case SerialError::Kind::NoDevice:
        o.kind = ProbeOutcome::Kind::NoDevice;
        break;
    case SerialError::Kind::Other:
        o.kind = ProbeOutcome::Kind::Failed;
        break;
    }
    return o;
}

}  // namespace

ProbeOutcome ProbePort(const QString &port) {
    TMSComm comm;
    // A COM name selects a port number; anything else is opened by its path.
    if (IsComPortName(port))
        comm.setCommPort(ComPortNumber(port));
    else
        comm.setDevicePath(port);
    comm.setInputMode(1);
    LinkPort link(comm);
    try {
        link.open();
    } catch (const SerialError &e) {
        return OpenFailure(port, e);
    } catch (const std::exception &e) {
        // Any other exception becomes Failed with its what() text; the braces fill port, kind,
        // model, reason, group in that order.
        return {port, ProbeOutcome::Kind::Failed, -1, QString::fromLocal8Bit(e.what()), {}};
    }

    // The identification exchange of a read: one request, the same waits. Whatever arrived by
    // the end tells an answering stranger from silence, so the buffers are looked at before
    // they are emptied.
    link.SendFrame(IdentRequest());
    QString reply;
    // Stops at the first non-empty reply, or after ReceiveAttempts tries.
    for (int attempt = 0; attempt < LinkPort::ReceiveAttempts && reply.isEmpty(); ++attempt)
        reply = link.ReceiveReply(kBlockFrameBytes, {}, LinkPort::PartialReply::Keep);
    // The input buffer is counted before close, so bytes that never formed a reply still mark the
    // port as answering.
    const bool heard = !reply.isEmpty() || comm.InBufferCount() > 0;
    link.close();

    ProbeOutcome o;
    o.port = port;
    // The defaults say NoAnswer with model -1.
    if (!heard) return o;  // NoAnswer
    o.kind = ProbeOutcome::Kind::Foreign;
    // A reply that fails the frame check for block 0, or whose data names no model, stays Foreign.
    if (CheckReply(reply, kBlockFrameBytes, BlockReplyStart(0)) != ReplyFault::None) return o;
    const int model = ModelIndexFromIdent(ReplyData(reply, kBlockFrameBytes));
    if (model < 0) return o;
    o.kind = ProbeOutcome::Kind::Found;
    o.model = model;
    return o;
}

QList<ProbeOutcome> ProbePorts(const QStringList &ports) {
    // Presized so each thread writes only its own element; every thread is joined before the
    // vector is read, which also keeps the captured ports list alive for them.
    std::vector<ProbeOutcome> outcomes(size_t(ports.size()));
    std::vector<std::thread> threads;
    threads.reserve(size_t(ports.size()));
    for (int i = 0; i < ports.size(); ++i)
        threads.emplace_back([&outcomes, &ports, i] { outcomes[size_t(i)] = ProbePort(ports[i]); });
    for (std::thread &t : threads)
        t.join();
    return QList<ProbeOutcome>(outcomes.begin(), outcomes.end());
}

QList<ProbeOutcome> FoundRadios(const QList<ProbeOutcome> &outcomes) {
    QList<ProbeOutcome> found;
    for (const ProbeOutcome &o : outcomes)
        if (o.kind == ProbeOutcome::Kind::Found) found << o;
    return found;
}

ProbeTexts EnglishProbeTexts() {
    return {QStringLiteral("%1 found"),
            QStringLiteral("no answer"),
            QStringLiteral("answers, but not as a KT610 radio"),
            QStringLiteral("held by another program"),
            QStringLiteral("permission denied (group %1)"),
            QStringLiteral("no device"),
            QStringLiteral("cannot be opened: %1")};
}

QString ProbeOutcomeText(const ProbeOutcome &outcome, const ProbeTexts &texts) {
    switch (outcome.kind) {
    case ProbeOutcome::Kind::Found:
        return QString(texts.found).arg(ModelShortName(outcome.model));
    case ProbeOutcome::Kind::NoAnswer:
        return texts.noAnswer;
    case ProbeOutcome::Kind::Foreign:
        return texts.foreign;
    case ProbeOutcome::Kind::Held:
        return texts.held;
    case ProbeOutcome::Kind::PermissionDenied:
        // With no group known, the text names dialout.
        return QString(texts.permissionDenied).arg(outcome.group.isEmpty() ? QStringLiteral("dialout") : outcome.group);
    case ProbeOutcome::Kind::NoDevice:
        return texts.noDevice;
    case ProbeOutcome::Kind::Failed:
        return QString(texts.failed).arg(outcome.reason);
    }
    return {};
}

QString ModelShortName(int model) {
    static const char *const names[] = {"KT610U", "KT610P", "KT610V"};
    // Only indices 0 to 2 have names; anything else gives "".
    return model >= 0 && model < 3 ? QString::fromLatin1(names[model]) : QString();
}
