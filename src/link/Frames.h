#pragma once

#include <QByteArray>
#include <QString>

// Frames of the radio's request/reply protocol, as hex text (two upper-case digits a byte).
//
//   BB  command  N  address(2)  data(N-2)  checksum
//
// The checksum is the two's complement of the 8-bit sum of every byte before it, so a whole
// correct frame sums to 0 modulo 256. Reads and writes of channels are answered with a
// channel read frame (0x01), reads and writes of blocks with a block read frame (0x03).
//
// Everything here is pure: the tool's transport and the virtual radio both build on it.

enum class FrameCommand : quint8 {
    ReadChannel = 0x01,
    WriteChannel = 0x02,
    ReadBlock = 0x03,
    WriteBlock = 0x04,
};

constexpr quint8 kFrameStart = 0xBB;
constexpr int kChannelFrameBytes = 22;  // a channel reply, and a channel write request
constexpr int kBlockFrameBytes = 14;    // a block reply, and a block write request
constexpr int kReadRequestBytes = 6;    // any read request
constexpr int kRecordHexChars = 32;     // 16-byte channel record
constexpr int kBlockHexChars = 16;      // 8-byte block (block 0 is the identification block)

// verify = false: the text followed by its checksum. verify = true: the text unchanged when its
// last two characters are the checksum of the rest, compared exactly (upper case), else "".
// An odd-length text gives "" in both modes.
QString FrameChecksum(const QString &hex, bool verify);

// Address bytes as hex text. Channel n (1..128): n*16, low byte first ("1000" for channel 1,
// "0008" for 128). Block m (0..6): m then 0x00 ("0000" identification, "0100".."0600").
QString ChannelAddress(int channel);
QString BlockAddress(int block);

// Complete requests, checksum included.
QString IdentRequest();  // "BB0302000040": read block 0
QString ReadChannelRequest(int channel);
QString ReadBlockRequest(int block);
QString WriteChannelRequest(int channel, const QString &record);  // record: 32 hex digits
QString WriteBlockRequest(int block, const QString &blockHex);    // block: 16 hex digits

// The first ten characters a good reply must begin with (start, command, length, address).
QString ChannelReplyStart(int channel);  // "BB0112" + address, for reads and writes alike
QString BlockReplyStart(int block);      // "BB030A" + address, for reads and writes alike

// Complete replies as the radio sends them, checksum included.
QString ChannelReply(int channel, const QString &record);
QString BlockReply(int block, const QString &blockHex);

// Judging a reply, in the order the link reports failures: exact length, checksum, beginning.
enum class ReplyFault { None, WrongLength, BadChecksum, WrongStart };
ReplyFault CheckReply(const QString &reply, int expectedBytes, const QString &expectedStart);

// The data of a good reply: characters 11..42 of a channel reply, 11..26 of a block reply.
QString ReplyData(const QString &reply, int expectedBytes);

// Conversions at the serial control. HexToBytes reads digit pairs (either case); a pair that
// is not hex becomes 0x00, an odd trailing digit is ignored.
QByteArray HexToBytes(const QString &hex);
QString BytesToHex(const QByteArray &bytes);

// A request as the radio sees it, taken apart. Valid when the frame is complete, its length
// field matches, and its checksum verifies; channel is 1..128 for a channel command whose
// address names one (else 0), block is 0..6 for a block command whose address names one
// (else -1).
struct ParsedRequest {
    bool valid = false;
    quint8 command = 0;
    quint8 addressLow = 0;   // first address byte as sent
    quint8 addressHigh = 0;  // second address byte as sent
    int channel = 0;
    int block = -1;
    QByteArray data;
};
ParsedRequest ParseRequest(const QByteArray &frame);
