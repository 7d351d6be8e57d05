#pragma once

#include "codec/MemoryImage.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The radio history: after every successful read and write, a dated copy of the image as a
// normal data file in $XDG_DATA_HOME/xkt610/history/ (by default ~/.local/share/xkt610/history/).
// A copy is named by local date and time, model and direction, so a plain listing of the folder
// sorts by time:
//     2026-12-17_083012_KT610U_read.KT128
// A second copy within the same second gets a number before the extension (…_read-2.KT128).

enum class HistoryDirection { Read, Write };

constexpr int kHistoryKeepDays = 365;    // copies older than this are pruned ...
constexpr int kHistoryKeepAtLeast = 50;  // ... except the newest ones

// The history folder: history/ in the user's data folder ($XDG_DATA_HOME/xkt610 when that is an
// absolute path, otherwise ~/.local/share/xkt610).
QString RadioHistoryFolder();

// "KT610U", "KT610P", "KT610V"; empty for an unknown index.
QString HistoryModelName(int modelIndex);

// What a history file name says.
struct HistoryName {
    QDateTime when;  // local time, whole seconds
    int sequence = 1;
    int modelIndex = 0;
    HistoryDirection direction = HistoryDirection::Read;
};

QString HistoryFileName(const HistoryName &name);
// Nothing for a name this history did not make (other files in the folder are left alone).
std::optional<HistoryName> ParseHistoryFileName(const QString &fileName);

struct HistoryEntry {
    QString path;
    HistoryName name;
    int modelIndex = -1;    // from the file's contents; the name's when the file cannot be read
    int usedChannels = -1;  // -1 when the file cannot be read as a data file
};

// Every copy in the folder, newest first (by the time in the name, then the sequence).
QList<HistoryEntry> ListRadioHistory(const QString &folder);

struct HistorySave {
    bool ok = false;
    QString path;    // the copy written, or the one that could not be
    QString reason;  // the system's words when it failed
};

// Writes a copy of the image (model taken from its identification block) through the checked
// save path, creating the folder when needed, then prunes. Never throws.
HistorySave SaveHistoryCopy(const MemoryImage &image, HistoryDirection direction, const QString &folder,
                            const QDateTime &now = QDateTime::currentDateTime());

// Removes the copies older than kHistoryKeepDays before `now`, keeping the newest
// kHistoryKeepAtLeast whatever their age. Returns the paths removed.
QStringList PruneRadioHistory(const QString &folder, const QDateTime &now);
