/*
 * Checks the channel record codec, which turns a nine-cell channel row into a 32-hex-digit record
 * and back, through fixed worked examples, the empty and unused records, transmit inhibit, hex
 * that decodes to odd text, malformed input and rows the encoder cannot fully read. On
 * DecodeStatus::Unused or Malformed the caller's row is left as it was, so those tests compare it
 * with its prior value. Two seeded random tests close the loop. Generated editor rows must survive
 * encode then decode, and any random record that decodes must encode to a record that decodes to
 * the same row.
 */
#include "codec/ChannelCodec.h"
#include "support/ChannelRows.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Tones entered in the editor carry one to three integer digits; decoded tones always three.
ChannelRow withDecodedToneForm(ChannelRow r) {
    // Columns 1 and 3 are the two signalling cells; every other column passes through unchanged,
    // as do signalling cells that are not CTS tones.
    for (int c : {1, 3}) {
        if (!r[c].startsWith(QLatin1String("CTS:"))) continue;
        QString tone = r[c].mid(4);
        // Zeros go in front until the dot sits at index 3, so "67.0" becomes "067.0" and "254.1"
        // stays as it is; the tone text must contain a dot, as every generated tone does.
        while (tone.indexOf(QLatin1Char('.')) < 3)
            tone.prepend(QLatin1Char('0'));
        r[c] = QStringLiteral("CTS:") + tone;
    }
    return r;
}

// Brackets each cell so that empty cells stay visible in assertion messages.
std::string describe(const ChannelRow &r) {
    std::string out;
    for (const QString &c : r)
        out += '[' + c.toStdString() + ']';
    return out;
}

// One worked case: the row as typed, the record it must encode to, and the row decoding gives
// back, which differs from the input only in tone form.
struct Example {
    ChannelRow in;
    const char *record;
    ChannelRow decoded;
};

}  // namespace

TEST(ChannelCodec, WorkedExamplesEncodeAndDecode) {
    // Traces: frequencies are BCD bytes, least significant first, so 446.12500 is 00 25 61 44;
    // signalling words go low byte first, so 0x0670 (CTS 67.0) is 70 06, 0xC754 (DTS-:754) is 54
    // C7 and 0x8023 (DTS+:023) is 23 80; "No" is FFFF.
    const Example examples[] = {
        {row({"446.12500", "CTS:67.0", "446.12500", "DTS-:754", "High", "Narrow", "Yes", "No", "Yes"}),
         "0025614400256144700654C729FFFFFF",
         row({"446.12500", "CTS:067.0", "446.12500", "DTS-:754", "High", "Narrow", "Yes", "No", "Yes"})},
        {row({"136.02500", "No", "", "", "Low", "Wide", "No", "Yes", "No"}), "00256013FFFFFFFFFFFFFFFF76FFFFFF",
         row({"136.02500", "No", "", "", "Low", "Wide", "No", "Yes", "No"})},
        {row({"462.56250", "DTS+:023", "467.56250", "CTS:254.1", "High", "Wide", "No", "No", "No"}),
         "5062254650627546238041253FFFFFFF",
         row({"462.56250", "DTS+:023", "467.56250", "CTS:254.1", "High", "Wide", "No", "No", "No"})},
        // Tones below 100 Hz get a leading zero digit in the word: 100.0 is 0x1000, 60.7 is 0x0607.
        {row({"400.00000", "CTS:100.0", "400.00000", "CTS:60.7", "Low", "Narrow", "Yes", "Yes", "Yes"}),
         "00000040000000400010070620FFFFFF",
         row({"400.00000", "CTS:100.0", "400.00000", "CTS:060.7", "Low", "Narrow", "Yes", "Yes", "Yes"})},
    };
    for (const Example &e : examples) {
        SCOPED_TRACE(e.record);
        EXPECT_EQ(EncodeChannelRow(e.in), QLatin1String(e.record));
        ChannelRow out;
        QString error;
        // ASSERT ends this case if decoding fails and prints the codec's error text.
        ASSERT_EQ(DecodeChannelRecord(QLatin1String(e.record), out, &error), DecodeStatus::Ok) << error.toStdString();
        EXPECT_EQ(out, e.decoded);
        // Both tone forms are the same tone.
        EXPECT_EQ(EncodeChannelRow(out), QLatin1String(e.record));
    }
}

