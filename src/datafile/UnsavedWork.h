#pragma once

#include "codec/MemoryImage.h"
#include "datafile/SaveFile.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Unsaved work kept on disk, so that a crash, a kill or a closed window loses nothing.
//
// Each running session keeps its work in a data file of its own in the state folder,
// "unsaved-<start time>-<process id>.KT128", next to a lock file that says the session is alive.
// A file whose session has ended is left-over work, offered for recovery at the next start.
// The files are written on a thread of their own, so a slow disk never holds up the window.

// The user's state folder: $XDG_STATE_HOME/xkt610, or ~/.local/state/xkt610 when XDG_STATE_HOME
// is unset or not absolute.
QString UnsavedWorkFolder();

struct LeftOverWork {
    QString path;
    QDateTime savedAt;  // when the session last kept it
};

class UnsavedWork {
public:
    explicit UnsavedWork(const QString &folder = UnsavedWorkFolder());
    // Finishes any pending write (the work is kept) and ends the session.
    ~UnsavedWork();
    UnsavedWork(const UnsavedWork &) = delete;
    UnsavedWork &operator=(const UnsavedWork &) = delete;

    // Keeps the image as this session's unsaved work. Returns at once; the file is written
    // through the checked save path on the writer thread, a newer image replacing one not yet
    // written.
    void keep(const MemoryImage &image);
    // The work is saved or in the radio: this session's file goes (after pending writes).
    void discard();
    // Waits until every write and removal asked for so far is done.
    void flush();

    // Called on the writer thread after each attempt to keep the work.
    void setKeptHandler(std::function<void(const SaveOutcome &)> handler);

    // Work of sessions that have ended, newest first; running sessions' files are not listed.
    QList<LeftOverWork> leftOver() const;
    // Left-over work taken into this session: its file is removed once this session's own file
    // holds the work, or the work is saved.
    void adopt(const QString &leftOverPath);
    // Removes a left-over file at once.
    static bool removeLeftOver(const QString &path);

    QString folder() const;
    QString sessionFile() const;  // this session's file (it exists only while work is unsaved)

private:
    class Writer;
    std::unique_ptr<Writer> writer_;
};
