/*
 * Checks the frame helpers of the serial link: checksums, addresses, request and reply builders,
 * reply checking and request parsing. A frame is upper-case hex text made of the start byte BB, a
 * command, and a length byte counting address and data bytes. Then come a two-byte address, the
 * data, and one checksum byte that brings the sum of all bytes to 0 mod 256. ParseRequest turns
 * received bytes back into command, channel or block, and data.
 */
#include "link/Frames.h"

#include <gtest/gtest.h>

TEST(FrameChecksum, AppendAndVerify) {
    struct Case {
        const char *in;
        bool verify;
        const char *out;
    } cases[] = {
        {"BB03020000", false, "BB0302000040"},
        {"BB01021000", false, "BB0102100032"},
        {"BB03020100", false, "BB030201003F"},
        {"BB45", false, "BB4500"},  // sum already 0 mod 256: "00", never "100"
        {"", false, "00"},
        {"BB0", false, ""},
        {"BB0302000040", true, "BB0302000040"},  // verify keeps the checksum
        {"BB0302000041", true, ""},
        {"BB4500", true, "BB4500"},
        {"BB030200004", true, ""},
        {"BB03020000", true, ""},
    };
    // To append, BB+03+02+00+00 sums to 0xC0, and 0x100 - 0xC0 gives "40". To verify, a frame
    // whose sum is 0 mod 256 comes back unchanged; a wrong sum or an odd digit count gives an
    // empty string.
    for (const Case &c : cases)
        EXPECT_EQ(FrameChecksum(QString::fromLatin1(c.in), c.verify), QString::fromLatin1(c.out))
            << c.in << (c.verify ? " verify" : " append");
}

TEST(FrameChecksum, VerifyComparesUpperCaseTextOnly) {
    const QString good = FrameChecksum(QStringLiteral("BB0312"), false);  // sum 0xD0 -> 30
    ASSERT_EQ(good, QStringLiteral("BB031230"));
    const QString withLetter = FrameChecksum(QStringLiteral("BB0206"), false);  // 0xC3 -> 3D
    ASSERT_EQ(withLetter, QStringLiteral("BB02063D"));
    // Verify compares text: the lower-case "3d" differs from the rebuilt "3D", though the byte
    // value is the same.
    EXPECT_EQ(FrameChecksum(QStringLiteral("BB02063d"), true), QString());
    EXPECT_EQ(FrameChecksum(QStringLiteral("BB02063D"), true), withLetter);
}

TEST(FrameChecksum, NonHexGivesEmpty) {
    EXPECT_EQ(FrameChecksum(QStringLiteral("BBZZ"), false), QString());
    EXPECT_EQ(FrameChecksum(QStringLiteral("BBZZ00"), true), QString());
}

TEST(Frames, AddressesAndRequests) {
    // A channel address is the channel × 0x10, low byte first: channel 16 is 0x0100, written
    // "0001". A block address is the block number, low byte first.
    EXPECT_EQ(ChannelAddress(1), "1000");
    EXPECT_EQ(ChannelAddress(2), "2000");
    EXPECT_EQ(ChannelAddress(16), "0001");
    EXPECT_EQ(ChannelAddress(128), "0008");
    EXPECT_EQ(BlockAddress(0), "0000");
    EXPECT_EQ(BlockAddress(1), "0100");
    EXPECT_EQ(BlockAddress(6), "0600");

    const QString record = QStringLiteral("0025414400254144FFFFFFFFFFFFFFFF");
    const QString block = QStringLiteral("0002FFFFFFFFFFFF");
    struct Case {
        QString frame, expected;
    } cases[] = {
        {IdentRequest(), "BB0302000040"},
        {ReadChannelRequest(1), "BB0102100032"},
        {ReadChannelRequest(128), "BB010200083A"},
        {ReadBlockRequest(1), "BB030201003F"},
        {ReadBlockRequest(6), "BB030206003A"},
        {WriteChannelRequest(1, QString(32, QLatin1Char('F'))), "BB02121000" + QString(32, QLatin1Char('F')) + "31"},
        {WriteBlockRequest(1, block), "BB040A01000002FFFFFFFFFFFF3A"},
        {ChannelReply(1, record), FrameChecksum("BB0112"
                                                "1000" +
                                                    record,
                                                false)},
        {BlockReply(0, "000031353856524A"), FrameChecksum("BB030A0000000031353856524A", false)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.frame, c.expected);
        EXPECT_FALSE(FrameChecksum(c.frame, true).isEmpty()) << c.frame.toStdString();
    }
    // A channel frame is BB, command, length, 2 address bytes, 16 data bytes and the checksum: 22
    // bytes. A block frame, with 8 data bytes, is 14. Each byte takes two hex digits.
    EXPECT_EQ(WriteChannelRequest(3, record).size(), 2 * kChannelFrameBytes);
    EXPECT_EQ(WriteBlockRequest(3, block).size(), 2 * kBlockFrameBytes);
    // A reply start is BB, the command, the length byte and the address, so channel 16 gives
    // "BB0112" followed by "0001".
    EXPECT_EQ(ChannelReplyStart(16), "BB01120001");
    EXPECT_EQ(BlockReplyStart(2), "BB030A0200");
}

