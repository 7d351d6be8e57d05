#pragma once

#include <QByteArray>
#include <QString>

// The one way this program writes a file: all of it or nothing. The bytes go to a temporary file
// beside the target, which replaces the target only when every byte is written and synced; on
// any failure the old file stays as it was and `reason` holds the system's own words for why.
struct SaveOutcome {
    bool ok = false;
    QString reason;
    explicit operator bool() const { return ok; }
};

SaveOutcome SaveFileWhole(const QString &path, const QByteArray &bytes);

// Whether a file could be created at `path` (its folder exists and is writable), asked before
// long work whose result would go there. Returns the reason when it could not.
SaveOutcome CheckCanCreate(const QString &path);

// Tests: from now on every save fails after writing `bytes` bytes, as on a full disk, with the
// system's text for "no space left on device". A negative value turns the failure off.
void InjectSaveFailureAfter(qint64 bytes);
