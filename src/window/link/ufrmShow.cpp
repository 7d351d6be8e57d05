/*
 * Builds a confirmation dialog: a word-wrapped, centred message above two centred buttons. The OK
 * handler sets Confirmed and closes, Cancel only closes, and the size is fixed when the dialog is
 * shown, once the caller has set its texts.
 */
#include "window/link/ufrmShow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmShow::TfrmShow(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShow"));
    setWindowTitle(QStringLiteral("ShowMessage"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // Word wrap and centring let a long question take several centred lines.
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    sbtOk = new QPushButton(QStringLiteral("确 定"), this);
    sbtOk->setObjectName(QStringLiteral("sbtOk"));
    sbtOk->setDefault(true);
    sbtCancel = new QPushButton(QStringLiteral("取 消"), this);
    sbtCancel->setObjectName(QStringLiteral("sbtCancel"));

    auto *buttons = new QHBoxLayout;
    // Equal stretch on both sides centres the two buttons.
    buttons->addStretch(1);
    buttons->addWidget(sbtOk);
    buttons->addWidget(sbtCancel);
    buttons->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    // Stretch factor 1 gives the label all spare height, so the buttons stay at the bottom.
    column->addWidget(Label1, 1);
    column->addLayout(buttons);

    connect(sbtOk, &QPushButton::clicked, this, &TfrmShow::sbtOkClick);
    connect(sbtCancel, &QPushButton::clicked, this, &TfrmShow::sbtCancelClick);
}

void TfrmShow::sbtOkClick() {
    Confirmed = true;
    close();
}

void TfrmShow::sbtCancelClick() { close(); }

void TfrmShow::showEvent(QShowEvent *event) {
    // Fixed size: the design size, grown only when the texts set by the caller need more room.
    setFixedSize(sizeHint().expandedTo(QSize(228, 78)));
    QDialog::showEvent(event);
}
