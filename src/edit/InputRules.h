#pragma once

#include <QChar>
#include <QString>

// The rules for what the channel editor and the DTMF fields accept. Pure functions over texts,
// so the editor, a file import or a command line can apply the very same rules.

// ---- key filters: may this character be typed into the field at all? ----
// Control characters (backspace, return, the clipboard shortcuts ...) insert nothing and always
// pass; among printable characters only those that can belong to the field do.
bool FrequencyKeyPasses(QChar c);  // digits and the point
bool ToneKeyPasses(QChar c);       // digits and the point
bool CodeKeyPasses(QChar c);       // octal digits 0-7
bool DtmfKeyPasses(QChar c);       // digits

// ---- frequencies ----
enum class FrequencyVerdict { Accepted, Empty, Malformed, OutOfBand };

struct FrequencyCheck {
    FrequencyVerdict verdict;
    QString text;  // the frequency text (nnn.nnnnn) when accepted, else empty
};

// The frequency acceptance rule: the text must be digits with at most one point; its value,
// taken to the nearest tenth of a MHz with halves to even, must lie within [lowMHz, highMHz].
// The accepted text is brought to three digits, a point and five digits; further decimals
// are dropped (435 -> 435.00000, 435.123456 -> 435.12345, 0435.5 -> 435.50000).
FrequencyCheck CheckFrequency(const QString &text, int lowMHz, int highMHz);

// The normal form alone, for a text already known to be digits with at most one point.
QString FrequencyNormalForm(const QString &text);

// ---- CTCSS tones ----
// Accepts 60.7 to 254.1 Hz (value taken to the nearest tenth, halves to even). The result is
// the text with ".0" appended when it has no point, and without leading zeros beyond three
// integer digits (0100 -> 100.0, 067 -> 067.0). A text that is not digits with exactly one
// digit after an optional point (67., 67.05, 6e1) is refused: the table only ever holds a tone
// with one decimal. Returns an empty string when refused.
QString CheckTone(const QString &text);

// ---- DCS codes ----
// Accepts one to three octal digits; the result is zero-filled to three digits (23 -> 023).
// Returns an empty string when refused.
QString CheckCode(const QString &text);

// ---- DTMF times ----
// The text to keep in a DTMF time field: the number without leading zeros when the text is a
// number in [low, high], otherwise the field's replacement text.
QString DtmfTimeText(const QString &text, int low, int high, const QString &replacement);

// Rounds a decimal text of digits with at most one point to tenths, halves to even. Returns
// false when the text is not of that shape (no digit, a second point, another character).
bool DecimalToTenths(const QString &text, qint64 &tenths);
