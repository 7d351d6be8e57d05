#include "datafile/SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<qint64> injectedLimit{-1};

// The system's words for an error as the file classes give them, so a refusal found before
// writing reads like one met while writing (in the interface's language where Qt has it).
QString systemReason(int error) { return qt_error_string(error); }

} // namespace

void InjectSaveFailureAfter(qint64 bytes) { injectedLimit = bytes; }

SaveOutcome SaveFileWhole(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    // Unbuffered, so a short write shows at the write: a buffered file could lose its last flush
    // and still be committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, file.errorString()};
    const qint64 limit = injectedLimit.load();
    if (limit >= 0 && limit < bytes.size()) {
        file.write(bytes.constData(), limit);
        file.cancelWriting();
        return {false, systemReason(ENOSPC)};
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {false, reason};
        }
        done += n;
    }
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) return {false, file.errorString()};
    return {true, QString()};
}

SaveOutcome CheckCanCreate(const QString &path) {
    const QFileInfo info(path);
    if (info.isDir()) return {false, systemReason(EISDIR)};
    const QFileInfo dir(info.absolutePath());
    if (!dir.exists()) return {false, systemReason(ENOENT)};
    if (!dir.isDir()) return {false, systemReason(ENOTDIR)};
    if (!dir.isWritable()) return {false, systemReason(EACCES)};
    // The save would replace the file, but the system refuses to replace a file that may not be written.
    if (info.exists() && !info.isWritable()) return {false, systemReason(EACCES)};
    return {true, QString()};
}
