#include "link/Transfer.h"

#include "codec/SettingsCodec.h"

#include "link/Frames.h"
#include "link/MSComm.h"

#include <QElapsedTimer>
#include <QStringList>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// Microseconds one byte takes on the line with the control's settings ("9600,n,8,2").
qint64 ByteMicroseconds(const QString &settings) {
    const QStringList parts = settings.split(QLatin1Char(','));
    bool ok = false;
    const int baud = parts.value(0).toInt(&ok);
    if (!ok || baud <= 0) return 1146;
    const bool parity = parts.value(1).trimmed().compare(QLatin1String("n"), Qt::CaseInsensitive) != 0;
    const int data = parts.value(2).toInt(&ok);
    const double stop = parts.value(3).toDouble(&ok);
    const double bits = 1 + (data > 0 ? data : 8) + (parity ? 1 : 0) + (stop > 0 ? stop : 1);
    return static_cast<qint64>(bits * 1e6 / baud) + 1;
}

bool IsHexOfLength(const QString &text, int length) {
    if (text.size() != length) return false;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f'))) return false;
    }
    return true;
}

// Judges a reply in the fixed order; the code of the first test that fails, else "".
QString Judge(const QString &reply, int expectedBytes, const QString &expectedStart, QChar prefix, int firstCode) {
    switch (CheckReply(reply, expectedBytes, expectedStart)) {
    case ReplyFault::None:
        return {};
    case ReplyFault::WrongLength:
        return QString(prefix) + QString::number(firstCode);
    case ReplyFault::BadChecksum:
        return QString(prefix) + QString::number(firstCode + 1);
    case ReplyFault::WrongStart:
        return QString(prefix) + QString::number(firstCode + 2);
    }
    return QString(prefix) + QString::number(firstCode);
}

TransferResult Failure(const QString &code, int completed) {
    return {TransferResult::Outcome::LinkFailure, code, completed};
}

