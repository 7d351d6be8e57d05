/*
 * Keeps this session's unsaved image on disk through one background thread. keep and discard each
 * post a request to the Writer, which holds at most one pending request and replaces it if the
 * thread has not taken it yet. The thread either writes the image through SaveFileWhole after
 * taking a lock file that marks the session file as alive, or removes the file and drops that
 * lock. Adopted left-over paths are deleted only after this session's file is written, or on
 * discard, so the work stays on disk throughout. leftOver lists other sessions' files whose lock
 * can be taken, meaning their program has ended.
 */
#include "datafile/UnsavedWork.h"

#include "datafile/DataFileText.h"
#include "datafile/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

const QString kPrefix = QStringLiteral("unsaved-");
const QString kLockSuffix = QStringLiteral(".lock");

QString lockPathOf(const QString &file) { return file + kLockSuffix; }

// The start time alone can repeat, so the process id and a counter over this process's sessions
// keep names apart; the second session of process 4242 gets unsaved-<yyyyMMdd>-<HHmmss>-4242-2
// followed by kDataFileExtension.
QString newSessionName() {
    static std::atomic<int> sessions{0};
    return kPrefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral("-%1-%2").arg(QCoreApplication::applicationPid()).arg(++sessions) + kDataFileExtension;
}

}  // namespace

QString UnsavedWorkFolder() { return UserStateFolder(); }

// The writer thread. Requests do not queue: the newest one replaces one not yet started, since
// only the latest work matters.
class UnsavedWork::Writer {
public:
    // thread_ is the last member, so it starts only after folder_, file_ and the synchronisation
    // members exist; run() may touch them at once. The file name is fixed for the whole session.
    explicit Writer(const QString &folder)
        : folder_(QDir::cleanPath(folder)), file_(folder_ + QLatin1Char('/') + newSessionName()),
          thread_([this] { run(); }) {}

    // run() still takes a pending request before it looks at stopping_, so a last keep is written
    // rather than dropped. The session lock is released only after join, when the writer thread no
    // longer uses it.
    ~Writer() {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
        if (sessionLock_) sessionLock_->unlock();
    }

    // Overwrites any request the thread has not taken yet: a keep followed by a discard before the
    // thread wakes ends as a single removal.
    void request(std::optional<MemoryImage> image) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            pending_ = Request{std::move(image)};
        }
        wake_.notify_all();
    }

    // run() clears pending_ and sets busy_ while holding the same lock, so this predicate never
    // sees both false while a job is being handed over.
    void flush() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !pending_ && !busy_; });
    }

    // write() copies the handler out under the lock, so replacing it here never races a call; a
    // call already started finishes with the old handler.
    void setHandler(std::function<void(const SaveOutcome &)> handler) {
        std::unique_lock<std::mutex> lock(mutex_);
        handler_ = std::move(handler);
    }

    // Only recorded here; the writer thread deletes the file once this session's own file holds
    // the work.
    void adopt(const QString &path) {
        std::unique_lock<std::mutex> lock(mutex_);
        adopted_ << path;
    }

    const QString folder_;
    const QString file_;

