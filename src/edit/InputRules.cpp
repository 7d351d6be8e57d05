/*
 * Implements the header's input rules as pure text functions. Key filters pass control characters
 * plus the field's own characters. The checks turn a field's text into its stored form, or refuse
 * it with an empty result. Frequency and tone checks both go through DecimalToTenths, so limits
 * are compared in whole tenths. The accepted text is built from the typed characters, not from the
 * rounded value.
 */
#include "edit/InputRules.h"

#include <limits>

namespace {

// Characters below 0x20 and DEL count as control characters, so backspace and the clipboard
// shortcuts are never filtered out.
bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isOctal(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('7'); }

bool allDigits(const QString &s) {
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

}  // namespace

bool FrequencyKeyPasses(QChar c) { return isControl(c) || isDigit(c) || c == QLatin1Char('.'); }
bool ToneKeyPasses(QChar c) { return isControl(c) || isDigit(c) || c == QLatin1Char('.'); }
bool CodeKeyPasses(QChar c) { return isControl(c) || isOctal(c); }
bool DtmfKeyPasses(QChar c) { return isControl(c) || isDigit(c); }

bool DecimalToTenths(const QString &text, qint64 &tenths) {
    const int point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // A lone point has no digit on either side and is refused; "5." and ".5" both pass this test.
    if (whole.isEmpty() && fraction.isEmpty()) return false;
    // A second point falls into the fraction and fails the digit test here.
    if (!allDigits(whole) || !allDigits(fraction)) return false;

    // Exact decimal arithmetic: binary floating point would round 470.05 either way.
    qint64 value = 0;
    for (QChar c : whole) {
        // Caps the accumulated whole part at a hundredth of the qint64 maximum and stops reading
        // its digits.
        if (value > std::numeric_limits<qint64>::max() / 100) {  // far outside any band; keep it large
            value = std::numeric_limits<qint64>::max() / 100;
            break;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    // The first decimal becomes the tenths digit; every later decimal only decides the rounding.
    value = value * 10 + (fraction.isEmpty() ? 0 : fraction.at(0).unicode() - '0');
    const QString rest = fraction.mid(1);
    bool aboveHalf = false, exactlyHalf = false;
    if (!rest.isEmpty()) {
        const QChar first = rest.at(0);
        bool tailZero = true;
        for (int i = 1; i < rest.size(); ++i)
            if (rest.at(i) != QLatin1Char('0')) tailZero = false;
        aboveHalf = first > QLatin1Char('5') || (first == QLatin1Char('5') && !tailZero);
        exactlyHalf = first == QLatin1Char('5') && tailZero;
    }
    // Halves go to even. "470.05" gives 4700, which is even and stays. "470.15" gives 4701 and
    // becomes 4702. "470.051" is above half and becomes 4701.
    if (aboveHalf || (exactlyHalf && value % 2 != 0)) ++value;
    tenths = value;
    return true;
}

QString FrequencyNormalForm(const QString &text) {
    const int point = text.indexOf(QLatin1Char('.'));
    // Without a point, the text is padded to three digits and gets five zero decimals: "5" ->
    // "005.00000". With a point, "5.1" becomes "0005.100000", and nine characters from index 1
    // give "005.10000".
    if (point < 0) return (QStringLiteral("000") + text).right(3) + QStringLiteral(".00000");
    // Three characters before the first point, the point and five decimals: "000" in front and
    // "00000" behind, then nine characters from the point's position counted from 1.
    return (QStringLiteral("000") + text + QStringLiteral("00000")).mid(point, 9);
}

FrequencyCheck CheckFrequency(const QString &text, int lowMHz, int highMHz) {
    if (text.isEmpty()) return {FrequencyVerdict::Empty, QString()};
    qint64 tenths = 0;
    if (!DecimalToTenths(text, tenths)) return {FrequencyVerdict::Malformed, QString()};
    // Both limits are inclusive. With a 400-470 band, "470.05" rounds to 4700 and is accepted,
    // while "470.051" rounds to 4701 and is out of band.
    if (tenths < qint64(lowMHz) * 10 || tenths > qint64(highMHz) * 10) return {FrequencyVerdict::OutOfBand, QString()};
    return {FrequencyVerdict::Accepted, FrequencyNormalForm(text)};
}

QString CheckTone(const QString &text) {
    qint64 tenths = 0;
    if (text.isEmpty() || !DecimalToTenths(text, tenths)) return QString();
    // The range is checked on the rounded value before the shape, so "67.05" (670) passes here and
    // is refused just below for its second decimal.
    if (tenths < 607 || tenths > 2541) return QString();
    int point = text.indexOf(QLatin1Char('.'));
    if (point > 0 && text.size() - point - 1 != 1) return QString();
    if (point == 0) return QString();
    QString tone = point < 0 ? text + QStringLiteral(".0") : text;
    // A tone has at most three integer digits (the tone fields hold five characters, and the
    // signalling text is read by position): surplus leading zeros go.
    point = tone.indexOf(QLatin1Char('.'));
    // Only zeros beyond the third integer digit go: "0100.0" loses one zero, while "067.0" keeps
    // its zero.
    while (point > 3 && tone.startsWith(QLatin1Char('0'))) {
        tone.remove(0, 1);
        --point;
    }
    return tone;
}

QString CheckCode(const QString &text) {
    if (text.isEmpty() || text.size() > 3) return QString();
    for (QChar c : text)
        if (!isOctal(c)) return QString();
    return text.rightJustified(3, QLatin1Char('0'));
}

QString DtmfTimeText(const QString &text, int low, int high, const QString &replacement) {
    // At most nine digits keeps toInt within int range.
    if (text.isEmpty() || text.size() > 9 || !allDigits(text)) return replacement;
    const int value = text.toInt();
    if (value < low || value > high) return replacement;
    return QString::number(value);
}
