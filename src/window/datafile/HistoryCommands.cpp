// The radio history in the window: keeping a copy after each read and write, and the dialog that
// lists the copies and opens one.
#include "datafile/DataFileText.h"
#include "datafile/RadioHistory.h"
#include "window/Application.h"
#include "window/Unit1.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

QString TForm1::KeepHistoryCopy(const MemoryImage &image, bool written) {
    const HistorySave saved =
        SaveHistoryCopy(image, written ? HistoryDirection::Write : HistoryDirection::Read, RadioHistoryFolder());
    if (saved.ok) return {};
    return historyTexts.notKept.arg(QDir::toNativeSeparators(saved.path), saved.reason);
}

bool TForm1::OpenHistoryCopy(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui().message(historyTexts.openError.arg(path, file.errorString()));
        return false;
    }
    const DataFileParse parse = ParseDataFile(file.read(kDataFileMaxBytes + 1));
    if (!parse.ok()) {
        ui().message(historyTexts.openError.arg(path, parse.error == DataFileError::UnknownModel
                                                          ? ModelErrorText
                                                          : DataFileErrorText(parse, languageChinese())));
        return false;
    }

    // The window takes the copy as it would take the radio: emptied, the model from the copy,
    // records before blocks (block 4 looks its priority channel up among the scan channels).
    // The copy does not become the current file, so a later Save never overwrites the history.
    ClearAllData();
    ComboBox1->setCurrentIndex(parse.modelIndex);  // from code: no model-change question
    SetRememberedModel(parse.modelIndex);
    SetBandLimitsFromModel(parse.modelIndex);
    for (int n = 1; n <= kChannelCount; ++n) {
        const QString &record = parse.image.records[n - 1];
        if (!record.startsWith(QLatin1String("FF"))) DecodeChannel(n, record);  // checked by the parse
    }
    for (int m = 1; m <= kSettingsBlockCount; ++m)
        DecodeSettingsBlock(m, parse.image.blocks[m - 1]);
    return true;
}

void TForm1::nHistoryClick() {
    if (transferRunning()) return;
    const QString folder = RadioHistoryFolder();
    const QList<HistoryEntry> entries = ListRadioHistory(folder);
    if (entries.isEmpty()) {
        ui().message(historyTexts.empty.arg(QDir::toNativeSeparators(folder)));
        return;
    }
    HistoryRequest request;
    request.caption = historyTexts.title;
    request.headers = QStringList{historyTexts.date, historyTexts.direction, historyTexts.model, historyTexts.channels};
    for (const HistoryEntry &e : entries)
        request.rows << QStringList{e.name.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                    e.name.direction == HistoryDirection::Read ? historyTexts.read : historyTexts.write,
                                    HistoryModelName(e.modelIndex),
                                    e.usedChannels < 0 ? QStringLiteral("?") : QString::number(e.usedChannels)};
    request.openText = historyTexts.open;
    request.cancelText = sbtCancel->text();
    const std::optional<int> chosen = ui().chooseHistoryCopy(request);
    if (!chosen) return;
    if (OpenHistoryCopy(entries[*chosen].path)) ui().message(QStringLiteral("OK"));
}

void TForm1::BindHistoryEvents() {
    connect(nHistory, &QAction::triggered, this, [this] { RunHandler([this] { nHistoryClick(); }); });
    connect(nCompare, &QAction::triggered, this, [this] { RunHandler([this] { nCompareClick(); }); });
}
