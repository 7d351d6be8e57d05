#include "window/StringGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

TStringGrid::TStringGrid(int columns, int rows, QWidget *parent) : QTableWidget(rows - 1, columns, parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    // The column widths are fixed pixel values, sized for a small font; clip rather than elide.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->setVisible(false);
    // Rows are 18 pixels apart. The header bounds a section size by its minimum, which it
    // otherwise derives from the font's height (20 here), so the minimum goes first.
    verticalHeader()->setMinimumSectionSize(10);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < columns; ++c) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    for (int r = 0; r < rows - 1; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto *item = new QTableWidgetItem(QString());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == 0) {
                // The number column looks like the fixed column of a string grid.
                item->setBackground(palette().button());
                item->setTextAlignment(Qt::AlignCenter);
            }
            setItem(r, c, item);
        }
    }
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit DblClick(); });
    setCurrentCell(0, 1);
}

QTableWidgetItem *TStringGrid::cellItem(int column, int row) const {
    if (column < 0 || column >= columnCount() || row < 0 || row > rowCount()) return nullptr;
    return row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
}

QString TStringGrid::Cells(int column, int row) const {
    const QTableWidgetItem *it = cellItem(column, row);
    return it ? it->text() : QString();
}

void TStringGrid::SetCells(int column, int row, const QString &text) {
    if (QTableWidgetItem *it = cellItem(column, row)) it->setText(text);
}

int TStringGrid::Row() const { return currentRow() < 0 ? 1 : currentRow() + 1; }

QList<int> TStringGrid::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows()) rows << index.row() + 1;
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TStringGrid::SetRow(int row) {
    if (row >= 1 && row <= rowCount()) setCurrentCell(row - 1, currentColumn() < 0 ? 1 : currentColumn());
}

void TStringGrid::SetColWidth(int column, int width) { setColumnWidth(column, width); }
