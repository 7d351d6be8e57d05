#pragma once

#include <QString>

// Small character tests and formatters shared by the record and block codecs.
namespace hextext {

inline bool isDecimalChar(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

inline bool isHexChar(QChar c) {
    return isDecimalChar(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// Non-empty and every character a decimal digit (no sign, no blanks).
inline bool isDecimal(const QString &s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!isDecimalChar(c)) return false;
    return true;
}

// Non-empty and every character a hex digit of either case.
inline bool isHex(const QString &s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!isHexChar(c)) return false;
    return true;
}

// A byte as two upper-case hex digits.
inline QString byteHex(int value) { return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

// 0..99 as two decimal digits: the BCD form of a byte.
inline QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace hextext
