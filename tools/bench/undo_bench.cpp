// undo_bench: what undo and the keeping of unsaved work cost the window, with the figures the
// goals speak of: undo or redo of a full image (goal under 20 ms), the window thread's work for
// keeping unsaved work per change (goal under 2 ms), and the memory of 1,000 undo steps (goal
// under 80 MB resident in all). Each figure is also given as a ratio to a baseline measured in
// the same run on the same machine.
//
//   QT_QPA_PLATFORM=offscreen undo_bench

#include "BenchTiming.h"
#include "NoDialogs.h"

#include "datafile/DataFileText.h"
#include "datafile/SaveFile.h"
#include "datafile/UnsavedWork.h"
#include "window/Application.h"
#include "window/Unit1.h"
#include "window/datafile/WindowImage.h"
#include "window/edit/WindowDocument.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Fills every channel (all of them in the scan list, so the priority list is full) with a plan
// that differs from one `round` to the next.
void fillAll(TForm1 &form, int round) {
    for (int n = 1; n <= kChannelCount; ++n) {
        const QString freq = QStringLiteral("4%1.%2")
                                 .arg(10 + (n + round) % 60)
                                 .arg((n * 125 + round * 25) % 100000, 5, 10, QLatin1Char('0'));
        form.StoreRow(n, ChannelRow{freq, QStringLiteral("CTS:67.0"), freq, QStringLiteral("DTS+:023"),
                                    round % 2 ? QStringLiteral("Low") : QStringLiteral("High"), QStringLiteral("Wide"),
                                    QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("No")});
    }
    form.ComboBox4->setCurrentIndex(round % 10);
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    XktApplication app(argc, argv);
    NoDialogs ui;
    QTemporaryDir exeDir;
    TForm1 form(exeDir.path(), ui);
    const double residentStart = residentMb();

    // ---- undo and redo of a full image ----
    fillAll(form, 1);
    form.RecordChange({ChangeKind::ImportCsv, kChannelCount});
    const MemoryImage first = MemoryImageOfWindow(form);
    fillAll(form, 2);
    form.RecordChange({ChangeKind::ImportCsv, kChannelCount});
    const Figures undoRedo = timeRuns(40, [&] {
        form.nUndoClick();
        form.nRedoClick();
    });
    // Baseline: putting the same full image into the window the way Open does.
    const Figures load = timeRuns(40, [&] { LoadImageIntoWindow(form, first); });
    // The snapshot every change takes (not part of the goals, shown for scale).
    const Figures snapshot = timeRuns(40, [&] { DocumentStateOfWindow(form); });
    std::printf("undo or redo of a full image: median %.2f ms, worst %.2f ms (goal < 20 ms)\n", undoRedo.median / 2,
                undoRedo.worst / 2);
    std::printf("  baseline, loading that image as Open does: median %.2f ms; ratio undo/load %.2f\n", load.median,
                undoRedo.median / 2 / load.median);
    std::printf("  snapshot of the window taken at each change: median %.2f ms\n", snapshot.median);

    // ---- keeping unsaved work ----
    UnsavedWork work;
    const QByteArray fileBytes = FormatDataFile(first).toLatin1();
    // What the window thread does per change: hand the image over (the write runs on the writer).
    const Figures handOver = timeRuns(200, [&] { work.keep(first); });
    work.flush();
    // Baseline: the same file written on the window thread itself, as a save does.
    const QString path = state.filePath(QStringLiteral("baseline.KT128"));
    const Figures write = timeRuns(20, [&] { SaveFileWhole(path, fileBytes); });
    std::printf("keeping unsaved work, window thread per change: median %.4f ms, worst %.4f ms (goal < 2 ms)\n",
                handOver.median, handOver.worst);
    std::printf("  baseline, the same file written whole on the window thread: median %.2f ms; ratio %.4f\n",
                write.median, handOver.median / write.median);

    // ---- memory of 1,000 steps, each a whole new plan ----
    const double residentBefore = residentMb();
    for (int round = 3; round < 1003; ++round) {
        fillAll(form, round);
        form.RecordChange({ChangeKind::ImportCsv, kChannelCount});
    }
    const double residentAfter = residentMb();
    std::printf("resident with %d undo steps: %.1f MB in all (goal < 80 MB); the steps %.1f MB\n",
                form.history().undoSteps(), residentAfter, residentAfter - residentBefore);
    std::printf("  baseline, the window with no steps: %.1f MB; ratio %.2f\n", residentStart,
                residentAfter / residentStart);
    const Figures deepUndo = timeRuns(20, [&] { form.nUndoClick(); });
    std::printf("undo with a full history: median %.2f ms, worst %.2f ms\n", deepUndo.median, deepUndo.worst);
    return 0;
}
