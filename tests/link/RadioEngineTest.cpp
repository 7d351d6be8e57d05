/*
 * Checks the simulated radio's engine on three things: cutting whole requests out of a byte stream
 * however it is chunked, parsing fault specifications, and shaping the timing of replies when
 * faults are attached to numbered requests. Requests and replies are built with the Frames helpers
 * and compared as hex text.
 */
#include "RadioEngine.h"

#include "link/Frames.h"

#include <gtest/gtest.h>

TEST(RadioEngine, AssemblesRequestsFromAnyChunking) {
    RadioEngine engine(RadioEngine::FactoryImage(0));
    // Noise, a stray start byte with an impossible length, then two requests back to back.
    const QByteArray stream = QByteArray("\x00\x13\xBB\x7F", 4) + HexToBytes(ReadChannelRequest(3)) +
                              HexToBytes(WriteBlockRequest(2, QStringLiteral("03FFFFFFFFFFFFFF")));
    QVector<QByteArray> frames;
    QByteArray discarded;
    // Feeding one byte at a time is the finest chunking; takeFrames returns each frame as it
    // completes and appends the bytes it cannot use to discarded.
    for (char byte : stream)
        frames += engine.takeFrames(QByteArray(1, byte), &discarded);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(BytesToHex(frames[0]), ReadChannelRequest(3));
    EXPECT_EQ(BytesToHex(frames[1]), WriteBlockRequest(2, QStringLiteral("03FFFFFFFFFFFFFF")));
    EXPECT_EQ(discarded, QByteArray("\x00\x13\xBB\x7F", 4));
    // After the two complete frames nothing is left over.
    EXPECT_FALSE(engine.hasPartialFrame());

    // A request cut short is held until the program gives up on it.
    engine.takeFrames(HexToBytes(IdentRequest()).left(4));
    EXPECT_TRUE(engine.hasPartialFrame());
    EXPECT_EQ(BytesToHex(engine.dropPartialFrame()), IdentRequest().left(8));
    EXPECT_FALSE(engine.hasPartialFrame());
}

TEST(RadioEngine, FaultSpecifications) {
    // The form is a kind, an optional :ms, then @ and a request number counted from 1; the number
    // is required and must be at least 1, the time must not be negative, and only slow and split
    // accept one. Every rejection must fill error.
    const struct {
        const char *text;
        bool ok;
        FaultKind kind;
        int request, ms;
    } cases[] = {
        {"no-reply@1", true, FaultKind::NoReply, 1, 0},
        {"split:250@12", true, FaultKind::Split, 12, 250},
        {"slow@3", true, FaultKind::Slow, 3, 0},
        {"unknown-model@1", true, FaultKind::UnknownModel, 1, 0},
        {"extra-byte:5@1", false, FaultKind::NoReply, 0, 0},  // only slow and split take a time
        {"no-reply@0", false, FaultKind::NoReply, 0, 0},
        {"no-reply", false, FaultKind::NoReply, 0, 0},
        {"sparks@2", false, FaultKind::NoReply, 0, 0},
        {"slow:-5@2", false, FaultKind::NoReply, 0, 0},
    };
    for (const auto &c : cases) {
        Fault f;
        QString error;
        EXPECT_EQ(ParseFault(QString::fromLatin1(c.text), &f, &error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty()) << c.text;
            continue;
        }
        EXPECT_EQ(f.kind, c.kind) << c.text;
        EXPECT_EQ(f.request, c.request) << c.text;
        EXPECT_EQ(f.ms, c.ms) << c.text;
    }
}

TEST(RadioEngine, SplitAndSlowShapeTheReplyTiming) {
    RadioEngine engine(RadioEngine::FactoryImage(2));
    // Turnaround 7 ms; request 1 is split with no time given, request 2 is slow by 300 ms.
    engine.setTurnaroundMs(7);
    engine.addFault({FaultKind::Split, 1, 0});
    engine.addFault({FaultKind::Slow, 2, 300});
    const QByteArray ident = HexToBytes(BlockReply(0, QStringLiteral("000034353856524A")));

    // Request 1: the first part waits the turnaround and carries 7 bytes, the second part's delay
    // is 100 when the split gave no time, and together they make the whole identification reply.
    QVector<ReplyPart> parts = engine.handle(HexToBytes(IdentRequest()));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].delayMs, 7);
    EXPECT_EQ(parts[0].bytes + parts[1].bytes, ident);
    EXPECT_EQ(parts[0].bytes.size(), 7);
    EXPECT_EQ(parts[1].delayMs, 100);

    // Request 2 comes back whole, delayed 7 + 300 = 307 ms.
    parts = engine.handle(HexToBytes(IdentRequest()));
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].delayMs, 307);
    EXPECT_EQ(parts[0].bytes, ident);

    // Both on one request: a late reply in two parts, as a radio that answers in pieces.
    engine.addFault({FaultKind::Slow, 3, 700});
    engine.addFault({FaultKind::Split, 3, 150});
    // Request 3: the first part waits 7 + 700 = 707 ms and the second part's delay is the split
    // time, 150.
    parts = engine.handle(HexToBytes(IdentRequest()));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].delayMs, 707);
    EXPECT_EQ(parts[1].delayMs, 150);
    EXPECT_EQ(parts[0].bytes + parts[1].bytes, ident);
    // Each handle call counts as one request, so fault numbers follow the order of calls.
    EXPECT_EQ(engine.requestCount(), 3);
}
