/*
 * Checks the text rules for the editor's input fields. CheckFrequency gives a verdict and a
 * five-decimal form, and CheckTone and CheckCode return the normal text, or an empty string when
 * they refuse it. DtmfTimeText falls back to a given replacement, and the key filters decide which
 * typed characters each field lets through.
 */
#include "edit/InputRules.h"

#include <gtest/gtest.h>

namespace {

// Every verdict other than Accepted comes with an empty normal text.
struct FrequencyCase {
    const char *text;
    int low, high;
    FrequencyVerdict verdict;
    const char *normal;
};

TEST(InputRules, FrequencyAcceptanceAndNormalForm) {
    using V = FrequencyVerdict;
    // Digits past the fifth decimal are cut, not rounded, so 435.123456 gives 435.12345, and
    // leading zeros are dropped. A number too long to hold counts as out of band, while signs,
    // spaces, commas and exponents are malformed.
    const FrequencyCase cases[] = {
        {"435", 400, 470, V::Accepted, "435.00000"},
        {"435.0125", 400, 470, V::Accepted, "435.01250"},
        {"136.5", 136, 174, V::Accepted, "136.50000"},
        {"435.123456", 400, 470, V::Accepted, "435.12345"},
        {"0435.5", 400, 470, V::Accepted, "435.50000"},
        {"435.", 400, 470, V::Accepted, "435.00000"},
        {"400", 400, 470, V::Accepted, "400.00000"},
        {"470", 400, 470, V::Accepted, "470.00000"},
        // The range test looks at the value taken to tenths, halves to even.
        {"470.04", 400, 470, V::Accepted, "470.04000"},
        {"470.05", 400, 470, V::Accepted, "470.05000"},  // 470.0|5 -> 470.0 (even)
        {"470.050001", 400, 470, V::OutOfBand, ""},
        {"470.06", 400, 470, V::OutOfBand, ""},
        {"399.96", 400, 470, V::Accepted, "399.96000"},
        {"399.95", 400, 470, V::Accepted, "399.95000"},  // 399.9|5 -> 400.0 (even)
        {"399.85", 400, 470, V::OutOfBand, ""},          // 399.8|5 -> 399.8 (even)
        {"471", 400, 470, V::OutOfBand, ""},
        {"174.1", 136, 174, V::OutOfBand, ""},
        {"1435", 400, 470, V::OutOfBand, ""},
        {"", 400, 470, V::Empty, ""},
        {".", 400, 470, V::Malformed, ""},
        {"435.1.2", 400, 470, V::Malformed, ""},
        {"4.35e2", 400, 470, V::Malformed, ""},
        {"-435", 400, 470, V::Malformed, ""},
        {" 435", 400, 470, V::Malformed, ""},
        {"435,5", 400, 470, V::Malformed, ""},
        {"99999999999999999999999", 400, 470, V::OutOfBand, ""},
    };
    for (const auto &c : cases) {
        const FrequencyCheck r = CheckFrequency(QString::fromLatin1(c.text), c.low, c.high);
        EXPECT_EQ(r.verdict, c.verdict) << c.text;
        EXPECT_EQ(r.text, QString::fromLatin1(c.normal)) << c.text;
    }
}

TEST(InputRules, ToneCheck) {
    // Accepted tones run from 60.7 to 254.1 with at most one decimal, which is always written.
    // Leading zeros are trimmed to three integer digits, so 0067 becomes 067.0 while 67 stays
    // 67.0.
    const std::pair<const char *, const char *> cases[] = {
        {"67", "67.0"},
        {"100", "100.0"},
        {"67.0", "67.0"},
        {"067.0", "067.0"},
        {"60.7", "60.7"},
        {"254.1", "254.1"},
        {"0067", "067.0"},  // at most three integer digits: the field holds five characters
        {"0100", "100.0"},
        {"00100", "100.0"},
        {"0067.5", "067.5"},
        // refused: out of range, empty, not digits with one decimal
        {"60.6", ""},
        {"254.2", ""},
        {"300", ""},
        {"", ""},
        {"67.", ""},
        {"67.05", ""},
        {"67.00", ""},
        {"6e1", ""},
        {"6.7.0", ""},
        {"-67", ""},
        {".", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(CheckTone(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(InputRules, CodeCheck) {
    // Codes take octal digits only and are padded to three. 0777 has four digits and is refused
    // even though its value fits.
    const std::pair<const char *, const char *> cases[] = {
        {"23", "023"}, {"7", "007"}, {"0", "000"}, {"777", "777"}, {"023", "023"}, {"754", "754"}, {"", ""},
        {"778", ""},   {"8", ""},    {"18", ""},   {"1a", ""},     {" 23", ""},    {"0777", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(CheckCode(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(InputRules, DtmfTimes) {
    struct Case {
        const char *text;
        int low, high;
        const char *replacement, *out;
    };
    // Text outside low..high, or not a plain number, gives the replacement. An accepted value is
    // written without leading zeros, so 050 becomes 50.
    const Case cases[] = {
        {"5", 10, 500, "50", "50"},           {"501", 10, 500, "50", "50"},   {"", 10, 500, "50", "50"},
        {"10", 10, 500, "50", "10"},          {"500", 10, 500, "50", "500"},  {"050", 10, 500, "50", "50"},
        {"49", 50, 700, "300", "300"},        {"701", 50, 700, "300", "300"}, {"50", 50, 700, "300", "50"},
        {"700", 50, 700, "300", "700"},       {"1a", 10, 500, "50", "50"},    {"-20", 10, 500, "50", "50"},
        {"99999999999", 10, 500, "50", "50"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DtmfTimeText(QString::fromLatin1(c.text), c.low, c.high, QString::fromLatin1(c.replacement)),
                  QString::fromLatin1(c.out))
            << c.text;
}

TEST(InputRules, KeyFilters) {
    // Frequency and tone fields take digits and a decimal point.
    for (char c : {'0', '5', '9', '.'}) {
        EXPECT_TRUE(FrequencyKeyPasses(QLatin1Char(c))) << c;
        EXPECT_TRUE(ToneKeyPasses(QLatin1Char(c))) << c;
    }
    for (char c : {'a', '-', ' ', ',', '+', 'e'}) {
        EXPECT_FALSE(FrequencyKeyPasses(QLatin1Char(c))) << c;
        EXPECT_FALSE(ToneKeyPasses(QLatin1Char(c))) << c;
        EXPECT_FALSE(CodeKeyPasses(QLatin1Char(c))) << c;
        EXPECT_FALSE(DtmfKeyPasses(QLatin1Char(c))) << c;
    }
    // Code fields take only the octal digits 0 to 7.
    EXPECT_TRUE(CodeKeyPasses(QLatin1Char('0')));
    EXPECT_TRUE(CodeKeyPasses(QLatin1Char('7')));
    EXPECT_FALSE(CodeKeyPasses(QLatin1Char('8')));
    EXPECT_FALSE(CodeKeyPasses(QLatin1Char('9')));
    EXPECT_FALSE(CodeKeyPasses(QLatin1Char('.')));
    // DTMF times are whole numbers: digits, but no point.
    EXPECT_TRUE(DtmfKeyPasses(QLatin1Char('9')));
    EXPECT_FALSE(DtmfKeyPasses(QLatin1Char('.')));
    // Control characters 8 and 13 (backspace and carriage return) and 16 pass the frequency, code
    // and DTMF filters.
    for (int code : {8, 13, 16}) {
        EXPECT_TRUE(FrequencyKeyPasses(QChar(code)));
        EXPECT_TRUE(CodeKeyPasses(QChar(code)));
        EXPECT_TRUE(DtmfKeyPasses(QChar(code)));
    }
    EXPECT_FALSE(FrequencyKeyPasses(QChar(0x4E00)));  // a CJK character
}

}  // namespace
