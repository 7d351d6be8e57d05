/*
 * Shows the given rows in a read-only table under the given headers, where one whole row can be
 * selected at a time and the first row starts selected. Open or a double-click stores the current
 * row and accepts the dialog, and Cancel rejects it, so Chosen stays -1 unless a row was taken.
 */
#include "window/datafile/ufrmHistory.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmHistory::TfrmHistory(const QStringList &headers, const QList<QStringList> &rows, QWidget *parent)
    : QDialog(parent) {
    // The table size comes from the two lists; a row shorter than the headers gets empty cells,
    // because value(c) returns an empty string past its end.
    Grid = new QTableWidget(int(rows.size()), int(headers.size()), this);
    Grid->setHorizontalHeaderLabels(headers);
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headers.size(); ++c) {
            auto *item = new QTableWidgetItem(rows[r].value(c));
            // Numbers line up on the right, as in the channel table.
            if (c == headers.size() - 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r, c, item);
        }
    Grid->resizeColumnsToContents();
    Grid->horizontalHeader()->setStretchLastSection(true);
    // With the first row already current, Open or Enter works without a click.
    if (!rows.isEmpty()) Grid->selectRow(0);

    sbtOpen = new QPushButton(this);
    sbtCancel = new QPushButton(this);
    sbtOpen->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sbtOpen);
    buttons->addWidget(sbtCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(sbtOpen, &QPushButton::clicked, this, [this] { sbtOpenClick(); });
    connect(sbtCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { sbtOpenClick(); });
}

// With no current row the dialog stays open instead of accepting with -1.
void TfrmHistory::sbtOpenClick() {
    if (Grid->currentRow() < 0) return;
    chosen_ = Grid->currentRow();
    accept();
}
