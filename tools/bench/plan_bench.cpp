// plan_bench: what a rearrangement of all 128 channels costs the window, the undo step and the
// repaint of the table included (goal under 50 ms), given also as a ratio to a baseline measured
// in the same run: putting a whole image into the window the way Open does, with its repaint.
//
//   QT_QPA_PLATFORM=offscreen plan_bench

#include "BenchTiming.h"
#include "NoDialogs.h"

#include "window/Application.h"
#include "window/Unit1.h"
#include "window/datafile/WindowImage.h"
#include "window/edit/WindowDocument.h"

#include <QComboBox>
#include <QItemSelection>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    qputenv("XDG_DATA_HOME", state.path().toUtf8());
    XktApplication app(argc, argv);
    NoDialogs ui;
    QTemporaryDir exeDir;
    TForm1 form(exeDir.path(), ui);
    form.show();
    QApplication::processEvents();

    // All 128 channels used, in the scan list, in falling frequency: sorting moves every one.
    for (int n = 1; n <= kChannelCount; ++n) {
        const QString freq = QString::number(469.0 - n * 0.5, 'f', 5);
        form.StoreRow(n, ChannelRow{freq, QStringLiteral("CTS:67.0"), freq, QStringLiteral("No"),
                                    QStringLiteral("High"), QStringLiteral("Wide"), QStringLiteral("Yes"),
                                    QStringLiteral("No"), QStringLiteral("No")});
    }
    form.ComboBox7->setCurrentIndex(5);
    form.RecordChange({ChangeKind::ImportCsv, kChannelCount});
    const MemoryImage image = MemoryImageOfWindow(form);
    const auto repaint = [&] { form.Grid->viewport()->repaint(); };

    // The action (which records its undo step) with its repaint is timed apart from the undo
    // that puts the plan back for the next run, with its own repaint.
    const auto arrange = [&](const char *what, const std::function<void()> &action, int lastSelected = kChannelCount) {
        std::vector<double> doMs, undoMs;
        for (int i = 0; i < 30; ++i) {
            form.Grid->SetRow(1);
            form.Grid->selectionModel()->select(
                QItemSelection(form.Grid->model()->index(0, 0),
                               form.Grid->model()->index(lastSelected - 1, form.Grid->columnCount() - 1)),
                QItemSelectionModel::ClearAndSelect);
            const int stepsBefore = form.history().undoSteps();
            const double t0 = nowMs();
            action();
            repaint();
            const double t1 = nowMs();
            if (form.history().undoSteps() != stepsBefore + 1) {
                std::printf("%s: the action made no step\n", what);
                return Figures{};
            }
            form.nUndoClick();
            repaint();
            doMs.push_back(t1 - t0);
            undoMs.push_back(nowMs() - t1);
        }
        std::sort(doMs.begin(), doMs.end());
        std::sort(undoMs.begin(), undoMs.end());
        const Figures f{doMs[doMs.size() / 2], doMs.back()};
        std::printf("%s of all 128 channels, its undo step recorded and the table repainted: median %.2f ms, "
                    "worst %.2f ms (goal < 50 ms); its undo, repainted: median %.2f ms\n",
                    what, f.median, f.worst, undoMs[undoMs.size() / 2]);
        return f;
    };
    const Figures sort = arrange("sort by frequency", [&] { form.nSortChannelsClick(); });
    // Channels 1-127 one place down: every channel changes its number, 128 comes to the top.
    const Figures move = arrange(
        "move down", [&] { form.nMoveDownClick(); }, kChannelCount - 1);
    const Figures remove = arrange("remove", [&] { form.nRemoveChannelClick(); });
    const Figures set = arrange("set power low", [&] { form.SetForSelectedChannels(ChannelField::Power, "Low"); });

    // Baseline: the same image put into the window as Open does, and repainted.
    const Figures load = timeRuns(30, [&] {
        LoadImageIntoWindow(form, image);
        repaint();
    });
    std::printf("baseline, loading that image as Open does and repainting: median %.2f ms\n", load.median);
    std::printf("ratios of the medians to the baseline: sort %.2f, move %.2f, remove %.2f, set %.2f\n",
                sort.median / load.median, move.median / load.median, remove.median / load.median,
                set.median / load.median);
    return 0;
}
