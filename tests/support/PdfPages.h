#pragma once

// A PDF looked at as a person would, through poppler-utils (installed by scripts/setup.sh):
// its text as pdftotext lays it out, its page count, and a page drawn as an image by pdftoppm.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pdf {

// Runs one of poppler's programs; its standard output, or an empty text after failing the test.
inline QByteArray run(const QString &program, const QStringList &arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is missing: scripts/setup.sh installs poppler-utils";
        return {};
    }
    QProcess p;
    p.start(path, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

// The text of pages first..last (0: from the first, to the last), laid out as on the page.
inline QString text(const QString &file, int first = 0, int last = 0) {
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (first > 0) args << QStringLiteral("-f") << QString::number(first);
    if (last > 0) args << QStringLiteral("-l") << QString::number(last);
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), args << file << QStringLiteral("-")));
}

inline int pages(const QString &file) {
    for (const QByteArray &line : run(QStringLiteral("pdfinfo"), {file}).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return 0;
}

// Page n drawn at a small resolution.
inline QImage page(const QString &file, int n, int dpi = 40) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
         QString::number(n), QStringLiteral("-singlefile"), QStringLiteral("-png"), file, base});
    return QImage(base + QStringLiteral(".png"));
}

// The share of a region's pixels that are not white: printed matter.
inline double ink(const QImage &image, QRect region = QRect()) {
    if (region.isNull()) region = image.rect();
    region &= image.rect();
    if (region.isEmpty()) return 0;
    qint64 dark = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (qGray(image.pixel(x, y)) < 200) ++dark;
    return double(dark) / (double(region.width()) * region.height());
}

inline bool save(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace pdf
