#pragma once

#include <QTableWidget>

// The channel table: a string grid addressed as Cells(column, row) with a fixed header row 0
// and a fixed number column 0, whole-row selection (several rows with Shift and Ctrl) and no
// in-place editing.
class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    TStringGrid(int columns, int rows, QWidget *parent = nullptr);

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount() + 1; }  // counting the header row 0

    QString Cells(int column, int row) const;
    void SetCells(int column, int row, const QString &text);

    int Row() const;              // current row, 1..RowCount()-1
    QList<int> SelectedRows() const;  // selected rows 1..RowCount()-1, ascending
    void SetRow(int row);
    void SetColWidth(int column, int width);

signals:
    void DblClick();

private:
    QTableWidgetItem *cellItem(int column, int row) const;
};
