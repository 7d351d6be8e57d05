// xkt610-radio: a virtual KT610 radio on a pseudo-terminal, for trying and testing the link
// without hardware. Prints the device it serves as its first line of output.

#include "RadioEngine.h"

#include "codec/SettingsCodec.h"
#include "datafile/DataFileText.h"
#include "datafile/SaveFile.h"
#include "link/Frames.h"
#include "link/PortList.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <stdlib.h>

namespace {

// One byte on a 9600 baud 8N2 line: start bit, 8 data bits, 2 stop bits.
constexpr long kByteNs = 11L * 1000000000L / 9600L;
// A request never arrives in pieces this far apart; its beginning is line noise.
constexpr int kPartialFrameMs = 500;

// Every setup error in this file ends here, with the message on stderr and exit status 2.
void Die(const QString &message) {
    std::fprintf(stderr, "xkt610-radio: %s\n", message.toLocal8Bit().constData());
    std::exit(2);
}

// Uses the monotonic clock, so reply schedules do not move when the wall clock changes.
timespec Now() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

// Adds whole seconds and the remainder separately, then carries overflowing nanoseconds. For
// example, {1 s, 900000000 ns} plus 200000000 ns gives 1100000000 ns, carries 1 second, and ends
// at {2 s, 100000000 ns}.
timespec AddNs(timespec t, long ns) {
    t.tv_nsec += ns % 1000000000L;
    t.tv_sec += ns / 1000000000L + t.tv_nsec / 1000000000L;
    t.tv_nsec %= 1000000000L;
    return t;
}

// Sleeps to an absolute deadline and retries after a signal interruption, so deadlines worked out
// in advance do not drift; a deadline already past returns at once.
void SleepUntil(const timespec &t) {
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

// Writes until every byte is out. On EAGAIN (the non-blocking master is full) or EINTR it waits up
// to 100 ms for room and tries again; any other error, or a write of zero bytes, gives up silently
// and drops the rest.
void WriteAll(int fd, const char *data, int size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n > 0) {
            data += n;
            size -= int(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            return;
        }
    }
}

// Owns the pseudo-terminal pair and the log, and drives the engine: serve reads bytes from the
// master side, hands them to the engine, and writes its timed replies back. openPty must run
// before serve or slavePath.
class Radio {
public:
    Radio(RadioEngine &engine, bool pacing) : engine_(engine), pacing_(pacing) {}

    void openPty() {
        // The master is non-blocking, so a read in serve never stalls and full writes go through
        // WriteAll's wait loop.
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            Die(QStringLiteral("cannot create a pseudo-terminal: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
        slavePath_ = QString::fromLocal8Bit(::ptsname(master_));
        // Holding the slave open ourselves keeps the line alive between the tool's opens (no
        // hang-up on every close) and lets us make it raw before anybody connects.
        slave_ = ::open(slavePath_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) Die(QStringLiteral("cannot open %1").arg(slavePath_));
        termios t{};
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B9600);
        ::cfsetospeed(&t, B9600);
        // CSTOPB sets the two stop bits that kByteNs assumes; CLOCAL ignores the modem lines and
        // CREAD enables the receiver.
        t.c_cflag |= CSTOPB | CLOCAL | CREAD;
        ::tcsetattr(slave_, TCSANOW, &t);
    }

    QString slavePath() const { return slavePath_; }

    void setLog(const QString &path) {
        // Mode "w" truncates any earlier log at this path.
        log_ = std::fopen(path.toLocal8Bit().constData(), "w");
        if (!log_) Die(QStringLiteral("cannot write the log %1").arg(path));
    }

    // Serves until a terminating signal. SIGUSR1 saves on request.
    void serve(int signalFd, const std::function<void()> &save) {
        for (;;) {
            pollfd p[2] = {{master_, POLLIN, 0}, {signalFd, POLLIN, 0}};
            // Waits without limit unless part of a frame is pending. In that case 500 ms with no
            // new byte or signal drops the beginning as noise and logs it.
            const int rc = ::poll(p, 2, engine_.hasPartialFrame() ? kPartialFrameMs : -1);
            if (rc < 0 && errno == EINTR) continue;
            if (rc == 0) {
                logDiscarded(engine_.dropPartialFrame());
                continue;
            }
            // Signals are checked before data. SIGUSR1 saves and keeps serving; SIGTERM, SIGINT or
            // SIGHUP returns so main can save and clean up. A short read of the signal descriptor
            // falls through to the data check.
            if (p[1].revents & POLLIN) {
                signalfd_siginfo info{};
                if (::read(signalFd, &info, sizeof info) == sizeof info) {
                    if (info.ssi_signo == SIGUSR1) {
                        save();
                        continue;
                    }
                    return;
                }
            }
            // Reads up to 256 bytes at a time, and the engine's pending buffer joins frames that
            // span reads. Each reply is fully sent before the next frame is handled, so reading
            // waits while a reply is paced out.
            if (p[0].revents & POLLIN) {
                char buffer[256];
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0) {
                    QByteArray discarded;
                    const QVector<QByteArray> frames = engine_.takeFrames(QByteArray(buffer, int(n)), &discarded);
                    logDiscarded(discarded);
                    for (const QByteArray &frame : frames)
                        answer(frame);
                }
            } else if (p[0].revents & (POLLHUP | POLLERR)) {
                ::usleep(20000);  // nobody on the line; cannot happen while we hold the slave
            }
        }
    }

