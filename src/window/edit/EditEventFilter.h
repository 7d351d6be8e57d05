#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QLineEdit;
class QWidget;
class TForm1;

// Feeds the editing rules from raw widget events: key presses to the key filters, focus
// changes to the field checks, and mouse presses on the editor's title to the panel drag.
// It also keeps the bookkeeping that makes a refusal show exactly one message.
class EditEventFilter : public QObject {
    Q_OBJECT
public:
    explicit EditEventFilter(TForm1 &form);

    void watch(QObject *w) { w->installEventFilter(this); }

    // Shows the message, returns the focus to the field (selecting its text if asked). Focus
    // changes made by the refusal itself run no further checks.
    void refuse(QWidget *field, const QString &message, bool selectAll);
    int refusals() const { return refusals_; }

    void startTitleDrag(const QPoint &globalPos);

    // Runs the leave check of the field the user is in (the one with the focus, or the one that
    // had it when a modal box took it), as if it were left now; the focus stays where it is.
    // False when the check refused the field's text (its message has been shown).
    bool commitPendingEdit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filterKey(QObject *watched, QEvent *event);
    void fieldLeft(QObject *watched);
    bool hasLeaveCheck(const QObject *watched) const;
    void focusArrived(QWidget *now);

    TForm1 &form_;
    bool refusing_ = false;
    // The field with a leave check that the user is in and that has not been left in a way that
    // ran its check.
    QPointer<QWidget> current_;
    int refusals_ = 0;
    bool dragging_ = false;
    QPoint dragStartGlobal_;
    QPoint dragStartPanel_;
    QPoint pressGlobal_;

    friend class TForm1;
};
