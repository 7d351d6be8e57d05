#pragma once

#include <QDialog>
#include <QFont>

class QPlainTextEdit;

// The dump's font: fixed-pitch, as large as 16 pixels where its 55-character lines fit in
// textWidth pixels.
QFont DumpFont(int textWidth);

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
