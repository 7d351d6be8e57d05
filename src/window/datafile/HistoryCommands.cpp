// The radio history in the window: keeping a copy after each read and write, and the dialog that
// lists the copies and opens one.
#include "datafile/DataFileText.h"
#include "datafile/RadioHistory.h"
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>

// Returns an empty string when the copy was saved, otherwise the notKept text with the native-form
// path and the reason. This lets a caller treat an empty result as nothing to report. `written`
// selects the Write direction and false selects Read.
QString TForm1::KeepHistoryCopy(const MemoryImage &image, bool written) {
    const HistorySave saved =
        SaveHistoryCopy(image, written ? HistoryDirection::Write : HistoryDirection::Read, RadioHistoryFolder());
    if (saved.ok) return {};
    return historyTexts.notKept.arg(QDir::toNativeSeparators(saved.path), saved.reason);
}

// Every failure shows an openError message naming the path and returns false, so the caller only
// has to report success.
bool TForm1::OpenHistoryCopy(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui().message(historyTexts.openError.arg(path, file.errorString()));
        return false;
    }
    // At most kDataFileMaxBytes + 1 bytes are read, the same limit that Open uses.
    const DataFileParse parse = ParseDataFile(file.read(kDataFileMaxBytes + 1));
    if (!parse.ok()) {
        // An unknown model gets its own text; other parse errors get the line-based text in the
        // window's language.
        ui().message(historyTexts.openError.arg(path, parse.error == DataFileError::UnknownModel
                                                          ? ModelErrorText
                                                          : DataFileErrorText(parse, languageChinese())));
        return false;
    }

    // One undoable step, every byte of the copy kept. The copy does not become the current file,
    // so a later Save never overwrites the history.
    if (ApplyImageAsChange(parse.image, ChangeKind::OpenHistoryCopy)) return true;
    // Parsing succeeded but the window could not take the image, so a general reason is given.
    ui().message(historyTexts.openError.arg(path, languageChinese() ? QString::fromUtf8("数据无法读取")
                                                                    : QStringLiteral("its data cannot be read")));
    return false;
}

void TForm1::nHistoryClick() {
    // While a transfer runs, the command does nothing and shows no message.
    if (transferRunning()) return;
    const QString folder = RadioHistoryFolder();
    const QList<HistoryEntry> entries = ListRadioHistory(folder);
    // With no copies, the folder is named instead of showing an empty dialog.
    if (entries.isEmpty()) {
        ui().message(historyTexts.empty.arg(QDir::toNativeSeparators(folder)));
        return;
    }
    HistoryRequest request;
    request.caption = historyTexts.title;
    request.headers = QStringList{historyTexts.date, historyTexts.direction, historyTexts.model, historyTexts.channels};
    // The rows follow the order of entries, so the chosen index maps straight back to entries
    // below. A negative channel count is shown as "?".
    for (const HistoryEntry &e : entries)
        request.rows << QStringList{e.name.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                    e.name.direction == HistoryDirection::Read ? historyTexts.read : historyTexts.write,
                                    HistoryModelName(e.modelIndex),
                                    e.usedChannels < 0 ? QStringLiteral("?") : QString::number(e.usedChannels)};
    request.openText = historyTexts.open;
    request.cancelText = sbtCancel->text();
    const std::optional<int> chosen = ui().chooseHistoryCopy(request);
    if (!chosen) return;
    // "OK" appears only after a successful open, because OpenHistoryCopy has already reported any
    // failure.
    if (OpenHistoryCopy(entries[*chosen].path)) ui().message(QStringLiteral("OK"));
}

void TForm1::BindHistoryEvents() {
    // Both commands go through RunCommand, which runs them only if the pending field edit is
    // committed first.
    connect(nHistory, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nHistoryClick(); }); });
    connect(nCompare, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nCompareClick(); }); });
}