    // Descriptors still at -1 were never opened and are skipped.
    ~Radio() {
        if (log_) std::fclose(log_);
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }

private:
    // Logs the request, then schedules every reply part from one running deadline, so delays add
    // up without drifting by the time writes take. With pacing, a 6-byte request ends about 6 ×
    // 1.146 ms ≈ 6.9 ms after now, and a 10 ms turnaround puts the first reply byte's end near 18
    // ms.
    void answer(const QByteArray &frame) {
        if (log_) {
            std::fprintf(log_, "%s\n", BytesToHex(frame).toLatin1().constData());
            std::fflush(log_);
        }
        timespec at = Now();
        // A pseudo-terminal hands over the request at once; on the real line its last byte
        // arrives one byte time per byte after the first, and only then can the radio turn round.
        if (pacing_) at = AddNs(at, long(frame.size()) * kByteNs);
        for (const ReplyPart &part : engine_.handle(frame)) {
            at = AddNs(at, long(part.delayMs) * 1000000L);
            // Without pacing, each part is written whole once its delay has passed.
            if (!pacing_) {
                SleepUntil(at);
                WriteAll(master_, part.bytes.constData(), part.bytes.size());
                continue;
            }
            for (char byte : part.bytes) {
                at = AddNs(at, kByteNs);  // the byte is complete on the line one byte time later
                SleepUntil(at);
                WriteAll(master_, &byte, 1);
            }
        }
    }

    // The "# " prefix sets noise lines apart from the hex lines of requests.
    void logDiscarded(const QByteArray &bytes) {
        if (!log_ || bytes.isEmpty()) return;
        std::fprintf(log_, "# discarded %s\n", BytesToHex(bytes).toLatin1().constData());
        std::fflush(log_);
    }

    RadioEngine &engine_;
    bool pacing_;
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    std::FILE *log_ = nullptr;
};

// Any read or parse failure ends the program through Die, so a return always carries a parsed
// image.
MemoryImage LoadImage(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) Die(QStringLiteral("cannot read %1").arg(path));
    const DataFileParse parse = ParseDataFile(f.readAll());
    if (!parse.ok()) Die(QStringLiteral("%1: %2").arg(path, DataFileErrorText(parse, false)));
    return parse.image;
}

