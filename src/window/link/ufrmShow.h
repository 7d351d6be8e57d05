#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The confirmation dialog: a question and two buttons. The caller sets the caption, the
// question and both button texts, shows it modally and reads Confirmed.
class TfrmShow : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShow(QWidget *parent = nullptr);

    QLabel *Label1;
    QPushButton *sbtOk;
    QPushButton *sbtCancel;
    bool Confirmed = false;  // true only through sbtOk; the close box leaves it false

    void sbtOkClick();
    void sbtCancelClick();

protected:
    void showEvent(QShowEvent *event) override;
};
