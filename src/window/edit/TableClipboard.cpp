// The channel table's clipboard keys: rows travel as the CSV lines of the file commands.
#include "window/edit/TableClipboard.h"

#include "datafile/ChannelCsv.h"
#include "edit/ChannelPaste.h"
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"
#include "window/datafile/CsvWindow.h"
#include "window/edit/UndoableChange.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace {

enum class TableKey { None, Copy, Paste, Delete };

TableKey tableKey(const QKeyEvent *key) {
    // Ctrl+Insert copies on some desktops; in the table it inserts a channel.
    if (key->key() == Qt::Key_Insert) return TableKey::None;
    if (key->matches(QKeySequence::Copy)) return TableKey::Copy;
    if (key->matches(QKeySequence::Paste)) return TableKey::Paste;
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) return TableKey::Delete;
    return TableKey::None;
}

// Takes the three keys before the table sees them: its own Ctrl+C would copy one cell.
class TableKeyFilter : public QObject {
public:
    explicit TableKeyFilter(TForm1 &form) : QObject(form.Grid), form_(form) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
        const TableKey key = tableKey(static_cast<QKeyEvent *>(event));
        if (key == TableKey::None) return false;
        event->accept();
        if (event->type() == QEvent::ShortcutOverride) return false;  // claimed; the press follows
        RunCommand(form_, [this, key] {
            if (key == TableKey::Copy) form_.GridCopy();
            if (key == TableKey::Paste) form_.GridPaste();
            if (key == TableKey::Delete) form_.GridDelete();
        });
        return true;
    }

private:
    TForm1 &form_;
};

// The selected rows, or the current row when nothing is selected.
QList<int> rowsToUse(const TStringGrid &grid) {
    QList<int> rows = grid.SelectedRows();
    if (rows.isEmpty()) rows << grid.Row();
    return rows;
}

}  // namespace

void WatchTableKeys(TForm1 &form) { form.Grid->installEventFilter(new TableKeyFilter(form)); }

void TForm1::GridCopy() {
    const QList<int> channels = rowsToUse(*Grid);
    QGuiApplication::clipboard()->setText(ChannelsToCsv(ChannelRowsOfWindow(*this), channels));
}

void TForm1::GridPaste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) return;
    // The copied rows go where the user is: from the topmost selected row down, in their order,
    // whatever channels they were copied from.
    const CsvImport csv = ChannelsFromCsv(text, bandLow, bandHigh, 1, CsvLocations::Ignored);
    if (!csv.ok()) {
        ui().message(CsvRefusalText(csvTexts.pasteRefused, CsvProblemLines(csv, csvProblemTexts)));
        return;
    }
    QList<ChannelRow> rows;
    for (const auto &channel : csv.channels)
        rows << channel.second;
    if (rows.isEmpty()) return;
    const QList<int> selected = rowsToUse(*Grid);
    const int first = *std::min_element(selected.begin(), selected.end());
    const ChannelPaste paste = PlaceChannels(ChannelRowsOfWindow(*this), rows, first);
    if (!paste.fits()) {
        ui().message(csvTexts.pasteNoRoom.arg(paste.count).arg(paste.first).arg(paste.room()));
        return;
    }
    if (!paste.replaced.isEmpty()) {
        const QString question = csvTexts.pasteConfirm.arg(paste.replaced.size());
        if (!ui().confirm(ConfirmRequest{windowTitle(), question, sbtOk->text(), sbtCancel->text()})) return;
    }
    UndoableChange change(*this, ChangeKind::Paste, int(paste.channels.size()));
    // In the same order as ApplyChannelPaste, so the settings end up as they would there.
    for (const auto &[channel, row] : ScanListFirst(paste.channels))
        StoreRow(channel, row);
}

void TForm1::GridDelete() {
    const QList<int> rows = rowsToUse(*Grid);
    int used = 0;
    for (int n : rows)
        if (!Grid->Cells(1, n).isEmpty()) ++used;
    if (used == 0) return;
    const QString question = csvTexts.deleteConfirm.arg(used);
    if (!ui().confirm(ConfirmRequest{windowTitle(), question, sbtOk->text(), sbtCancel->text()})) return;
    UndoableChange change(*this, ChangeKind::Delete, used);
    for (int n : rows)
        StoreRow(n, ChannelRow{});
}
