/*
 * Keeps dated copies of images read from or written to the radio in a history folder, and lists
 * and thins them. A copy's name holds its local second, model letter, direction and a sequence
 * number. HistoryFileName builds these names and ParseHistoryFileName reads them back through one
 * pattern, so only matching files count as history. namedEntries lists those files newest first
 * without opening them. ListRadioHistory parses each one for its model and count of used channels;
 * SaveHistoryCopy picks a free sequence number, writes the copy and then prunes.
 */
#include "datafile/RadioHistory.h"

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"
#include "datafile/DataFileText.h"
#include "datafile/SaveFile.h"
#include "datafile/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Writes and reads the time part of names; it must stay in step with the digit groups of
// namePattern, or existing copies stop matching.
const char *const kTimeFormat = "yyyy-MM-dd_HHmmss";
// Model index 0, 1 or 2 picks the letter at that position; namePattern accepts the same three
// letters.
const char *const kModelLetters = "UPV";

const QRegularExpression &namePattern() {
    // The time, "_KT610", one model letter, "_read" or "_write", an optional "-N" of up to six
    // digits, then ".KT128" in exactly that case.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}_\\d{6})_KT610([UPV])_(read|write)(?:-(\\d{1,6}))?\\.KT128$"));
    return re;
}

// Later time first, then higher sequence, then path descending, so the order does not depend on
// the directory listing.
bool newerFirst(const HistoryEntry &a, const HistoryEntry &b) {
    if (a.name.when != b.name.when) return a.name.when > b.name.when;
    if (a.name.sequence != b.name.sequence) return a.name.sequence > b.name.sequence;
    return a.path > b.path;
}

// The copies named by this history, without reading them.
QList<HistoryEntry> namedEntries(const QString &folder) {
    QList<HistoryEntry> entries;
    const QDir dir(folder);
    for (const QString &file : dir.entryList({QStringLiteral("*.KT128")}, QDir::Files)) {
        const std::optional<HistoryName> name = ParseHistoryFileName(file);
        if (!name) continue;
        HistoryEntry e;
        e.path = dir.filePath(file);
        e.name = *name;
        // Taken from the name; ListRadioHistory replaces it with the model the file itself names
        // when the file parses.
        e.modelIndex = name->modelIndex;
        entries << e;
    }
    std::sort(entries.begin(), entries.end(), newerFirst);
    return entries;
}

}  // namespace

QString RadioHistoryFolder() { return UserDataFolder() + QStringLiteral("/history"); }

QString HistoryModelName(int modelIndex) {
    // Only 0-2 name a model; any other index gives an empty name.
    if (modelIndex < 0 || modelIndex > 2) return {};
    return QStringLiteral("KT610") + QLatin1Char(kModelLetters[modelIndex]);
}

QString HistoryFileName(const HistoryName &name) {
    QString file = name.when.toString(QLatin1String(kTimeFormat)) + QLatin1Char('_') +
                   HistoryModelName(name.modelIndex) + QLatin1Char('_') +
                   (name.direction == HistoryDirection::Read ? QStringLiteral("read") : QStringLiteral("write"));
    // The first copy of a second has no suffix and later ones get "-2", "-3"; this matches
    // ParseHistoryFileName reading a missing suffix as 1.
    if (name.sequence > 1) file += QLatin1Char('-') + QString::number(name.sequence);
    return file + kDataFileExtension;
}

std::optional<HistoryName> ParseHistoryFileName(const QString &fileName) {
    const QRegularExpressionMatch m = namePattern().match(fileName);
    if (!m.hasMatch()) return std::nullopt;
    HistoryName name;
    name.when = QDateTime::fromString(m.captured(1), QLatin1String(kTimeFormat));
    // The pattern checks digits, not a real time; month 13, for example, gives an invalid
    // QDateTime and the file is not history.
    if (!name.when.isValid()) return std::nullopt;
    name.modelIndex = int(QByteArray(kModelLetters).indexOf(m.captured(2).toLatin1()));
    name.direction = m.captured(3) == QLatin1String("read") ? HistoryDirection::Read : HistoryDirection::Write;
    name.sequence = m.captured(4).isEmpty() ? 1 : m.captured(4).toInt();
    // "-0" passes the pattern, but the 0 is refused here, so every parsed sequence is at least 1.
    if (name.sequence < 1) return std::nullopt;
    return name;
}

