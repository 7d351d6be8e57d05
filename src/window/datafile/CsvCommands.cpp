// Import CSV and Export CSV of the File menu: channels in and out of the generic CSV layout.
#include "datafile/ChannelCsv.h"
#include "datafile/SaveFile.h"
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"
#include "window/datafile/CsvWindow.h"
#include "window/edit/TableClipboard.h"
#include "window/edit/UndoableChange.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

// The filter both file dialogs of the CSV interchange pass to the user's file chooser.
const QString kCsvFilter = QStringLiteral("*.csv");

// Reads grid columns 1 to kRowColumns of rows 1 to kChannelCount; array slot n-1 holds channel n.
std::array<ChannelRow, kChannelCount> ChannelRowsOfWindow(const TForm1 &form) {
    std::array<ChannelRow, kChannelCount> rows;
    for (int n = 1; n <= kChannelCount; ++n)
        for (int col = 1; col <= kRowColumns; ++col)
            rows[n - 1][col - 1] = form.Grid->Cells(col, n);
    return rows;
}

// With an empty problem list the result still ends in the newline after the introduction.
QString CsvRefusalText(const QString &intro, const QStringList &problems) {
    return intro + QLatin1Char('\n') + problems.join(QLatin1Char('\n'));
}

namespace {

// The text of a CSV file, or nothing after telling the user why not. The file is read whole
// before anything in the window changes.
std::optional<QString> readCsvFile(TForm1 &form, const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        form.ui().message(form.csvTexts.readError.arg(path, file.errorString()));
        return std::nullopt;
    }
    // Reading one byte past the limit is enough to tell an oversized file apart without loading it
    // all.
    const QByteArray bytes = file.read(kCsvMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        form.ui().message(form.csvTexts.readError.arg(path, file.errorString()));
        return std::nullopt;
    }
    if (bytes.size() > kCsvMaxBytes) {
        form.ui().message(form.csvTexts.tooLarge.arg(path));
        return std::nullopt;
    }
    // Bytes that do not decode as UTF-8 are refused with that reason in the read-error message.
    const std::optional<QString> text = CsvTextOfBytes(bytes);
    if (!text) form.ui().message(form.csvTexts.readError.arg(path, QStringLiteral("not UTF-8 text")));
    return text;
}

// Puts the CSV beside the current data file under its name: "dir/radio.v2.dat" becomes
// "dir/radio.v2.csv"; with no current file the dialog gets no suggestion.
QString csvSuggestion(const QString &dataFile) {
    if (dataFile.isEmpty()) return QString();
    const QFileInfo info(dataFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".csv");
}

}  // namespace

void TForm1::nImportCsvClick() {
    const std::optional<QString> path = ui().openFileName(kCsvFilter);
    if (!path) return;
    const std::optional<QString> text = readCsvFile(*this, *path);
    if (!text) return;

    CsvImport csv = ChannelsFromCsv(*text, bandLow, bandHigh);
    // A file with no problems but no channels is still refused, so an import never asks to change
    // nothing.
    if (csv.ok() && csv.channels.isEmpty()) AddCsvProblem(csv, {0, CsvProblemKind::NoChannels, {}});
    if (!csv.ok()) {
        ui().message(CsvRefusalText(csvTexts.importRefused, CsvProblemLines(csv, csvProblemTexts)));
        return;
    }
    QString question = csvTexts.importConfirm.arg(csv.channels.size());
    const QString powerNote = CsvPowerNote(csv, csvProblemTexts);
    if (!powerNote.isEmpty()) question += QLatin1Char('\n') + powerNote;
    // Declining leaves the window untouched, because nothing has been stored yet.
    if (!ui().confirm(ConfirmRequest{windowTitle(), question, sbtOk->text(), sbtCancel->text()})) return;
    // Every StoreRow below falls into this single undo step, named with the number of imported
    // channels.
    UndoableChange change(*this, ChangeKind::ImportCsv, int(csv.channels.size()));
    for (const auto &[channel, row] : ScanListFirst(csv.channels))
        StoreRow(channel, row);
}

void TForm1::nExportCsvClick() {
    const std::optional<QString> chosen = ui().saveFileName(kCsvFilter, csvSuggestion(currentFileName));
    if (!chosen) return;
    QString path = *chosen;
    // Only a name without any suffix gets ".csv": "radio" becomes "radio.csv", "radio.txt" stays
    // as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");

    // Every channel row of the table is written, unused ones included, as one UTF-8 file.
    const SaveOutcome saved = SaveFileWhole(path, ChannelsToCsv(ChannelRowsOfWindow(*this)).toUtf8());
    if (!saved) {
        ui().message(csvTexts.writeError.arg(path, saved.reason));
        return;
    }
    ui().message(QStringLiteral("OK"));
}

void TForm1::BindCsvEvents() {
    // Both commands go through RunCommand rather than being called directly from the action.
    connect(nImportCsv, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nImportCsvClick(); }); });
    connect(nExportCsv, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nExportCsvClick(); }); });
    WatchTableKeys(*this);
}
