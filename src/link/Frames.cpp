/*
 * Builds the radio protocol's frames as upper-case hex text, checks replies against them, and
 * takes raw request bytes apart for the radio side. Every builder appends its checksum through
 * FrameChecksum. For IdentRequest the bytes BB 03 02 00 00 sum to 192, and 256 − 192 = 64, which
 * gives "BB0302000040". A reply must pass CheckReply before ReplyData slices its record out.
 */
#include "link/Frames.h"

namespace {

// Returns the value 0..15 of one hex digit in either case, and -1 for any other character.
int HexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// Sum of the digit pairs in hex[0, length); -1 when a pair is not hex.
int PairSum(const QString &hex, int length) {
    int sum = 0;
    for (int i = 0; i + 1 < length; i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return -1;
        sum += hi * 16 + lo;
    }
    return sum;
}

// Masks to the low byte before formatting, so 0x810 and 0x10 both give "10". The result is always
// two upper-case digits.
QString ByteHex(int value) { return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

QString CommandHex(FrameCommand c) { return ByteHex(static_cast<int>(c)); }

}  // namespace

QString FrameChecksum(const QString &hex, bool verify) {
    if (hex.size() % 2 != 0) return {};
    const int bodyLength = verify ? hex.size() - 2 : hex.size();
    if (bodyLength < 0) return {};
    const int sum = PairSum(hex, bodyLength);
    if (sum < 0) return {};  // not hex text: nothing sensible to sum
    // The outer % 256 turns a sum that is a multiple of 256 into "00" rather than "100". A sum of
    // 192 gives 64, which is "40".
    const QString checksum = ByteHex((256 - sum % 256) % 256);
    if (!verify) return hex + checksum;
    // This is an exact text comparison, so a lower-case checksum such as "4a" fails where "4A"
    // passes.
    return hex.mid(bodyLength) == checksum ? hex : QString();
}

// Channel 1 gives 16 = 0x010, written "10" then "00". Channel 128 gives 2048 = 0x800, written "00"
// then "08".
QString ChannelAddress(int channel) {
    const int value = channel * 16;
    return ByteHex(value) + ByteHex(value >> 8);
}

QString BlockAddress(int block) { return ByteHex(block) + QStringLiteral("00"); }

QString IdentRequest() { return ReadBlockRequest(0); }

QString ReadChannelRequest(int channel) {
    return FrameChecksum(QStringLiteral("BB0102") + ChannelAddress(channel), false);
}

QString ReadBlockRequest(int block) { return FrameChecksum(QStringLiteral("BB0302") + BlockAddress(block), false); }

// The length byte 0x12 counts 2 address bytes plus the 16-byte record, so the record must be 32
// digits for the frame to match its length byte.
QString WriteChannelRequest(int channel, const QString &record) {
    return FrameChecksum(QStringLiteral("BB0212") + ChannelAddress(channel) + record.toUpper(), false);
}

QString WriteBlockRequest(int block, const QString &blockHex) {
    return FrameChecksum(QStringLiteral("BB040A") + BlockAddress(block) + blockHex.toUpper(), false);
}

QString ChannelReplyStart(int channel) {
    return QStringLiteral("BB") + CommandHex(FrameCommand::ReadChannel) + ByteHex(2 + 16) + ChannelAddress(channel);
}

QString BlockReplyStart(int block) {
    return QStringLiteral("BB") + CommandHex(FrameCommand::ReadBlock) + ByteHex(2 + 8) + BlockAddress(block);
}

QString ChannelReply(int channel, const QString &record) {
    return FrameChecksum(ChannelReplyStart(channel) + record.toUpper(), false);
}

QString BlockReply(int block, const QString &blockHex) {
    return FrameChecksum(BlockReplyStart(block) + blockHex.toUpper(), false);
}

// A reply of the wrong length reports WrongLength even when its checksum and start are also bad.
// expectedBytes counts bytes, at two characters each.
ReplyFault CheckReply(const QString &reply, int expectedBytes, const QString &expectedStart) {
    if (reply.size() != 2 * expectedBytes) return ReplyFault::WrongLength;
    if (FrameChecksum(reply, true).isEmpty()) return ReplyFault::BadChecksum;
    if (!reply.startsWith(expectedStart)) return ReplyFault::WrongStart;
    return ReplyFault::None;
}

// Skips 10 characters and drops the last 2. A 22-byte channel reply is 44 characters and leaves 32
// of record; a 14-byte block reply leaves 16.
QString ReplyData(const QString &reply, int expectedBytes) {
    // Data runs from after the address (character 11) up to the checksum (last two).
    return reply.mid(10, 2 * expectedBytes - 12);
}

QByteArray HexToBytes(const QString &hex) {
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (int i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        bytes.append(char(hi < 0 || lo < 0 ? 0 : hi * 16 + lo));
    }
    return bytes;
}

QString BytesToHex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex()).toUpper(); }

// The frame's size must equal its length byte plus 4, for start, command, length and checksum.
// Adding every byte in a quint8 wraps modulo 256, so a correct frame sums to 0.
ParsedRequest ParseRequest(const QByteArray &frame) {
    ParsedRequest r;
    if (frame.size() < 6 || quint8(frame[0]) != kFrameStart) return r;
    const int length = quint8(frame[2]);
    if (length < 2 || frame.size() != length + 4) return r;
    quint8 sum = 0;
    for (char c : frame)
        sum += quint8(c);
    if (sum != 0) return r;
    r.valid = true;
    r.command = quint8(frame[1]);
    r.addressLow = quint8(frame[3]);
    r.addressHigh = quint8(frame[4]);
    r.data = frame.mid(5, length - 2);
    const int channelValue = r.addressLow | (r.addressHigh << 8);
    if (r.command == quint8(FrameCommand::ReadChannel) || r.command == quint8(FrameCommand::WriteChannel)) {
        // Address bytes 10 00 give 16, which is channel 1. Bytes 18 00 give 24, which is not a
        // multiple of 16, so channel stays 0 while the frame is still valid.
        if (channelValue % 16 == 0 && channelValue / 16 >= 1 && channelValue / 16 <= 128) r.channel = channelValue / 16;
    } else if (r.command == quint8(FrameCommand::ReadBlock) || r.command == quint8(FrameCommand::WriteBlock)) {
        if (r.addressHigh == 0 && r.addressLow <= 6) r.block = r.addressLow;
    }
    return r;
}
