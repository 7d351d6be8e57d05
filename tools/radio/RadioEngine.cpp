/*
 * Simulates the radio's end of the link without any I/O. takeFrames cuts the received byte stream
 * into request frames, resynchronising on start bytes and keeping an unfinished frame in pending_
 * for the next call. handle counts each frame, has answer build the reply from the memory image
 * (writes are stored there first), then bends that reply by the faults registered for that request
 * number. ParseFault and FaultKindName translate between a fault's command-line text and its kind
 * through one shared name table. Fault matching follows the running request count, so frames must
 * reach handle in the order takeFrames returned them.
 */
#include "RadioEngine.h"

#include "codec/SettingsCodec.h"
#include "link/Frames.h"

namespace {

// Used when a slow or split fault carries 0 ms, which is what ParseFault leaves when no ":MS" is
// given: "slow@3" adds 400 ms and "split@3" pauses 100 ms.
constexpr int kDefaultSlowMs = 400;
constexpr int kDefaultSplitMs = 100;

// Serves both directions: ParseFault looks kinds up by name and FaultKindName by kind, so a kind
// missing here can be neither parsed nor named.
const struct {
    FaultKind kind;
    const char *name;
} kFaultNames[] = {
    {FaultKind::NoReply, "no-reply"},
    {FaultKind::BadChecksum, "bad-checksum"},
    {FaultKind::WrongAddress, "wrong-address"},
    {FaultKind::WrongCommand, "wrong-command"},
    {FaultKind::ExtraByte, "extra-byte"},
    {FaultKind::MissingByte, "missing-byte"},
    {FaultKind::Slow, "slow"},
    {FaultKind::Split, "split"},
    {FaultKind::UnknownModel, "unknown-model"},
};

// The length fields a request of each command carries.
int RequestLength(quint8 command) {
    // The value the length byte (the third byte) must hold for each command; -1 matches no length
    // byte, so takeFrames treats the head of any other command as noise. A whole frame is this
    // length plus four bytes: 2 + 4 = 6 bytes for 0x01, 18 + 4 = 22 for 0x02.
    switch (command) {
    case 0x01:
    case 0x03: return 2;
    case 0x02: return 18;
    case 0x04: return 10;
    default: return -1;
    }
}

// Rewrites the last byte so that the bytes of the whole frame sum to zero modulo 256; for example,
// bytes before it summing to 0x5A give a last byte of 0xA6. The frame must not be empty.
void Reseal(QByteArray &frame) {
    quint8 sum = 0;
    for (int i = 0; i + 1 < frame.size(); ++i)
        sum += quint8(frame[i]);
    frame[frame.size() - 1] = char(quint8(0 - sum));
}

}  // namespace

// Linear search of kFaultNames; a kind absent from the table gives an empty string.
QString FaultKindName(FaultKind kind) {
    for (const auto &n : kFaultNames)
        if (n.kind == kind) return QString::fromLatin1(n.name);
    return {};
}

// Splits at the last '@', and at > 0 requires a non-empty kind before it. "slow:700@5" gives
// request 5, kind "slow" and 700 ms, while "slow@0", "@5" and "slow" all fail with the first
// message.
bool ParseFault(const QString &text, Fault *fault, QString *error) {
    const int at = text.lastIndexOf(QLatin1Char('@'));
    bool ok = false;
    const int request = at > 0 ? text.mid(at + 1).toInt(&ok) : 0;
    if (!ok || request < 1) {
        if (error) *error = QStringLiteral("fault \"%1\": expected KIND@N with N from 1").arg(text);
        return false;
    }
    QString kindText = text.left(at);
    // Milliseconds are optional. A colon after any kind but slow or split breaks out of the loop
    // below and is reported as an unknown kind, e.g. "no-reply:5@2".
    int ms = 0;
    const int colon = kindText.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        ms = kindText.mid(colon + 1).toInt(&ok);
        if (!ok || ms < 0) {
            if (error) *error = QStringLiteral("fault \"%1\": bad milliseconds").arg(text);
            return false;
        }
        kindText = kindText.left(colon);
    }
    // *fault is written only on success, and fault must not be null; error may be null.
    for (const auto &n : kFaultNames) {
        if (kindText == QLatin1String(n.name)) {
            if (colon >= 0 && n.kind != FaultKind::Slow && n.kind != FaultKind::Split) break;
            *fault = Fault{n.kind, request, ms};
            return true;
        }
    }
    if (error) *error = QStringLiteral("fault \"%1\": unknown kind").arg(text);
    return false;
}

// image_ is a value member, so this copy is what write requests change and what image() reads
// back.
RadioEngine::RadioEngine(const MemoryImage &image) : image_(image) {}

// Builds the identification text for modelIndex, encodes every settings block from the default
// panel, and fills every record with kRecordHexChars 'F' digits.
MemoryImage RadioEngine::FactoryImage(int modelIndex) {
    MemoryImage image;
    image.ident = IdentBlockText(modelIndex);
    const SettingsPanel defaults = DefaultSettingsPanel();
    for (int m = 1; m <= kSettingsBlockCount; ++m)
        image.blocks[m - 1] = EncodeSettingsBlockText(m, defaults);
    image.records.fill(QString(kRecordHexChars, QLatin1Char('F')));
    return image;
}

