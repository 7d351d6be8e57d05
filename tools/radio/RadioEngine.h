#pragma once

#include "codec/MemoryImage.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The behaviour of the virtual radio without any I/O: assembling request frames from the
// received byte stream, answering them from a memory image as the radio does, and bending the
// answer of chosen requests to inject faults. The program around it (main.cpp) owns the
// pseudo-terminal, the timing and the files.

enum class FaultKind {
    NoReply,       // the request is ignored (a write is not stored)
    BadChecksum,   // the reply's checksum byte is off by one
    WrongAddress,  // the reply names another address (checksum made to match)
    WrongCommand,  // the reply carries the write command in place of the read one (checksum matches)
    ExtraByte,     // one byte 0x00 follows the reply
    MissingByte,   // the reply's last byte is never sent
    Slow,          // the reply starts `ms` (default 400) later than usual
    Split,         // the reply comes in two halves with a pause of `ms` (default 100) between; with
                   // Slow on the same request, the first half comes late
    UnknownModel,  // an identification reply names model code "358VRJ" (no effect on other replies)
};

struct Fault {
    FaultKind kind = FaultKind::NoReply;
    int request = 0;  // 1-based index of the request it hits, counted as received
    int ms = 0;       // Slow and Split: the delay; 0 takes the default
};

// "KIND@N" or "KIND:MS@N"; kinds: no-reply, bad-checksum, wrong-address, wrong-command,
// extra-byte, missing-byte, slow, split, unknown-model.
bool ParseFault(const QString &text, Fault *fault, QString *error);
QString FaultKindName(FaultKind kind);

// One piece of a reply: wait delayMs (after the previous piece, or after the request), then
// send the bytes.
struct ReplyPart {
    int delayMs = 0;
    QByteArray bytes;
};

class RadioEngine {
public:
    explicit RadioEngine(const MemoryImage &image);

    // A radio of model 0 (KT610U), 1 (KT610P) or 2 (KT610V) fresh from the factory: its
    // identification block, the default settings blocks, and every channel empty.
    static MemoryImage FactoryImage(int modelIndex);

    void addFault(const Fault &fault) { faults_.append(fault); }
    void setTurnaroundMs(int ms) { turnaroundMs_ = ms; }

    // Appends received bytes and returns every complete request frame now available, in order.
    // Bytes that cannot start a frame are skipped and reported in *discarded.
    QVector<QByteArray> takeFrames(const QByteArray &received, QByteArray *discarded = nullptr);
    bool hasPartialFrame() const { return !pending_.isEmpty(); }
    QByteArray dropPartialFrame();  // a request cut short: forget its beginning

    // Counts the request, executes it and returns its reply (no parts: no reply). A request
    // that is damaged, unknown or addresses nothing the radio has gets no reply, as a radio
    // keeps silent on line noise.
    QVector<ReplyPart> handle(const QByteArray &frame);

    const MemoryImage &image() const { return image_; }
    int requestCount() const { return requests_; }

private:
    QByteArray answer(const QByteArray &frame);

    MemoryImage image_;
    QVector<Fault> faults_;
    int turnaroundMs_ = 10;
    int requests_ = 0;
    QByteArray pending_;
};
