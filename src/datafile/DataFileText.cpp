#include "datafile/DataFileText.h"

#include "codec/ChannelCodec.h"
#include "codec/HexText.h"
#include "codec/SettingsCodec.h"

#include <QStringList>

#include <algorithm>

const QString kDataFileExtension = QStringLiteral(".KT128");
const QString kDataFileFilter = QStringLiteral("*.KT128");

namespace {

// True only when s has exactly length characters, all hex; this is used for the 16-digit ident and
// the 32-digit records.
bool isHexText(const QString &s, int length) { return s.size() == length && hextext::isHex(s); }

// Splits at CR, LF or CR LF. A line end after the last line adds no empty line.
QStringList splitLines(const QString &text, int wanted) {
    QStringList lines;
    int start = 0;
    const int n = text.size();
    int i = 0;
    while (i < n && lines.size() < wanted) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // A CR followed directly by LF is one line end; skipping the LF here keeps it from
            // closing an extra empty line.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text after the last line end becomes the final line; when the text ends with a line end,
    // start equals n and nothing is added.
    if (lines.size() < wanted && start < n) lines.append(text.mid(start));
    return lines;
}

} // namespace

QString FormatDataFile(const MemoryImage &image) {
    static const QString crlf = QStringLiteral("\r\n");
    QString out;
    // 34 is the longest line, a 32-digit record, plus CR LF; this is only a capacity hint.
    out.reserve(kDataFileLines * 34);
    out += image.ident + crlf;
    for (const QString &b : image.blocks) out += b + crlf;
    for (const QString &r : image.records) out += r + crlf;
    return out;
}

QString ApplyDataFileExtension(const QString &path) {
    // The extension runs from the last "." of the file-name part; a dot in a folder name
    // does not count.
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > slash ? path.mid(dot) : QString();
    // The found extension is upper-cased before comparing, so "radio.kt128" stays as it is, while
    // "my.dir/radio" becomes "my.dir/radio.KT128" because its dot lies before the slash.
    if (ext.toUpper() == kDataFileExtension) return path;
    return path + kDataFileExtension;
}

DataFileParse ParseDataFile(const QByteArray &bytes) {
    DataFileParse p;
    if (bytes.isEmpty()) {
        p.error = DataFileError::Empty;
        return p;
    }
    if (bytes.size() > kDataFileMaxBytes) {
        p.error = DataFileError::TooLarge;
        return p;
    }
    // Latin-1 maps every byte to one character, so a binary file cannot trip the decoding;
    // anything outside hex text is refused below.
    const QStringList lines = splitLines(QString::fromLatin1(bytes), kDataFileLines);
    // Stores the error and the 1-based line and returns a copy of p; pieces already put into the
    // image stay there, but ok() is false.
    auto fail = [&p](DataFileError e, int line) {
        p.error = e;
        p.line = line;
        return p;
    };

    // Line 1: only characters 5-6 (the first model-code character) are examined.
    const QString ident = lines.value(0).trimmed().toUpper();
    if (ident.size() < 6 || !hextext::isHex(ident.mid(4, 2))) return fail(DataFileError::BadIdent, 1);
    // Characters 5-6 are one model-code character written as a hex pair; that character is what
    // ModelIndexFromCodeChar maps to an index, or to -1.
    p.modelIndex = ModelIndexFromCodeChar(QChar(ident.mid(4, 2).toInt(nullptr, 16)));
    if (p.modelIndex < 0) return fail(DataFileError::UnknownModel, 1);
    // A 16-digit ident is kept as written; any other length is replaced by the model's standard
    // ident line.
    p.image.ident = isHexText(ident, 16) ? ident : IdentBlockText(p.modelIndex);

    // The decoders need somewhere to write; scratchPanel and scratchRow are filled only to check
    // the lines and are then thrown away.
    SettingsPanel scratchPanel = DefaultSettingsPanel();
    for (int n = 1; n <= kSettingsBlockCount; ++n) {
        const int lineNo = n + 1;
        if (lineNo > lines.size()) return fail(DataFileError::MissingLine, lineNo);
        const QString b = lines.at(lineNo - 1).trimmed().toUpper();
        if (!DecodeSettingsBlockText(n, b, scratchPanel, &p.detail)) return fail(DataFileError::BadSettings, lineNo);
        p.image.blocks[n - 1] = b;
    }

    ChannelRow scratchRow;
    for (int n = 1; n <= kChannelCount; ++n) {
        const int lineNo = n + 7;
        if (lineNo > lines.size()) return fail(DataFileError::MissingLine, lineNo);
        const QString r = lines.at(lineNo - 1).trimmed().toUpper();
        // An unused channel; its bytes are kept when they are a record, so they go back as they came.
        if (r.startsWith(QLatin1String("FF")))
            p.image.records[n - 1] = isHexText(r, 32) ? r : kEmptyRecord;
        else if (DecodeChannelRecord(r, scratchRow, &p.detail) != DecodeStatus::Malformed)
            p.image.records[n - 1] = r;
        else
            return fail(DataFileError::BadChannel, lineNo);
    }
    return p;
}

QString DataFileErrorText(const DataFileParse &parse, bool chinese) {
    const QString n = QString::number(parse.line);
    // When present, the decoder's reason is appended in parentheses, only in the English settings
    // and channel messages.
    const QString why = parse.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parse.detail);
    switch (parse.error) {
    case DataFileError::None: return QString();
    case DataFileError::Empty:
        return chinese ? QStringLiteral("数据文件是空的，未打开。")
                       : QStringLiteral("The data file is empty; nothing was opened.");
    case DataFileError::TooLarge:
        return chinese ? QStringLiteral("文件太大，不是数据文件，未打开。")
                       : QStringLiteral("The file is too large to be a data file; nothing was opened.");
    case DataFileError::MissingLine:
        return chinese ? QStringLiteral("数据文件不完整：缺少第 %1 行（需要 135 行），未打开。").arg(n)
                       : QStringLiteral("The data file is incomplete: line %1 is missing (135 lines are needed); "
                                        "nothing was opened.")
                             .arg(n);
    case DataFileError::BadIdent:
    // Both ident errors share one message.
    case DataFileError::UnknownModel:
        return chinese
                   ? QStringLiteral("数据文件第 1 行不是有效的型号信息，未打开。")
                   : QStringLiteral("Line 1 of the data file holds no valid model information; nothing was opened.");
    case DataFileError::BadSettings:
        return chinese ? QStringLiteral("数据文件第 %1 行不是有效的设置数据，未打开。").arg(n)
                       : QStringLiteral("Line %1 of the data file is not a valid settings block%2; nothing was opened.")
                             .arg(n, why);
    case DataFileError::BadChannel:
        return chinese ? QStringLiteral("数据文件第 %1 行不是有效的信道数据，未打开。").arg(n)
                       : QStringLiteral("Line %1 of the data file is not a valid channel record%2; nothing was opened.")
                             .arg(n, why);
    }
    // Reached only for a value outside the enum's cases.
    return QString();
}