// Loops until no whole frame is left. It skips to the next start byte, needs three bytes to read
// the command and length, drops only the start byte when the length does not fit the command, and
// otherwise waits for length + 4 bytes. For example, with a 0x01 head of length 2 and only 4 bytes
// received, those bytes stay in pending_ for the next call or for dropPartialFrame.
QVector<QByteArray> RadioEngine::takeFrames(const QByteArray &received, QByteArray *discarded) {
    pending_.append(received);
    QVector<QByteArray> frames;
    for (;;) {
        int skip = 0;
        while (skip < pending_.size() && quint8(pending_[skip]) != kFrameStart)
            ++skip;
        if (skip > 0) {
            if (discarded) discarded->append(pending_.left(skip));
            pending_.remove(0, skip);
        }
        if (pending_.size() < 3) break;
        const int length = quint8(pending_[2]);
        // Dropping a single byte lets a start byte inside the rejected bytes begin the next
        // attempt.
        if (length != RequestLength(quint8(pending_[1]))) {
            // Not the head of a request: resynchronise on the next start byte.
            if (discarded) discarded->append(pending_.left(1));
            pending_.remove(0, 1);
            continue;
        }
        if (pending_.size() < length + 4) break;
        frames.append(pending_.left(length + 4));
        pending_.remove(0, length + 4);
    }
    return frames;
}

// Returns whatever was pending (empty if nothing) so the caller can log it, and hasPartialFrame
// turns false.
QByteArray RadioEngine::dropPartialFrame() {
    const QByteArray dropped = pending_;
    pending_.clear();
    return dropped;
}

// A frame that ParseRequest rejects, whose data size disagrees with its command's length field, or
// that names channel 0 or a negative block gets an empty reply, which handle turns into silence.
// Writes (0x02, 0x04) store the data as hex in the image before echoing it in the reply.
QByteArray RadioEngine::answer(const QByteArray &frame) {
    const ParsedRequest r = ParseRequest(frame);
    if (!r.valid || r.data.size() + 2 != RequestLength(r.command)) return {};
    QString reply;
    switch (r.command) {
    case 0x01:
        if (r.channel == 0) return {};
        reply = ChannelReply(r.channel, image_.records[r.channel - 1]);
        break;
    case 0x02:
        if (r.channel == 0) return {};
        image_.records[r.channel - 1] = BytesToHex(r.data);
        reply = ChannelReply(r.channel, image_.records[r.channel - 1]);
        break;
    case 0x03:
        if (r.block < 0) return {};
        // Block 0 reads the identification text; blocks from 1 map to blocks[block - 1].
        reply = BlockReply(r.block, r.block == 0 ? image_.ident : image_.blocks[r.block - 1]);
        break;
    case 0x04:
        if (r.block < 1) return {};  // the identification block cannot be written
        image_.blocks[r.block - 1] = BytesToHex(r.data);
        reply = BlockReply(r.block, image_.blocks[r.block - 1]);
        break;
    default: return {};
    }
    return HexToBytes(reply);
}

// The counter rises first, even for frames that answer later rejects, so fault indexes follow the
// order in which requests were received. A no-reply hit returns before answer runs.
QVector<ReplyPart> RadioEngine::handle(const QByteArray &frame) {
    const int index = ++requests_;
    QVector<Fault> hits;
    for (const Fault &f : faults_)
        if (f.request == index) hits.append(f);
    for (const Fault &f : hits)
        if (f.kind == FaultKind::NoReply) return {};

    QByteArray reply = answer(frame);
    if (reply.isEmpty()) return {};

    // Faults on one request combine. Slow adds to the turnaround (turnaround 10 with slow:700
    // waits 710 ms), while split only sets the pause before the second half.
    int delay = turnaroundMs_;
    int splitPause = -1;
    for (const Fault &f : hits) {
        switch (f.kind) {
        case FaultKind::BadChecksum: reply[reply.size() - 1] = char(quint8(reply[reply.size() - 1]) + 1); break;
        case FaultKind::WrongAddress:
            reply[3] = char(quint8(reply[3]) + 1);
            Reseal(reply);
            break;
        case FaultKind::WrongCommand:
            reply[1] = char(quint8(reply[1]) + 1);  // 0x01 -> 0x02, 0x03 -> 0x04
            Reseal(reply);
            break;
        case FaultKind::ExtraByte: reply.append('\0'); break;
        case FaultKind::MissingByte: reply.chop(1); break;
        case FaultKind::Slow: delay += f.ms > 0 ? f.ms : kDefaultSlowMs; break;
        case FaultKind::Split: splitPause = f.ms > 0 ? f.ms : kDefaultSplitMs; break;
        case FaultKind::UnknownModel:
            // Only a 0x03 reply with zero in bytes 3 and 4 is changed; every other reply passes
            // through untouched.
            if (quint8(reply[1]) == 0x03 && reply[3] == '\0' && reply[4] == '\0' && reply.size() >= 8) {
                reply[7] = '3';  // byte 2 of the identification block: model code "358VRJ"
                Reseal(reply);
            }
            break;
        case FaultKind::NoReply: break;
        }
    }
    // A split cuts at half the size rounded down: a 7-byte reply goes as 3 bytes after the delay,
    // then 4 bytes after the pause.
    if (splitPause < 0) return {ReplyPart{delay, reply}};
    const int half = reply.size() / 2;
    return {ReplyPart{delay, reply.left(half)}, ReplyPart{splitPause, reply.mid(half)}};
}