QList<HistoryEntry> ListRadioHistory(const QString &folder) {
    QList<HistoryEntry> entries = namedEntries(folder);
    for (HistoryEntry &e : entries) {
        QFile f(e.path);
        // An unreadable or refused file stays listed, with its fields from the name and
        // usedChannels untouched.
        if (!f.open(QIODevice::ReadOnly)) continue;
        // Reading one byte past the limit lets ParseDataFile refuse an oversized file as TooLarge.
        const DataFileParse parse = ParseDataFile(f.read(kDataFileMaxBytes + 1));
        if (!parse.ok()) continue;
        e.modelIndex = parse.modelIndex;
        e.usedChannels = 0;
        for (const QString &record : parse.image.records) {
            ChannelRow row;
            // A record counts only when DecodeChannelRecord returns Ok.
            if (DecodeChannelRecord(record, row) == DecodeStatus::Ok) ++e.usedChannels;
        }
    }
    return entries;
}

HistorySave SaveHistoryCopy(const MemoryImage &image, HistoryDirection direction, const QString &folder,
                            const QDateTime &now) {
    HistorySave out;
    try {
        HistoryName name;
        const QDateTime local = now.toLocalTime();
        // Drops the milliseconds, so the time in the name and the comparison with listed copies
        // agree to the second.
        name.when = QDateTime(local.date(), QTime(local.time().hour(), local.time().minute(), local.time().second()));
        name.direction = direction;
        name.modelIndex = ModelIndexFromIdent(image.ident);
        // Set before the model check, so a failure still reports where the copy would have gone.
        out.path = QDir(folder).filePath(HistoryFileName(name));
        if (name.modelIndex < 0) {
            out.reason = QStringLiteral("the image names no KT610 model");
            return out;
        }
        if (const QString why = MakeUserFolder(folder); !why.isEmpty()) {
            out.reason = why;
            return out;
        }
        // Copies of the same second, whatever their model or direction, are told apart by number.
        for (const HistoryEntry &e : namedEntries(folder))
            if (e.name.when == name.when) name.sequence = std::max(name.sequence, e.name.sequence + 1);
        out.path = QDir(folder).filePath(HistoryFileName(name));
        // The text is hex digits and CR LF only, so Latin-1 gives one byte per character.
        const SaveOutcome saved = SaveFileWhole(out.path, FormatDataFile(image).toLatin1());
        out.ok = saved.ok;
        out.reason = saved.reason;
        // Pruning runs only after a successful save, with the same now, so the new copy counts
        // among the newest.
        if (out.ok) PruneRadioHistory(folder, now);
    } catch (const std::exception &e) {
        out.ok = false;
        out.reason = QString::fromLocal8Bit(e.what());
    }
    return out;
}

QStringList PruneRadioHistory(const QString &folder, const QDateTime &now) {
    QStringList removed;
    const QList<HistoryEntry> entries = namedEntries(folder);
    const QDateTime limit = now.addDays(-kHistoryKeepDays);
    // The newest kHistoryKeepAtLeast copies are never removed; beyond them, only copies older than
    // kHistoryKeepDays go. A failed removal is skipped and is left out of removed.
    for (int i = kHistoryKeepAtLeast; i < entries.size(); ++i) {
        if (entries[i].name.when >= limit) continue;
        if (QFile::remove(entries[i].path)) removed << entries[i].path;
    }
    return removed;
}