// Reports only whether the write succeeded; the caller decides what to do on failure.
bool SaveImage(const QString &path, const MemoryImage &image) {
    return SaveFileWhole(path, FormatDataFile(image).toLatin1()).ok;
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("xkt610-radio"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A virtual KT610 radio on a pseudo-terminal. Prints the device it serves on its first line.\n"
        "Fault kinds for --fault KIND@N (N = 1-based request index, as in the log): no-reply, bad-checksum,\n"
        "wrong-address, wrong-command, extra-byte, missing-byte, slow[:MS], split[:MS], unknown-model.\n"
        "Faults on the same request combine: --fault slow:700@5 --fault split:100@5 answers request 5\n"
        "700 ms late, in two halves 100 ms apart."));
    parser.addHelpOption();
    const QCommandLineOption modelOpt(QStringLiteral("model"), QStringLiteral("Factory radio of variant U, P or V."),
                                      QStringLiteral("U|P|V"), QStringLiteral("U"));
    const QCommandLineOption imageOpt(QStringLiteral("image"), QStringLiteral("Load the memory from a .KT128 file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption saveOpt(QStringLiteral("save"),
                                     QStringLiteral("Save the memory to FILE on exit and on SIGUSR1."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption linkOpt(QStringLiteral("link"),
                                     QStringLiteral("Publish the device as a symlink at PATH (removed on exit)."),
                                     QStringLiteral("PATH"));
    const QCommandLineOption logOpt(QStringLiteral("log"), QStringLiteral("Log every request as hex, one a line."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption turnOpt(QStringLiteral("turnaround"),
                                     QStringLiteral("Milliseconds between a request and its reply (default 10)."),
                                     QStringLiteral("MS"), QStringLiteral("10"));
    const QCommandLineOption noPacingOpt(QStringLiteral("no-pacing"),
                                         QStringLiteral("Send replies at once, not at the speed of the line."));
    const QCommandLineOption faultOpt(QStringLiteral("fault"), QStringLiteral("Inject a fault (repeatable)."),
                                      QStringLiteral("KIND@N"));
    parser.addOptions({modelOpt, imageOpt, saveOpt, linkOpt, logOpt, turnOpt, noPacingOpt, faultOpt});
    parser.process(app);

    MemoryImage image;
    // An image file takes precedence over --model, whose value is then not checked.
    if (parser.isSet(imageOpt)) {
        image = LoadImage(parser.value(imageOpt));
    } else {
        // Model letters are case-insensitive and map to FactoryImage indexes 0, 1 and 2.
        const QString model = parser.value(modelOpt).toUpper();
        const int index = model == QLatin1String("U")   ? 0
                          : model == QLatin1String("P") ? 1
                          : model == QLatin1String("V") ? 2
                                                        : -1;
        if (index < 0) Die(QStringLiteral("--model must be U, P or V"));
        image = RadioEngine::FactoryImage(index);
    }
    RadioEngine engine(image);
    bool ok = false;
    // Zero is accepted, and replies then wait only for pacing.
    const int turnaround = parser.value(turnOpt).toInt(&ok);
    if (!ok || turnaround < 0) Die(QStringLiteral("--turnaround takes milliseconds"));
    engine.setTurnaroundMs(turnaround);
    // Each --fault adds its own entry; several entries with one request number all apply in
    // handle.
    for (const QString &text : parser.values(faultOpt)) {
        Fault fault;
        QString error;
        if (!ParseFault(text, &fault, &error)) Die(error);
        engine.addFault(fault);
    }

    // Signals arrive through a descriptor so that they are handled between requests, never in
    // the middle of a reply or a save.
    sigset_t handled;
    sigemptyset(&handled);
    // The signals are blocked before the descriptor is created, so they queue for signalfd instead
    // of taking their default action, which would end the process without the final save or the
    // link removal.
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1})
        sigaddset(&handled, s);
    ::sigprocmask(SIG_BLOCK, &handled, nullptr);
    const int signalFd = ::signalfd(-1, &handled, SFD_CLOEXEC);
    // With SIGPIPE ignored, a write to a closed peer fails with an error that WriteAll gives up
    // on, and the process keeps running.
    std::signal(SIGPIPE, SIG_IGN);

    // Pacing is on unless --no-pacing is given.
    Radio radio(engine, !parser.isSet(noPacingOpt));
    radio.openPty();
    if (parser.isSet(logOpt)) radio.setLog(parser.value(logOpt));

    QString published = radio.slavePath();
    const QString linkPath = parser.value(linkOpt);
    if (!linkPath.isEmpty()) {
        const QByteArray native = linkPath.toLocal8Bit();
        struct stat st {};
        // lstat examines the link itself rather than its target, so an existing symlink is
        // replaced even when it dangles; a regular file or directory at that path stops the
        // program.
        if (::lstat(native.constData(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) Die(QStringLiteral("%1 exists and is not a symlink").arg(linkPath));
            ::unlink(native.constData());  // a stale link left by a radio that was killed
        }
        if (::symlink(radio.slavePath().toLocal8Bit().constData(), native.constData()) != 0)
            Die(QStringLiteral("cannot create the link %1: %2")
                    .arg(linkPath, QString::fromLocal8Bit(std::strerror(errno))));
        // The registered name is the link's absolute path when a link is made, and otherwise the
        // device path.
        published = QFileInfo(linkPath).absoluteFilePath();
    }
    // An empty result means nothing was registered, and nothing is then removed at exit.
    const QString registration = RegisterRadioPort(published);

    // Prints the device path, not the link, and flushes at once so a process reading the pipe gets
    // it without waiting for the buffer to fill.
    std::printf("%s\n", radio.slavePath().toLocal8Bit().constData());
    std::fflush(stdout);

    const QString savePath = parser.value(saveOpt);
    // Without --save this is a no-op both on SIGUSR1 and at exit; a failed save is reported and
    // the radio carries on.
    auto save = [&] {
        if (savePath.isEmpty()) return;
        if (!SaveImage(savePath, engine.image()))
            std::fprintf(stderr, "xkt610-radio: cannot save %s\n", savePath.toLocal8Bit().constData());
    };
    radio.serve(signalFd, save);

    // Reached only after serve returns on a terminating signal; the final save comes before the
    // link and the registration are removed.
    save();
    if (!linkPath.isEmpty()) {
        // Remove the link only while it still points at our device (another radio may own it now).
        char target[4096];
        // readlink does not end the text with a NUL, so its length n bounds the comparison.
        const ssize_t n = ::readlink(linkPath.toLocal8Bit().constData(), target, sizeof target - 1);
        if (n > 0 && QString::fromLocal8Bit(target, int(n)) == radio.slavePath())
            ::unlink(linkPath.toLocal8Bit().constData());
    }
    // Removes the file that RegisterRadioPort reported, if any.
    if (!registration.isEmpty()) QFile::remove(registration);
    return 0;
}