void Progress(const std::function<void(int)> &progress, int done) {
    if (progress) progress(done);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// LinkPort

void LinkPort::open() {
    if (comm_.PortOpen()) return;
    comm_.setPortOpen(true);
    comm_.setInBufferCount(0);
    comm_.setOutBufferCount(0);
}

void LinkPort::close() { comm_.setPortOpen(false); }

bool LinkPort::isOpen() const { return comm_.PortOpen(); }

void LinkPort::SendFrame(const QString &frame) { comm_.Output(HexToBytes(frame)); }

void LinkPort::emptyBuffers() {
    if (!comm_.PortOpen() || comm_.deviceLost()) return;
    comm_.setInBufferCount(0);
    comm_.setOutBufferCount(0);
    comm_.Input();
}

QString LinkPort::ReceiveReply(int expectedBytes, const std::function<void()> &pump, PartialReply onTimeOut) {
    QElapsedTimer clock;
    clock.start();
    if (pump) pump();

    try {
        int waiting = 0;
        const qint64 byteUs = ByteMicroseconds(comm_.Settings());
        for (;;) {
            const qint64 elapsed = clock.elapsed();
            if (elapsed >= ReplyWaitMs) break;
            waiting = comm_.InBufferCount();
            if (waiting >= expectedBytes) break;
            if (comm_.deviceLost()) break;
            const qint64 remainingUs = (ReplyWaitMs - elapsed) * 1000;
            if (waiting == 0) {
                // Sleep on the device until the first byte comes.
                comm_.waitReadable(static_cast<int>(ReplyWaitMs - elapsed));
            } else {
                // Part of the reply is there: the rest cannot come sooner than the line carries it.
                // Look again a little before the last byte is due, then in quarter-byte steps.
                const qint64 needUs = (expectedBytes - waiting - 1) * byteUs + byteUs / 4;
                std::this_thread::sleep_for(std::chrono::microseconds(std::min(needUs, remainingUs)));
            }
        }

        if (waiting < expectedBytes) {
            if (onTimeOut == PartialReply::Discard) emptyBuffers();
            return {};
        }

        // The expected count only says the reply is long enough. Bytes still coming back to back
        // are part of it, and taking them in judges a reply that is too long as such, instead of
        // leaving its tail to spoil the next exchange. The end of the wait bounds a line that
        // never goes quiet.
        const auto quiet = std::chrono::microseconds(QuietBytes * byteUs);
        while (!comm_.deviceLost()) {
            std::this_thread::sleep_for(quiet);
            const int now = comm_.InBufferCount();
            if (now <= waiting) break;
            waiting = now;
            if (clock.elapsed() >= ReplyWaitMs) break;
        }

        const QByteArray input = comm_.Input();
        return BytesToHex(input.left(waiting));
    } catch (const std::exception &) {
        // The device failed under us (cable pulled): no reply.
        return {};
    }
}

QString LinkPort::Exchange(const QString &request, int expectedBytes, const std::function<void()> &pump) {
    try {
        SendFrame(request);
    } catch (const std::exception &) {
        // A device that cannot take the request sends no reply; the waits below report it.
    }
    // The waits are one span of time for the reply: a reply that comes in pieces, or straddles
    // the end of a wait, is kept whole. Only giving up empties the buffers.
    QString reply;
    for (int attempt = 0; attempt < ReceiveAttempts && reply.isEmpty(); ++attempt)
        reply = ReceiveReply(expectedBytes, pump, PartialReply::Keep);
    if (reply.isEmpty()) {
        try {
            emptyBuffers();
        } catch (const std::exception &) {
            // A device that failed under us has nothing left to empty.
        }
    }
    return reply;
}

// ---------------------------------------------------------------------------------------------
// Sequences

TransferResult ReadRadio(LinkPort &port, const ReadHooks &hooks) {
    // Identification.
    const QString ident = port.Exchange(IdentRequest(), kBlockFrameBytes, hooks.pump);
    if (const QString code = Judge(ident, kBlockFrameBytes, BlockReplyStart(0), QLatin1Char('R'), 1);
        !code.isEmpty())
        return Failure(code, 0);
    const int model = ModelIndexFromIdent(ReplyData(ident, kBlockFrameBytes));
    if (model < 0) return {TransferResult::Outcome::ModelError, {}, 1};
    if (hooks.identified) hooks.identified(model);
    Progress(hooks.progress, 1);

    // Channel records.
    for (int n = 1; n <= 128; ++n) {
        const QString reply = port.Exchange(ReadChannelRequest(n), kChannelFrameBytes, hooks.pump);
        if (const QString code = Judge(reply, kChannelFrameBytes, ChannelReplyStart(n), QLatin1Char('R'), 4);
            !code.isEmpty())
            return Failure(code, n);
        const QString record = ReplyData(reply, kChannelFrameBytes);
        Progress(hooks.progress, n + 1);
        // Whatever passed the checksum is the radio's contents, whatever it holds: the link
        // reports only what the link did wrong.
        if (hooks.channel) hooks.channel(n, record);
    }

    // Settings blocks.
    for (int m = 1; m <= 6; ++m) {
        const QString reply = port.Exchange(ReadBlockRequest(m), kBlockFrameBytes, hooks.pump);
        if (const QString code = Judge(reply, kBlockFrameBytes, BlockReplyStart(m), QLatin1Char('R'), 7);
            !code.isEmpty())
            return Failure(code, 128 + m);
        if (hooks.block) hooks.block(m, ReplyData(reply, kBlockFrameBytes));
        Progress(hooks.progress, m + 129);
    }
    return {TransferResult::Outcome::Ok, {}, kTransferExchanges};
}

TransferResult WriteRadio(LinkPort &port, int model, const WriteHooks &hooks) {
    // Identification and model check: nothing is written to a radio of another variant.
    const QString ident = port.Exchange(IdentRequest(), kBlockFrameBytes, hooks.pump);
    if (const QString code = Judge(ident, kBlockFrameBytes, BlockReplyStart(0), QLatin1Char('w'), 1);
        !code.isEmpty())
        return Failure(code, 0);
    if (!IdentMatchesModel(ReplyData(ident, kBlockFrameBytes), model))
        return {TransferResult::Outcome::ModelError, {}, 1};

    // Everything is encoded before the first record goes out, so bad data never leaves the
    // radio half written.
    QStringList records, blocks;
    for (int n = 1; n <= 128; ++n) {
        const QString record = hooks.channel ? hooks.channel(n) : QString(kRecordHexChars, QLatin1Char('F'));
        if (!IsHexOfLength(record, kRecordHexChars))
            throw std::runtime_error("channel " + std::to_string(n) + " cannot be encoded");
        records << record;
    }
    for (int m = 1; m <= 6; ++m) {
        const QString block = hooks.block ? hooks.block(m) : QString(kBlockHexChars, QLatin1Char('F'));
        if (!IsHexOfLength(block, kBlockHexChars))
            throw std::runtime_error("settings block " + std::to_string(m) + " cannot be encoded");
        blocks << block;
    }

    Progress(hooks.progress, 1);
    if (hooks.identified) hooks.identified();

    for (int n = 1; n <= 128; ++n) {
        const QString reply = port.Exchange(WriteChannelRequest(n, records[n - 1]), kChannelFrameBytes, hooks.pump);
        if (const QString code = Judge(reply, kChannelFrameBytes, ChannelReplyStart(n), QLatin1Char('w'), 4);
            !code.isEmpty())
            return Failure(code, n);
        Progress(hooks.progress, n + 1);
    }
    for (int m = 1; m <= 6; ++m) {
        const QString reply = port.Exchange(WriteBlockRequest(m, blocks[m - 1]), kBlockFrameBytes, hooks.pump);
        if (const QString code = Judge(reply, kBlockFrameBytes, BlockReplyStart(m), QLatin1Char('w'), 7);
            !code.isEmpty())
            return Failure(code, 128 + m);
        Progress(hooks.progress, m + 129);
    }
    return {TransferResult::Outcome::Ok, {}, kTransferExchanges};
}

QString PartialWriteNote(const TransferResult &result, const PartialWriteTexts &texts) {
    if (result.outcome != TransferResult::Outcome::LinkFailure || !result.code.startsWith(QLatin1Char('w')) ||
        result.identificationFailure())
        return {};
    // The exchange that failed is the one after the last completed: 1 + n for channel n,
    // 129 + m for settings block m.
    const int failed = result.completed + 1;
    if (failed <= 1) return {};
    if (failed <= 129) {
        const int channel = failed - 1;
        if (channel == 1) return texts.firstChannel;
        return QString(texts.channels).arg(channel - 1).arg(channel);
    }
    const int block = std::min(failed - 129, 6);
    if (block == 1) return texts.firstBlock;
    return QString(texts.blocks).arg(block - 1).arg(block);
}
