#pragma once

#include <QString>

#include <functional>

class TMSComm;

// The transport over the serial control: open, send one frame, wait for one reply. Shared by
// the window and the command line.
class LinkPort {
public:
    static constexpr int ReplyWaitMs = 250;
    static constexpr int ReceiveAttempts = 5;

    explicit LinkPort(TMSComm &comm) : comm_(comm) {}

    TMSComm &comm() { return comm_; }

    // Opens the port and empties both buffers; an open port is left as it is. Throws
    // SerialError (or another std::exception from the serial control) when it cannot be opened.
    void open();
    void close();
    bool isOpen() const;

    // Writes the frame (hex text, checksum included) as bytes; does not wait for them to leave.
    void SendFrame(const QString &frame);

    // What a wait that ends without a whole reply does with the bytes that did arrive.
    enum class PartialReply { Discard, Keep };

    // One wait for a reply of expectedBytes bytes. The pump runs once at the start (the only
    // point where the window may repaint during a transfer). Returns the bytes waiting as hex
    // text once at least expectedBytes are there and the line has gone quiet (all of them, even
    // more than expected), or "" after ReplyWaitMs. On that time-out both buffers are emptied,
    // unless onTimeOut keeps a partial reply for the next wait of the same exchange. A device
    // that has vanished counts as a time-out at once.
    QString ReceiveReply(int expectedBytes, const std::function<void()> &pump = {},
                         PartialReply onTimeOut = PartialReply::Discard);

    // Sends the request once and waits up to ReceiveAttempts times; the last text returned.
    // A reply may arrive in pieces across the waits; only when the last wait ends without a
    // whole reply are the buffers emptied.
    QString Exchange(const QString &request, int expectedBytes, const std::function<void()> &pump = {});

    // Bytes that directly follow the expectedBytes-th byte, at line speed, still belong to the
    // reply: a reply is taken once the line has been quiet for this many byte times.
    static constexpr int QuietBytes = 4;

private:
    void emptyBuffers();

    TMSComm &comm_;
};

// How a read or write ended.
struct TransferResult {
    enum class Outcome { Ok, LinkFailure, ModelError };
    Outcome outcome = Outcome::Ok;
    QString code;  // "R1".."R9" or "w1".."w9" for a link failure
    int completed = 0;  // exchanges that succeeded before the end (135 when all did)

    bool ok() const { return outcome == Outcome::Ok; }
    // The identification phase reports with the port error text, the later phases with the
    // link error text.
    bool identificationFailure() const {
        return outcome == Outcome::LinkFailure && (code == QLatin1String("R1") || code == QLatin1String("R2") ||
                                                   code == QLatin1String("R3") || code == QLatin1String("w1") ||
                                                   code == QLatin1String("w2") || code == QLatin1String("w3"));
    }
    QString suffix() const { return code.isEmpty() ? QString() : QStringLiteral(" -- ") + code; }
};

constexpr int kTransferExchanges = 135;  // identification, 128 channels, 6 settings blocks

struct ReadHooks {
    std::function<void()> pump;                  // one pass of the message pump per reply wait
    std::function<void(int done)> progress;      // exchanges completed so far, 1..135
    std::function<void(int model)> identified;   // the variant the radio named
    // A record or block as it arrives, once its frame passed the checks. Every record comes,
    // an unused channel's (beginning with FF) too: what the radio holds is never a link failure.
    std::function<void(int channel, const QString &record)> channel;  // 32 hex digits
    std::function<void(int m, const QString &hex)> block;  // 16 hex digits
};

// The read sequence on an open port: identification, channels 1..128, settings blocks 1..6.
// Stops at the first failure; what arrived before it has been handed to the hooks.
TransferResult ReadRadio(LinkPort &port, const ReadHooks &hooks);

struct WriteHooks {
    std::function<void()> pump;
    std::function<void(int done)> progress;
    std::function<void()> identified;              // the radio's model matched
    std::function<QString(int channel)> channel;   // the record to write, 32 hex digits
    std::function<QString(int block)> block;       // the settings block to write, 16 hex digits
};

// The write sequence on an open port: the radio must name model `model`, then channels
// 1..128 and settings blocks 1..6 are written. Every record and block is encoded before the
// first one is sent, so data that cannot be encoded (an exception from a hook, or text that is
// not hex of the right length: std::runtime_error) leaves the radio untouched.
TransferResult WriteRadio(LinkPort &port, int model, const WriteHooks &hooks);

// The sentences that tell the user what a write that stopped half-way left in the radio, in
// the interface's language. The write's request for the failed record went out, so that record
// may hold either contents.
struct PartialWriteTexts {
    QString firstChannel;  // the write of channel 1 failed
    QString channels;      // %1: the last channel confirmed, %2: the channel that failed
    QString firstBlock;    // all channels written, settings block 1 failed
    QString blocks;        // %1: the last settings block confirmed, %2: the block that failed
};

// The sentence for a write that failed after the identification (w4..w9), "" for any other end.
QString PartialWriteNote(const TransferResult &result, const PartialWriteTexts &texts);
