// The channel table's clipboard keys: rows travel as the CSV lines of the file commands.
#include "window/edit/TableClipboard.h"

#include "window/Application.h"
#include "window/Unit1.h"
#include "datafile/ChannelCsv.h"
#include "window/datafile/CsvWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

enum class TableKey { None, Copy, Paste, Delete };

TableKey tableKey(const QKeyEvent *key) {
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
        RunHandler([this, key] {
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
    // Lines without a location fill the table from the current row down.
    const CsvImport csv = ChannelsFromCsv(text, bandLow, bandHigh, Grid->Row());
    if (!csv.ok()) {
        ui().message(CsvRefusalText(csvTexts.pasteRefused, csv.problems));
        return;
    }
    for (const auto &[channel, row] : ScanListFirst(csv.channels))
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
    for (int n : rows)
        StoreRow(n, ChannelRow{});
}
