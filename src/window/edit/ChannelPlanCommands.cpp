// Arranging the channel plan from the table: insert, remove, move, sort and set for the selected
// channels, from the Edit menu, the table's context menu, their keys and a drag of rows.
#include "window/Unit1.h"

#include "edit/ChannelPlan.h"
#include "window/PendingEdit.h"
#include "window/codec/FormCodec.h"
#include "window/datafile/CsvWindow.h"
#include "window/edit/PriorityList.h"
#include "window/edit/UndoableChange.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelection>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

#include <cstdlib>

namespace {

// The selected rows, or the current row when nothing is selected.
QList<int> selectedChannels(const TStringGrid &grid) {
    QList<int> rows = grid.SelectedRows();
    if (rows.isEmpty()) rows << grid.Row();
    return rows;
}

void selectChannels(TStringGrid &grid, const QList<int> &rows) {
    if (rows.isEmpty()) return;
    grid.SetRow(rows.first());
    QItemSelection selection;
    for (int n : rows)
        selection.select(grid.model()->index(n - 1, 0), grid.model()->index(n - 1, grid.columnCount() - 1));
    grid.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// A press on a selected row and a release on another row move the rows selected at the press
// there. The press itself goes to the table as usual (it may narrow the selection, and a double
// click needs it); once the mouse has moved far enough, the table sees no more of the gesture.
class RowDrag : public QObject {
public:
    explicit RowDrag(TForm1 &form) : QObject(form.Grid->viewport()), form_(form) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        // The viewport also has events while the window is being destroyed, when the form is
        // no longer a TForm1: only the mouse's events look at it.
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        TStringGrid &grid = *form_.Grid;
        switch (type) {
        case QEvent::MouseButtonPress: {
            const auto *e = static_cast<QMouseEvent *>(event);
            const int row = grid.rowAt(e->position().toPoint().y()) + 1;
            rows_ = grid.SelectedRows();
            from_ = e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier && rows_.contains(row) ? row : 0;
            start_ = e->position().toPoint();
            dragging_ = false;
            return false;
        }
        case QEvent::MouseMove: {
            const auto *e = static_cast<QMouseEvent *>(event);
            if (from_ == 0 || !(e->buttons() & Qt::LeftButton)) return false;
            if ((e->position().toPoint() - start_).manhattanLength() >= QApplication::startDragDistance())
                dragging_ = true;
            return dragging_;
        }
        case QEvent::MouseButtonRelease: {
            const auto *e = static_cast<QMouseEvent *>(event);
            const int from = from_;
            const bool dragged = dragging_;
            from_ = 0;
            dragging_ = false;
            if (from == 0 || !dragged || e->button() != Qt::LeftButton) return false;
            const int to = grid.rowAt(e->position().toPoint().y()) + 1;
            const QList<int> rows = rows_;
            if (to >= 1)
                RunCommand(form_, [this, rows, from, to] { form_.DragChannels(rows, rows.first() + (to - from)); });
            else
                selectChannels(grid, rows);
            return true;
        }
        default:
            return false;
        }
    }

private:
    TForm1 &form_;
    QList<int> rows_;  // the rows selected at the press
    int from_ = 0;     // the row the press was on, 0 when no drag can start
    QPoint start_;
    bool dragging_ = false;
};

}  // namespace