TEST(ChannelCodec, EmptyRowAndUnusedRecord) {
    // An all-empty row encodes to kEmptyRecord, which the next line pins to 32 F digits.
    EXPECT_EQ(EncodeChannelRow(ChannelRow{}), kEmptyRecord);
    EXPECT_EQ(kEmptyRecord, QString(32, QLatin1Char('F')));

    const ChannelRow before = row({"446.12500", "No", "", "", "Low", "Wide", "No", "Yes", "No"});
    ChannelRow r = before;
    // Unused leaves the output row exactly as it was, so the caller's previous contents survive.
    EXPECT_EQ(DecodeChannelRecord(kEmptyRecord, r), DecodeStatus::Unused);
    EXPECT_EQ(r, before);
    // Bit 7 alone decides, whatever the rest of the record holds.
    EXPECT_EQ(DecodeChannelRecord(QStringLiteral("0025614400256144700654C7A9FFFFFF"), r), DecodeStatus::Unused);
    EXPECT_EQ(r, before);
}

TEST(ChannelCodec, TransmitInhibitByFlagOrByLeadingF) {
    ChannelRow r;
    // Bit 6 set (0x69): the stored transmit frequency and word are not shown.
    ASSERT_EQ(DecodeChannelRecord(QStringLiteral("0025614400256144700654C769FFFFFF"), r), DecodeStatus::Ok);
    // The transmit frequency and signalling come back empty while the receive fields, tone form
    // and flag cells decode as usual.
    EXPECT_EQ(r, row({"446.12500", "CTS:067.0", "", "", "High", "Narrow", "Yes", "No", "Yes"}));

    // Bit 6 clear but the transmit frequency starts with F: inhibited too, and writing it back sets bit 6.
    ASSERT_EQ(DecodeChannelRecord(QStringLiteral("00256144FFFFFFFF7006FFFF29FFFFFF"), r), DecodeStatus::Ok);
    EXPECT_TRUE(r[2].isEmpty());
    EXPECT_TRUE(r[3].isEmpty());
    // Writing it back sets 0x40 in the flag byte, so 0x29 becomes 0x69, and keeps F in both
    // transmit fields.
    EXPECT_EQ(EncodeChannelRow(r), QStringLiteral("00256144FFFFFFFF7006FFFF69FFFFFF"));
}

TEST(ChannelCodec, LowerCaseHexIsRead) {
    ChannelRow r;
    // Only the letter case differs from the first worked example; the transmit word "54c7" still
    // reads as DTS-:754.
    ASSERT_EQ(DecodeChannelRecord(QStringLiteral("0025614400256144700654c729ffffff"), r), DecodeStatus::Ok);
    EXPECT_EQ(r[3], QStringLiteral("DTS-:754"));
}

TEST(ChannelCodec, RecordsOfOddContentsDecodeAsText) {
    // What a radio holds is shown digit for digit; only text that is no record is refused.
    const struct {
        const char *record;
        int column;
        const char *text;
    } cases[] = {
        {"002561A400256144700654C729FFFFFF", 0, "A46.12500"}, {"002561440025A144700654C729FFFFFF", 2, "44A.12500"},
        {"0025614400256144700A54C729FFFFFF", 1, "CTS:0A7.0"}, {"0025614400256144708954C729FFFFFF", 1, "DTS+:970"},
        {"002561440025614470065DC729FFFFFF", 3, "DTS-:75D"},  {"0025614400256144700654D729FFFFFF", 3, "CTS:D75.4"},
        {"0025614400256144700654B729FFFFFF", 3, "CTS:B75.4"},
    };
    // Traces: "7089" is word 0x8970, and a leading 8 reads as DTS+ with code 970; "54D7" is
    // 0xD754, and a leading D (or B) reads as a CTS tone whose first digit is that letter; "5DC7"
    // keeps DTS- with the letter as its last digit.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record);
        ChannelRow r;
        ASSERT_EQ(DecodeChannelRecord(QLatin1String(c.record), r), DecodeStatus::Ok);
        EXPECT_EQ(r[c.column], QLatin1String(c.text));
        // Encoding the decoded row must reproduce the record digit for digit, letters included.
        EXPECT_EQ(EncodeChannelRow(r), QLatin1String(c.record));
    }
}

