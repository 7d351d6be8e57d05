#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

// The radio history dialog: one row per kept copy (date, read or write, model, used channels),
// newest first. Open (or a double-click) opens the selected copy. Made for one showing.
class TfrmHistory : public QDialog {
    Q_OBJECT
public:
    TfrmHistory(const QStringList &headers, const QList<QStringList> &rows, QWidget *parent = nullptr);

    // The row chosen to open, or -1 when the dialog was closed.
    int Chosen() const { return chosen_; }

    QTableWidget *Grid;
    QPushButton *sbtOpen, *sbtCancel;

private:
    void sbtOpenClick();
    int chosen_ = -1;
};