TEST(Frames, CheckReplyInOrderLengthChecksumStart) {
    const QString record = QString(32, QLatin1Char('F'));
    const QString good = ChannelReply(5, record);
    EXPECT_EQ(CheckReply(good, kChannelFrameBytes, ChannelReplyStart(5)), ReplyFault::None);
    EXPECT_EQ(ReplyData(good, kChannelFrameBytes), record);
    // Length first: one byte too many fails on length even though the frame part is sound.
    EXPECT_EQ(CheckReply(good + "00", kChannelFrameBytes, ChannelReplyStart(5)), ReplyFault::WrongLength);
    // 42 digits is one byte short of the 22-byte channel frame.
    EXPECT_EQ(CheckReply(good.left(42), kChannelFrameBytes, ChannelReplyStart(5)), ReplyFault::WrongLength);
    QString badSum = good;
    // Index 43 is the checksum's last digit, so changing it spoils only the sum.
    badSum[43] = badSum[43] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(CheckReply(badSum, kChannelFrameBytes, ChannelReplyStart(5)), ReplyFault::BadChecksum);
    // The start includes the address, so a sound reply for channel 5 fails the start expected for
    // channel 6.
    EXPECT_EQ(CheckReply(good, kChannelFrameBytes, ChannelReplyStart(6)), ReplyFault::WrongStart);
    // A block reply with another command but a sound checksum fails on its beginning.
    const QString wrongCommand = FrameChecksum("BB040A0100" + QString(16, QLatin1Char('0')), false);
    EXPECT_EQ(CheckReply(wrongCommand, kBlockFrameBytes, BlockReplyStart(1)), ReplyFault::WrongStart);
    const QString block = BlockReply(2, "06FFFFFFFFFFFFFF");
    EXPECT_EQ(CheckReply(block, kBlockFrameBytes, BlockReplyStart(2)), ReplyFault::None);
    EXPECT_EQ(ReplyData(block, kBlockFrameBytes), "06FFFFFFFFFFFFFF");
}

TEST(Frames, BytesRoundTrip) {
    const QByteArray bytes("\xBB\x03\x02\x00\x00\x40", 6);
    EXPECT_EQ(HexToBytes(QStringLiteral("BB0302000040")), bytes);
    // HexToBytes reads either case, while BytesToHex writes upper case.
    EXPECT_EQ(HexToBytes(QStringLiteral("bb0302000040")), bytes);
    EXPECT_EQ(BytesToHex(bytes), QStringLiteral("BB0302000040"));
}

TEST(Frames, ParseRequest) {
    ParsedRequest r = ParseRequest(HexToBytes(ReadChannelRequest(16)));
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.command, 0x01);
    EXPECT_EQ(r.channel, 16);
    EXPECT_TRUE(r.data.isEmpty());

    r = ParseRequest(HexToBytes(WriteBlockRequest(6, "FF4523F1300505FF")));
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.command, 0x04);
    EXPECT_EQ(r.block, 6);
    EXPECT_EQ(BytesToHex(r.data), "FF4523F1300505FF");

    // The identity request carries address 0000, which is block 0.
    EXPECT_EQ(ParseRequest(HexToBytes(IdentRequest())).block, 0);
    EXPECT_FALSE(ParseRequest(HexToBytes("BB0302000041")).valid);    // checksum
    EXPECT_FALSE(ParseRequest(HexToBytes("BB030300000040")).valid);  // length field disagrees
    EXPECT_FALSE(ParseRequest(HexToBytes("AA0302000051")).valid);    // start byte
    // An address that names no channel: the frame is sound, the channel is not.
    r = ParseRequest(HexToBytes(FrameChecksum("BB01021100", false)));
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.channel, 0);
    r = ParseRequest(HexToBytes(FrameChecksum("BB01020009", false)));  // 144 / 16 = 129
    EXPECT_EQ(r.channel, 0);
    r = ParseRequest(HexToBytes(FrameChecksum("BB03020700", false)));
    // A block address past those built above gives -1, whereas an unknown channel address gives 0.
    EXPECT_EQ(r.block, -1);
}
