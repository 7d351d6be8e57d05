#pragma once

#include <QLineEdit>

// A read-only one-line field of the status line. A text too long for it shows its beginning and
// its end around an ellipsis, instead of only its end; text() stays the whole text.
class ElidingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // What the field shows: the whole text when it fits, else the text elided in the middle.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
};
