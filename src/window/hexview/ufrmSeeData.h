#pragma once

#include <QDialog>

class QPlainTextEdit;

// The hex data view: one read-only, fixed-pitch text showing the dump. Made for one showing
// and destroyed after it; it keeps nothing between openings.
class TfrmSeeData : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSeeData(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;

  protected:
    void showEvent(QShowEvent *event) override;
};