void TForm1::CreatePlanActions() {
    NEdit->addSeparator();
    nInsertChannel = NEdit->addAction(QString::fromUtf8("插入信道 &I"));
    nRemoveChannel = NEdit->addAction(QString::fromUtf8("移除信道 &M"));
    nMoveUp = NEdit->addAction(QString::fromUtf8("上移 &P"));
    nMoveDown = NEdit->addAction(QString::fromUtf8("下移 &N"));
    nSortChannels = NEdit->addAction(QString::fromUtf8("按频率排序 &F"));
    NSetChannels = NEdit->addMenu(QString::fromUtf8("设置选中的信道 &T"));
    NSetPower = NSetChannels->addMenu(QString::fromUtf8("发射功率"));
    NSetBandwidth = NSetChannels->addMenu(QString::fromUtf8("宽/窄带"));
    NSetScan = NSetChannels->addMenu(QString::fromUtf8("扫描"));
    NSetBusyLock = NSetChannels->addMenu(QString::fromUtf8("繁忙锁定"));
    NSetBeatShift = NSetChannels->addMenu(QString::fromUtf8("拍频"));
    nSetHigh = NSetPower->addAction(QString::fromUtf8("高"));
    nSetLow = NSetPower->addAction(QString::fromUtf8("低"));
    nSetWide = NSetBandwidth->addAction(QString::fromUtf8("宽带"));
    nSetNarrow = NSetBandwidth->addAction(QString::fromUtf8("窄带"));
    nSetScanOn = NSetScan->addAction(QString::fromUtf8("开"));
    nSetScanOff = NSetScan->addAction(QString::fromUtf8("关"));
    nSetBusyLockOn = NSetBusyLock->addAction(QString::fromUtf8("开"));
    nSetBusyLockOff = NSetBusyLock->addAction(QString::fromUtf8("关"));
    nSetBeatShiftOn = NSetBeatShift->addAction(QString::fromUtf8("开"));
    nSetBeatShiftOff = NSetBeatShift->addAction(QString::fromUtf8("关"));
}

void TForm1::BindPlanEvents() {
    nInsertChannel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    nRemoveChannel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    nMoveUp->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    nMoveDown->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    const auto bind = [this](QAction *action, std::function<void()> handler) {
        connect(action, &QAction::triggered, this, [this, handler] { RunCommand(*this, handler); });
    };
    bind(nInsertChannel, [this] { nInsertChannelClick(); });
    bind(nRemoveChannel, [this] { nRemoveChannelClick(); });
    bind(nMoveUp, [this] { nMoveUpClick(); });
    bind(nMoveDown, [this] { nMoveDownClick(); });
    bind(nSortChannels, [this] { nSortChannelsClick(); });
    const struct {
        QAction *action;
        ChannelField field;
        const char *value;
    } settings[] = {
        {nSetHigh, ChannelField::Power, "High"},           {nSetLow, ChannelField::Power, "Low"},
        {nSetWide, ChannelField::Bandwidth, "Wide"},       {nSetNarrow, ChannelField::Bandwidth, "Narrow"},
        {nSetScanOn, ChannelField::Scan, "Yes"},           {nSetScanOff, ChannelField::Scan, "No"},
        {nSetBusyLockOn, ChannelField::BusyLock, "Yes"},   {nSetBusyLockOff, ChannelField::BusyLock, "No"},
        {nSetBeatShiftOn, ChannelField::BeatShift, "Yes"}, {nSetBeatShiftOff, ChannelField::BeatShift, "No"},
    };
    for (const auto &s : settings) {
        const ChannelField field = s.field;
        const QString value = QString::fromLatin1(s.value);
        bind(s.action, [this, field, value] { SetForSelectedChannels(field, value); });
    }

    // The table's context menu offers the same actions.
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(Grid);
    menu->setObjectName(QStringLiteral("GridMenu"));
    menu->addActions({nInsertChannel, nRemoveChannel, nMoveUp, nMoveDown, nSortChannels});
    menu->addSeparator();
    menu->addMenu(NSetChannels);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &at) {
        if (!Grid->isEnabled() || panelDataEdit->isVisible()) return;
        menu->popup(Grid->viewport()->mapToGlobal(at));
    });
    Grid->viewport()->installEventFilter(new RowDrag(*this));
}

namespace {

// Nothing is rearranged under a running transfer, an open editor or a busy window.
bool canArrange(const TForm1 &f) {
    return !f.transferRunning() && !f.panelDataEdit->isVisible() && f.Grid->isEnabled() && f.ToolBar1->isEnabled();
}

}  // namespace

