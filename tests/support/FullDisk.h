#pragma once

// A folder where saves fail half-way, as on a full disk, reached in one of two ways:
// - SmallFileSystem: a tmpfs of a few kilobytes mounted for the test and filled up, so the
//   system itself refuses the write. Mounting needs root (or a mount namespace of one's own);
//   where that is not possible the test says why and skips.
// - InjectedFailure: an ordinary folder, with every save of this process cut off after a few
//   bytes (InjectSaveFailureAfter).
//
//     FullDisk disk(GetParam());
//     XKT_REQUIRE_FULL_DISK(disk);
//     ... put the files that must survive into disk.dir() ...
//     ASSERT_TRUE(disk.fill());

#include "datafile/SaveFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

enum class FullDiskWay { SmallFileSystem, InjectedFailure };

inline std::string FullDiskWayName(const ::testing::TestParamInfo<FullDiskWay> &info) {
    return info.param == FullDiskWay::SmallFileSystem ? "SmallFileSystem" : "InjectedFailure";
}

#define XKT_FULL_DISK_WAYS                                                                                             \
    ::testing::Values(FullDiskWay::SmallFileSystem, FullDiskWay::InjectedFailure), FullDiskWayName

class FullDisk {
public:
    explicit FullDisk(FullDiskWay way, int kilobytes = 64) : way_(way) {
        if (!dir_.isValid()) {
            why_ = QStringLiteral("no temporary folder");
            return;
        }
        if (way_ == FullDiskWay::InjectedFailure) {
            usable_ = true;
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
        if (::mount("xkt-small-disk", dir_.path().toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            why_ = QStringLiteral("cannot mount a tmpfs here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = usable_ = true;
    }
    ~FullDisk() {
        InjectSaveFailureAfter(-1);
        if (mounted_) ::umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool usable() const { return usable_; }
    QString why() const { return why_; }
    QString dir() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    void put(const QString &name, const QByteArray &bytes) const {
        QFile f(filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray read(const QString &name) const {
        QFile f(filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // From now on every save into dir() fails part-way with "No space left on device". On the
    // small file system a file of its own takes every free byte; false when it did not fill up.
    bool fill() const {
        if (way_ == FullDiskWay::InjectedFailure) {
            InjectSaveFailureAfter(10);
            return true;
        }
        const int fd =
            ::open(filePath(QStringLiteral(".filler")).toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return false;
        const QByteArray block(4096, 'x');
        int error = 0;
        for (int size : {4096, 512, 1}) {
            while (::write(fd, block.constData(), size) > 0) {
            }
            error = errno;
        }
        ::close(fd);
        return error == ENOSPC;
    }

private:
    FullDiskWay way_;
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool usable_ = false;
    QString why_;
};

#define XKT_REQUIRE_FULL_DISK(disk)                                                                                    \
    do {                                                                                                               \
        if (!(disk).usable()) GTEST_SKIP() << "no full disk for this test: " << (disk).why().toStdString();            \
    } while (false)

// The system's words for a full disk, as a failed save reports them now (a Chinese interface
// has them in Chinese).
inline QString NoSpaceReason() { return qt_error_string(ENOSPC); }