TEST(ChannelCodec, MalformedRecordsChangeNothing) {
    // Each entry is refused as a whole: no text, 31 or 33 digits, a non-hex flag byte, a trailing
    // blank, or one non-hex digit in the transmit signalling word.
    const char *const records[] = {
        "",
        "0025614400256144700654C729FFFFF",    // 31 digits
        "0025614400256144700654C729FFFFFFF",  // 33 digits
        "0025614400256144700654C7ZZFFFFFF",   // flags not hex
        "0025614400256144700654C729FFFFF ",   // blank
        "002561440025614470065XC729FFFFFF",   // not hex where nobody reads
    };
    const ChannelRow before = row({"146.00000", "No", "", "", "Low", "Wide", "No", "No", "No"});
    for (const char *rec : records) {
        SCOPED_TRACE(rec);
        ChannelRow r = before;
        QString error;
        // Malformed must leave the row as it was and fill the error text.
        EXPECT_EQ(DecodeChannelRecord(QLatin1String(rec), r, &error), DecodeStatus::Malformed);
        EXPECT_EQ(r, before);
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ChannelCodec, UnreadableCellsStillGiveAFullRecord) {
    // Rows like these never come from the editor or the decoder; the record stays 32 hex digits
    // with the unreadable fields written as F.
    const struct {
        ChannelRow in;
        const char *record;
    } cases[] = {
        {row({"446.125", "CTS:abc", "446.12500", "", "High", "Wide", "Yes", "Yes", "Yes"}),
         "FFFFFFFF00256144FFFFFFFF2CFFFFFF"},
        {row({"446.12500", "DTS+:09", "446.12500", "DTS-:7777", "Low", "Narrow", "No", "No", "No"}),
         "0025614400256144FFFFFFFF33FFFFFF"},
        {row({"446.12500", "CTS:1000.0", "", "", "", "", "", "", ""}), "00256144FFFFFFFFFFFFFFFF60FFFFFF"},
    };
    // Traces: "446.125", with three decimals, and "CTS:abc" give F over the receive frequency and
    // word, while the transmit frequency still encodes and the empty transmit tone becomes FFFF;
    // in the third case the four-digit tone fills its word with F, and the empty transmit cells
    // give F fields and flag bit 0x40.
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeChannelRow(c.in), QLatin1String(c.record));
        // IsEncodableRow reports these same rows as not fully readable even though the encoder
        // still returns a record.
        EXPECT_FALSE(IsEncodableRow(c.in));
    }
    // An all-empty row counts as encodable, but an empty frequency beside a filled cell does not.
    EXPECT_TRUE(IsEncodableRow(ChannelRow{}));
    EXPECT_FALSE(IsEncodableRow(row({"", "No"})));
    EXPECT_TRUE(IsEncodableRow(row({"136.02500", "No", "", "", "Low", "Wide", "No", "Yes", "No"})));
}