private:
    struct Request {
        std::optional<MemoryImage> image;  // nothing: remove the file
    };

    // The mutex is held while waiting and taking a job and released for the disk work, so keep and
    // flush are not held up by a slow write. The wait also wakes for pending_ when stopping_ is
    // set, so every request made before destruction is carried out.
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || pending_; });
            if (!pending_) break;  // stopping with nothing left to do
            Request job = std::move(*pending_);
            pending_.reset();
            busy_ = true;
            lock.unlock();
            if (job.image)
                write(*job.image);
            else
                remove();
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    // Swapping the list out means each adopted path is handled once; paths adopted during a write
    // wait for the next successful write or removal.
    QStringList takeAdopted() {
        std::unique_lock<std::mutex> lock(mutex_);
        QStringList paths;
        paths.swap(adopted_);
        return paths;
    }

    // The lock is taken before the first write, so another instance's leftOver sees the file as
    // belonging to a running session. Adopted files are removed only when the save succeeded, so
    // the work exists on disk at every moment. The handler hears every outcome, failures included.
    void write(const MemoryImage &image) {
        SaveOutcome outcome = holdSession();
        if (outcome) outcome = SaveFileWhole(file_, FormatDataFile(image).toLatin1());
        if (outcome)
            for (const QString &path : takeAdopted())
                UnsavedWork::removeLeftOver(path);
        std::function<void(const SaveOutcome &)> handler;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            handler = handler_;
        }
        if (handler) handler(outcome);
    }

    // Unlocking after the removal lets the next keep take a fresh lock through holdSession.
    // Removal failures reach no handler.
    void remove() {
        QFile::remove(file_);
        for (const QString &path : takeAdopted())
            UnsavedWork::removeLeftOver(path);
        if (sessionLock_) sessionLock_->unlock();
    }

    // The lock that marks this session's file as belonging to a running program.
    SaveOutcome holdSession() {
        // The lock is already held, so repeated keeps skip the folder and lock work.
        if (sessionLock_ && sessionLock_->isLocked()) return {true, QString()};
        // The folder comes first because both the lock file and the session file live in it.
        const QString folderProblem = MakeUserFolder(folder_);
        if (!folderProblem.isEmpty()) return {false, folderProblem};
        sessionLock_ = std::make_unique<QLockFile>(lockPathOf(file_));
        // With stale time 0, QLockFile judges staleness only by whether the owning process is
        // gone, not by age; tryLock(0) does not wait.
        sessionLock_->setStaleLockTime(0);
        if (!sessionLock_->tryLock(0))
            return {false, QStringLiteral("cannot create the lock file %1").arg(lockPathOf(file_))};
        return {true, QString()};
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    // At most one request is waiting; a newer one replaces it.
    std::optional<Request> pending_;
    // True while a job runs outside the lock; flush waits for it as well as for pending_.
    bool busy_ = false;
    bool stopping_ = false;
    QStringList adopted_;
    std::function<void(const SaveOutcome &)> handler_;
    std::unique_ptr<QLockFile> sessionLock_;  // used on the writer thread only
    std::thread thread_;                      // last: started once everything else is set up
};

UnsavedWork::UnsavedWork(const QString &folder) : writer_(std::make_unique<Writer>(folder)) {}

UnsavedWork::~UnsavedWork() = default;

void UnsavedWork::keep(const MemoryImage &image) { writer_->request(image); }

void UnsavedWork::discard() { writer_->request(std::nullopt); }

void UnsavedWork::flush() { writer_->flush(); }

void UnsavedWork::setKeptHandler(std::function<void(const SaveOutcome &)> handler) {
    writer_->setHandler(std::move(handler));
}

// Files matching the session-name pattern are checked, except this session's own. Taking the lock
// and releasing it at once both tests it and, with stale time 0, takes over a lock whose process
// has gone; unlocking removes that lock file. The result is sorted newest first by modification
// time.
QList<LeftOverWork> UnsavedWork::leftOver() const {
    QList<LeftOverWork> found;
    const QDir dir(writer_->folder_);
    const QFileInfoList files =
        dir.entryInfoList({kPrefix + QLatin1Char('*') + kDataFileExtension}, QDir::Files | QDir::Readable);
    for (const QFileInfo &info : files) {
        const QString path = info.absoluteFilePath();
        if (path == writer_->file_) continue;
        // A session still running holds its lock; a lock left by a program that has gone is taken over.
        QLockFile lock(lockPathOf(path));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) continue;
        lock.unlock();
        found << LeftOverWork{path, info.lastModified()};
    }
    std::sort(found.begin(), found.end(),
              [](const LeftOverWork &a, const LeftOverWork &b) { return a.savedAt > b.savedAt; });
    return found;
}

void UnsavedWork::adopt(const QString &leftOverPath) { writer_->adopt(leftOverPath); }

// The lock file goes first; the return value reports only whether the data file was removed.
bool UnsavedWork::removeLeftOver(const QString &path) {
    QFile::remove(lockPathOf(path));
    return QFile::remove(path);
}

QString UnsavedWork::folder() const { return writer_->folder_; }

QString UnsavedWork::sessionFile() const { return writer_->file_; }