void TForm1::ArrangeChannels(const Rearrangement &r, ChangeKind kind) {
    if (r.refused) {
        ui().message(planTexts.noRoom);
        return;
    }
    if (!r.changes()) return;
    UndoableChange change(*this, kind, kind == ChangeKind::InsertChannel ? r.selection.value(0) : r.count);
    ImageContents contents;
    contents.modelIndex = ComboBox1->currentIndex();
    contents.rows = ChannelRowsOfWindow(*this);
    contents.panel = ReadSettingsPanel(*this);
    contents.kept = keptImage;
    const ChannelTable before = contents.rows;
    const bool scanOff = ApplyRearrangement(contents, r.order);

    for (int n = 1; n <= kChannelCount; ++n)
        if (contents.rows[n - 1] != before[n - 1])
            for (int c = 0; c < kRowColumns; ++c)
                Grid->SetCells(c + 1, n, contents.rows[n - 1][c]);
    keptImage.records = contents.kept.records;
    // The priority list under the channels' new numbers, its none entry as the language has it.
    const QString none = ComboBox7->itemText(0);
    ComboBox7->clear();
    ComboBox7->addItem(none);
    ComboBox7->addItems(contents.panel.items[7].mid(1));
    ComboBox7->setCurrentIndex(contents.panel.index[7]);
    if (scanOff) {
        ComboBox6->setCurrentIndex(0);
        for (QComboBox *c : {ComboBox6, ComboBox7, ComboBox8, ComboBox9, ComboBox10})
            c->setEnabled(false);
    }
    selectChannels(*Grid, r.selection);
}

void TForm1::nInsertChannelClick() {
    if (!canArrange(*this)) return;
    ArrangeChannels(InsertChannel(ChannelRowsOfWindow(*this), Grid->Row()), ChangeKind::InsertChannel);
}

void TForm1::nRemoveChannelClick() {
    if (!canArrange(*this)) return;
    ArrangeChannels(RemoveChannels(ChannelRowsOfWindow(*this), selectedChannels(*Grid)), ChangeKind::RemoveChannels);
}

void TForm1::nMoveUpClick() {
    if (!canArrange(*this)) return;
    ArrangeChannels(MoveChannels(ChannelRowsOfWindow(*this), selectedChannels(*Grid), -1), ChangeKind::MoveUp);
}

void TForm1::nMoveDownClick() {
    if (!canArrange(*this)) return;
    ArrangeChannels(MoveChannels(ChannelRowsOfWindow(*this), selectedChannels(*Grid), +1), ChangeKind::MoveDown);
}

void TForm1::nSortChannelsClick() {
    if (!canArrange(*this)) return;
    ArrangeChannels(SortByFrequency(ChannelRowsOfWindow(*this), selectedChannels(*Grid)), ChangeKind::SortChannels);
}

void TForm1::DragChannels(const QList<int> &rows, int target) {
    if (!canArrange(*this) || rows.isEmpty()) return;
    // One step of the whole way: the moves one place at a time, composed.
    const ChannelTable table = ChannelRowsOfWindow(*this);
    const int by = target < rows.first() ? -1 : +1;
    Rearrangement total;
    QList<int> at = rows;
    for (int i = 0; i < std::abs(target - rows.first()); ++i) {
        const Rearrangement step = MoveChannels(table, at, by);
        if (!step.changes()) break;
        ChannelOrder composed;
        for (int n = 0; n < kChannelCount; ++n)
            composed.from[n] = total.order.from[step.order.from[n] - 1];
        total.order = composed;
        at = step.selection;
    }
    total.selection = at;
    if (total.order.isIdentity()) selectChannels(*Grid, rows);  // dropped where it started
    for (int i = 0; i < rows.size(); ++i)
        if (at.value(i) != rows[i]) ++total.count;
    ArrangeChannels(total, by < 0 ? ChangeKind::MoveUp : ChangeKind::MoveDown);
}

void TForm1::SetForSelectedChannels(ChannelField field, const QString &value) {
    if (!canArrange(*this)) return;
    const QList<std::pair<int, ChannelRow>> rows =
        SetForChannels(ChannelRowsOfWindow(*this), selectedChannels(*Grid), field, value);
    if (rows.isEmpty()) return;
    UndoableChange change(*this, ChangeKind::SetChannels, int(rows.size()));
    // Channels entering the scan list first, as a paste stores them, so the scan function is
    // not switched off on the way.
    for (const auto &[channel, row] : ScanListFirst(rows))
        StoreRow(channel, row);
}