namespace {

QString randomSignalling(std::mt19937 &rng) {
    // "No" one time in four, an editor-form CTS tone one in four, and a DCS code the other half.
    switch (rng() % 4) {
    case 0:
        return QStringLiteral("No");
    case 1: {
        // Tenths from 607 to 2541, that is 60.7 to 254.1, printed with one to three integer digits
        // and no padding.
        const int tenths = 607 + int(rng() % (2541 - 607 + 1));
        // The editor's form: no leading zeros.
        return QStringLiteral("CTS:%1.%2").arg(tenths / 10).arg(tenths % 10);
    }
    default: {
        const int code = int(rng() % 512);
        // A code from 0 to 511 printed as three octal digits, so each result lies in 000..777 and
        // holds no 8 or 9.
        return QStringLiteral("%1:%2").arg(rng() % 2 ? "DTS+" : "DTS-").arg(code, 3, 8, QLatin1Char('0'));
    }
    }
}

QString randomFrequency(std::mt19937 &rng) {
    // Whole MHz from 136 to 470 with five zero-padded decimals, the form the worked examples use.
    const int mhz = 136 + int(rng() % (470 - 136 + 1));
    return QStringLiteral("%1.%2").arg(mhz).arg(int(rng() % 100000), 5, 10, QLatin1Char('0'));
}

ChannelRow randomRow(std::mt19937 &rng) {
    ChannelRow r;
    // One row in ten stays empty and must encode to a record that decodes as Unused.
    if (rng() % 10 == 0) return r;
    auto yesNo = [&] { return QString::fromLatin1(rng() % 2 ? "Yes" : "No"); };
    r[0] = randomFrequency(rng);
    r[1] = randomSignalling(rng);
    // Three rows in four get transmit cells; the rest leave columns 2 and 3 empty, which the codec
    // writes as transmit inhibited.
    if (rng() % 4) {
        r[2] = randomFrequency(rng);
        r[3] = randomSignalling(rng);
    }
    r[4] = QString::fromLatin1(rng() % 2 ? "High" : "Low");
    r[5] = QString::fromLatin1(rng() % 2 ? "Wide" : "Narrow");
    r[6] = yesNo();
    r[7] = yesNo();
    r[8] = yesNo();
    return r;
}

}  // namespace

TEST(ChannelCodec, RoundTripOfGeneratedRows) {
    // A fixed seed makes any failure repeat run to run; describe(in) prints the failing row.
    std::mt19937 rng(20240611);
    for (int i = 0; i < 20000; ++i) {
        const ChannelRow in = randomRow(rng);
        ASSERT_TRUE(IsEncodableRow(in)) << describe(in);
        const QString rec = EncodeChannelRow(in);
        ASSERT_EQ(rec.size(), 32);
        ChannelRow out;
        const DecodeStatus status = DecodeChannelRecord(rec, out);
        // An empty row encodes to kEmptyRecord, whose flag byte FF has bit 7 set, so it decodes as
        // Unused.
        if (in[0].isEmpty()) {
            EXPECT_EQ(status, DecodeStatus::Unused);
            continue;
        }
        ASSERT_EQ(status, DecodeStatus::Ok) << describe(in);
        // The decoder returns tones with three integer digits, so the input is compared after
        // being padded the same way.
        ASSERT_EQ(out, withDecodedToneForm(in)) << describe(in);
        ASSERT_EQ(EncodeChannelRow(out), rec);
    }
}

TEST(ChannelCodec, AnyDecodedRecordEncodesBackToItself) {
    // Random records over the digits that matter: whatever decodes must be a row the encoder
    // reads fully and that encodes to a record decoding to the same row.
    std::mt19937 rng(7);
    const QString alphabet = QStringLiteral("0123456789ABCDEF");
    // The biased digit set makes F fields, C and 8 signalling prefixes and decimal digits common
    // in the generated records.
    const QString likely = QStringLiteral("0123457FC8");
    int decoded = 0;
    for (int i = 0; i < 50000; ++i) {
        QString rec;
        for (int k = 0; k < 32; ++k)
            rec += (rng() % 4 ? likely[int(rng() % likely.size())] : alphabet[int(rng() % 16)]);
        // Digit 24 is the high digit of the flag byte; keeping it within 0-7 leaves bit 7 clear,
        // so most records are not Unused.
        rec[24] = alphabet[int(rng() % 8)];  // mostly used channels
        ChannelRow out;
        if (DecodeChannelRecord(rec, out) != DecodeStatus::Ok) continue;
        ++decoded;
        QString why;
        ASSERT_TRUE(IsEncodableRow(out, &why)) << rec.toStdString() << ' ' << why.toStdString();
        ChannelRow again;
        ASSERT_EQ(DecodeChannelRecord(EncodeChannelRow(out), again), DecodeStatus::Ok) << rec.toStdString();
        ASSERT_EQ(again, out) << rec.toStdString();
    }
    // Fails if the random records almost never decode, which would make the loop above pass
    // without testing anything.
    EXPECT_GT(decoded, 1000);  // the generator must reach the decoder's success path
}
