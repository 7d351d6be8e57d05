// link_bench: a full read and a full write against the virtual radio at the real line speed,
// with the figures that matter for the transport: how much of one core the waiting costs, and
// how close the transfer comes to the time the line itself needs.
//
//   link_bench [--turnaround MS]     (default 10, as the virtual radio's default)

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"
#include "link/MSComm.h"
#include "link/Transfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// That is about 1.146 ms per byte, so the 3724 bytes of a read need about 4.27 s on the line, and
// the 5820 bytes of a write about 6.67 s.
constexpr double kByteSeconds = 11.0 / 9600.0;  // start, 8 data, 2 stop bits at 9600 baud
constexpr int kReadLineBytes = 3724;             // 135 requests and replies of a read
constexpr int kWriteLineBytes = 5820;            // 135 requests and replies of a write

// CPU time of this whole process; Report divides it by wall time to give the share of a core that
// the waiting costs.
double CpuSeconds() {
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The virtual radio as a child process; its first line of output names its device.
struct Radio {
    pid_t pid = -1;
    QString device;

    // Starts xkt610-radio from this program's folder with its stdout on a pipe, then reads the
    // first line to learn the device. If the pipe or fork fails, or nothing arrives within 10 s,
    // `device` does not begin with '/', and main stops.
    explicit Radio(int turnaroundMs) {
        int out[2];
        if (pipe(out) != 0) return;
        const std::string program = QCoreApplication::applicationDirPath().toStdString() + "/xkt610-radio";
        const std::string turnaround = std::to_string(turnaroundMs);
        pid = fork();
        // This branch runs only in the child: stdout goes to the pipe, both pipe ends are closed,
        // and exec replaces the process; exit code 127 means exec failed.
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(program.c_str(), program.c_str(), "--model", "U", "--turnaround", turnaround.c_str(),
                  static_cast<char *>(nullptr));
            _exit(127);
        }
        // The parent closes its write end, so read returns 0 if the child exits instead of waiting
        // for more.
        close(out[1]);
        std::string line;
        char c;
        pollfd p {out[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        device = QString::fromStdString(line);
    }
    // Stops the radio with SIGTERM and waits for it, so no zombie is left; nothing is done when
    // fork never ran or failed.
    ~Radio() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

struct Figures {
    double wall = 0;
    double cpu = 0;
};

template <typename Run>
Figures Measure(Run run) {
    const double wall0 = WallSeconds();
    const double cpu0 = CpuSeconds();
    run();
    return {WallSeconds() - wall0, CpuSeconds() - cpu0};
}

// The least time the transfer can take is the line bytes times kByteSeconds plus one turnaround
// for each of kTransferExchanges exchanges. The printed ratio shows how close the measured wall
// time comes to that bound; 1 would mean no overhead at all.
void Report(const char *what, const Figures &f, int lineBytes, int turnaroundMs) {
    const double line = lineBytes * kByteSeconds;
    const double turnaround = kTransferExchanges * turnaroundMs / 1000.0;
    std::printf("%-8s wall %7.3f s   cpu %6.3f s   cpu/wall %5.2f %%\n", what, f.wall, f.cpu, 100.0 * f.cpu / f.wall);
    std::printf("         wall / (line %.3f s + turnaround %.3f s) = %.3f\n", line, turnaround,
                f.wall / (line + turnaround));
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    int turnaroundMs = 10;
    const QStringList args = app.arguments();
    // Only a value after --turnaround counts; i > 0 skips the program name, and toInt gives 0 for
    // a value that is not a number.
    if (const int i = args.indexOf(QStringLiteral("--turnaround")); i > 0 && i + 1 < args.size())
        turnaroundMs = args[i + 1].toInt();

    Radio radio(turnaroundMs);
    if (!radio.device.startsWith(QLatin1Char('/'))) {
        std::fprintf(stderr, "link_bench: the virtual radio did not start\n");
        return 2;
    }
    TMSComm comm;
    comm.setDevicePath(radio.device);
    // The window's own line settings: 9600 baud, no parity, 8 data bits and 2 stop bits.
    comm.setSettings(QStringLiteral("9600,n,8,2"));
    comm.setInputMode(1);
    LinkPort port(comm);
    // Given to the hooks as `pump`, so the transfer can let Qt process events.
    const auto pump = [] { QCoreApplication::processEvents(); };

    // Read.
    port.open();
    QStringList records;
    QStringList blocks;
    TransferResult read;
    const Figures readFigures = Measure([&] {
        ReadHooks hooks;
        hooks.pump = pump;
        // Records and blocks are only collected, so the measured time is the transfer itself.
        hooks.channel = [&](int, const QString &record) {
            records << record;
            return true;
        };
        hooks.block = [&](int, const QString &block) {
            blocks << block;
            return true;
        };
        read = ReadRadio(port, hooks);
    });
    // The port is closed after the read and opened again before the write, so each measurement
    // starts on a freshly opened port.
    port.close();
    if (!read.ok()) {
        std::fprintf(stderr, "link_bench: the read failed (%s)\n", qPrintable(read.code));
        return 1;
    }

    // Write: a full set of used channels, so every record travels.
    port.open();
    TransferResult write;
    const SettingsPanel panel = DefaultSettingsPanel();
    const Figures writeFigures = Measure([&] {
        WriteHooks hooks;
        hooks.pump = pump;
        hooks.channel = [](int n) {
            // Each channel gets its own frequency, e.g. n = 3 gives 446.00375.
            const QString freq = QStringLiteral("446.%1").arg(n * 125, 5, 10, QLatin1Char('0'));
            return EncodeChannelRow({freq, QStringLiteral("CTS:067.0"), freq, QStringLiteral("DTS+:023"),
                                     QStringLiteral("High"), QStringLiteral("Wide"), QStringLiteral("Yes"),
                                     QStringLiteral("No"), QStringLiteral("No")});
        };
        hooks.block = [&](int m) { return EncodeSettingsBlockText(m, panel); };
        write = WriteRadio(port, 0, hooks);
    });
    port.close();
    if (!write.ok()) {
        std::fprintf(stderr, "link_bench: the write failed (%s)\n", qPrintable(write.code));
        return 1;
    }

    // The command line's read, as a whole process: the same core plus start-up and the file.
    const QString out = QDir::temp().filePath(QStringLiteral("link_bench_%1.KT128").arg(getpid()));
    int cliStatus = -1;
    rusage before {};
    // RUSAGE_CHILDREN counts only children that have been waited for, so the CLI's CPU time is the
    // difference around waitpid; it replaces Measure's cpu figure, which covers only this process.
    getrusage(RUSAGE_CHILDREN, &before);
    Figures cliFigures = Measure([&] {
        const std::string program = QCoreApplication::applicationDirPath().toStdString() + "/xkt610-cli";
        const std::string device = radio.device.toStdString();
        const std::string file = out.toStdString();
        const pid_t pid = fork();
        if (pid == 0) {
            // The CLI's stdout is discarded so printing costs no terminal time; exit code 126
            // means freopen failed.
            if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
            execl(program.c_str(), program.c_str(), "read", "--port", device.c_str(), "--out", file.c_str(), "--quiet",
                  static_cast<char *>(nullptr));
            _exit(127);
        }
        waitpid(pid, &cliStatus, 0);
    });
    rusage after {};
    getrusage(RUSAGE_CHILDREN, &after);
    auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    cliFigures.cpu = seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) -
                     seconds(before.ru_stime);
    QFile::remove(out);
    // A CLI that failed or was killed makes its timing meaningless, so no report is printed.
    if (!WIFEXITED(cliStatus) || WEXITSTATUS(cliStatus) != 0) {
        std::fprintf(stderr, "link_bench: xkt610-cli read failed\n");
        return 1;
    }

    std::printf("virtual radio at 9600 baud, 8N2, turnaround %d ms\n", turnaroundMs);
    Report("read", readFigures, kReadLineBytes, turnaroundMs);
    Report("write", writeFigures, kWriteLineBytes, turnaroundMs);
    Report("cli read", cliFigures, kReadLineBytes, turnaroundMs);
    return 0;
}
