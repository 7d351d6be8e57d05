#pragma once

// Runs the virtual radio (xkt610-radio) as a child process for a test and stops it again.
// Usage: RadioProcess radio({"--model", "V", "--no-pacing"}); ASSERT_TRUE(radio.started());
// then open radio.device() with TMSComm.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdlib.h>
#include <string>
#include <vector>

class RadioProcess {
public:
    // env: "NAME=value" entries set in the child only.
    explicit RadioProcess(const QStringList &args, const QStringList &env = {}) {
        int out[2];
        if (::pipe(out) != 0) return;
        std::vector<std::string> argv{XKT_BIN_DIR "/xkt610-radio"};
        for (const QString &a : args)
            argv.push_back(a.toStdString());
        std::vector<std::string> envs;
        for (const QString &e : env)
            envs.push_back(e.toStdString());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            for (std::string &e : envs)
                ::putenv(e.data());
            std::vector<char *> raw;
            for (std::string &a : argv)
                raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        if (pid_ < 0) return;
        // The first line names the device; wait for it (the radio prints it once it serves).
        QByteArray line;
        while (!line.endsWith('\n')) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) break;
            char c;
            if (::read(out_, &c, 1) != 1) break;
            line.append(c);
        }
        device_ = QString::fromLocal8Bit(line).trimmed();
    }

    ~RadioProcess() {
        stop();
        if (out_ >= 0) ::close(out_);
    }

    RadioProcess(const RadioProcess &) = delete;
    RadioProcess &operator=(const RadioProcess &) = delete;

    bool started() const { return pid_ > 0 && device_.startsWith(QLatin1Char('/')); }
    QString device() const { return device_; }
    pid_t pid() const { return pid_; }
    void signal(int sig) const {
        if (pid_ > 0) ::kill(pid_, sig);
    }

    // SIGTERM and wait; the exit code, or -1 when it did not exit normally.
    int stop() {
        if (pid_ <= 0) return exitCode_;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int exitCode_ = -1;
    QString device_;
};

// The requests a virtual radio received, from its --log file (blank and comment lines dropped).
inline QStringList LoggedRequests(const QString &log) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<no log>")};
    QStringList lines;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty() && !l.startsWith('#')) lines << QString::fromLatin1(l.trimmed());
    return lines;
}
