#pragma once

// A serial port with no radio behind it: a pseudo-terminal whose far end either never answers
// or answers every request with the same bytes. Usage: FakePty silent; FakePty noisy("garbage");
// then open silent.device() like any port.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

class FakePty {
public:
    explicit FakePty(const QByteArray &answer = {}) : answer_(answer) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        device_ = QString::fromLocal8Bit(::ptsname(master_));
        // Held open here so the line stays up between the opens of the program under test.
        slave_ = ::open(device_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t{};
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
        if (!answer_.isEmpty()) answering_ = std::thread([this] { serve(); });
    }
    ~FakePty() {
        stop_ = true;
        if (answering_.joinable()) answering_.join();
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    FakePty(const FakePty &) = delete;
    FakePty &operator=(const FakePty &) = delete;

    QString device() const { return device_; }
    int bytesSeen() const { return bytes_; }  // the bytes that reached the far end

private:
    void serve() {
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
            char buffer[256];
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0) continue;
            bytes_ += int(got);
            [[maybe_unused]] const ssize_t n = ::write(master_, answer_.constData(), size_t(answer_.size()));
        }
    }

    QByteArray answer_;
    int master_ = -1;
    int slave_ = -1;
    QString device_;
    std::atomic<bool> stop_{false};
    std::atomic<int> bytes_{0};
    std::thread answering_;
};
