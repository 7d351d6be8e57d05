#include "lang/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <iconv.h>

#include <vector>

namespace {

QString fromGb18030(const QByteArray &bytes) {
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes);
    std::vector<char> out(bytes.size() * 4 + 16);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = bytes.size();
    char *outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            // An invalid sequence: keep going past the bad byte rather than lose the rest.
            if (outLeft < 3) break;
            *outPtr++ = '?';
            --outLeft;
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return QString::fromUtf8(out.data(), static_cast<int>(outPtr - out.data()));
}

QString utf16(const QByteArray &bytes, QStringConverter::Encoding order) {
    QStringDecoder decoder(order, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString sectionName(const QString &line) {
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool isSection(const QString &line) {
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

// A value enclosed in a pair of matching quotes loses them, as with the system's profile
// functions; that is also the way to keep blanks at either end of a text ("File: ").
QString unquoted(const QString &value) {
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

// Splits "key=value" (spaces around the key and the value are not part of them).
bool splitEntry(const QString &line, QString &key, QString &value) {
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

}  // namespace

IniFile::IniFile(const QString &path) {
    QFile f(path);
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly)) {
        readError_ = f.errorString();
        return;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        readError_ = f.errorString();
        return;
    }
    setText(decode(bytes));
}

QString IniFile::decode(const QByteArray &raw) {
    // Editors that save "Unicode" write UTF-16 with a byte-order mark; the mark tells the order.
    if (raw.startsWith("\xFF\xFE")) return utf16(raw.mid(2), QStringConverter::Utf16LE);
    if (raw.startsWith("\xFE\xFF")) return utf16(raw.mid(2), QStringConverter::Utf16BE);
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QString utf8 = QString::fromUtf8(bytes);
    if (utf8.toUtf8() == bytes) return utf8;  // valid UTF-8 survives the round trip unchanged
    return fromGb18030(bytes);
}

void IniFile::setText(const QString &text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines_ = t.split(QLatin1Char('\n'));
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

int IniFile::findSection(const QString &section) const {
    for (int i = 0; i < lines_.size(); ++i)
        if (isSection(lines_[i]) && sectionName(lines_[i]).compare(section, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const {
    const int start = findSection(section);
    if (start < 0) return defaultValue;
    for (int i = start + 1; i < lines_.size() && !isSection(lines_[i]); ++i) {
        QString k, v;
        if (splitEntry(lines_[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0) return unquoted(v);
    }
    return defaultValue;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &rawValue) {
    // A line break in the value would start a new entry of the file: it becomes a blank.
    QString value = rawValue;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Quote what reading would otherwise change: blanks at either end, or quotes of its own.
    if (value != value.trimmed() || unquoted(value) != value) value = QLatin1Char('"') + value + QLatin1Char('"');
    const QString entry = key + QLatin1Char('=') + value;
    int start = findSection(section);
    if (start < 0) {
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) lines_.append(QString());
        lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines_.append(entry);
        changed_ = true;
        return;
    }
    int lastEntry = start;
    for (int i = start + 1; i < lines_.size() && !isSection(lines_[i]); ++i) {
        QString k, v;
        if (splitEntry(lines_[i], k, v)) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                // A line that already reads as this value stays as the user wrote it; a changed one
                // keeps the key's spelling as found.
                if (unquoted(v) != unquoted(value)) {
                    lines_[i] = k + QLatin1Char('=') + value;
                    changed_ = true;
                }
                return;
            }
            lastEntry = i;
        }
    }
    lines_.insert(lastEntry + 1, entry);
    changed_ = true;
}

QString IniFile::text() const {
    QString out;
    for (const QString &l : lines_) out += l + QLatin1String("\r\n");
    return out;
}

SaveOutcome IniFile::save(const QString &path) const {
    if (!readError_.isEmpty()) return {false, readError_};
    // Rewriting a file that would come out the same only risks it: on a full disk, every start
    // would put the settings in danger.
    if (!changed_ && QFileInfo::exists(path)) return {true, QString()};
    return SaveFileWhole(path, text().toUtf8());
}
