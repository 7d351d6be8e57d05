#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "datafile/SaveFile.h"

// An INI file as profile functions see it: sections and keys matched without regard to case,
// a missing file, section or key yields the caller's default, and writing a value keeps every
// other line of the file as it was. Blanks around a value are not part of it; a value enclosed
// in matching quotes (" or ') is read without them.
class IniFile {
public:
    IniFile() = default;
    // Reads the file; a missing or unreadable file is simply empty.
    explicit IniFile(const QString &path);

    // Text in UTF-16 (little or big endian) when it starts with a byte-order mark; otherwise
    // UTF-8 (a byte-order mark is skipped), and text that is not valid UTF-8 is taken as GB18030.
    static QString decode(const QByteArray &bytes);
    void setText(const QString &text);

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &key, const QString &value);

    QString text() const;  // the lines joined as the file is written (CR LF line ends)
    // Writes the file whole (UTF-8) or not at all, with the system's reason on failure. A file
    // that already holds every value written is left untouched, and a file that exists but could
    // not be read is never written over, since its other entries would be lost.
    SaveOutcome save(const QString &path) const;

private:
    int findSection(const QString &section) const;  // line index of "[section]", or -1
    QStringList lines_;
    bool changed_ = false;  // a WriteString changed a line since the file was read
    QString readError_;     // why an existing file could not be read
};
