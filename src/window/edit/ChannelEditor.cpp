// The channel editor panel: opening it on a row, the signalling buttons, moving the panel by
// its title, Cancel, and the wiring of every editing event.
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"
#include "window/edit/EditEventFilter.h"
#include "window/edit/ListWheel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>

namespace {

enum class SignallingKind { None, Ctcss, DcsNormal, DcsInverted };

// A signalling text read back by its characters alone, as the table may hold either the
// editor's own form (CTS:67.0) or the decoded one (CTS:067.0).
struct SignallingParts {
    SignallingKind kind;
    QString value;
};

SignallingParts readSignalling(const QString &s) {
    if (s.startsWith(QLatin1Char('N'))) return {SignallingKind::None, QString()};
    if (s.startsWith(QLatin1Char('C'))) return {SignallingKind::Ctcss, s.mid(4, 5)};
    if (s.size() >= 4 && s.at(3) == QLatin1Char('+')) return {SignallingKind::DcsNormal, s.mid(5, 3)};
    return {SignallingKind::DcsInverted, s.mid(5, 3)};
}

bool beginsWith(const QString &s, char c) { return s.startsWith(QLatin1Char(c)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening

void TForm1::GridDblClick() {
    const int r = Grid->Row();
    if (r < 1 || r > Grid->RowCount() - 1) return;

    SetEditorMode(EditorMode::Open);
    lblTitle->setText(Hint(lblTitle) + QStringLiteral(" < ") + QString::number(bandLow) + QStringLiteral(" MHz ~~ ") +
                      QString::number(bandHigh) + QStringLiteral(" MHz >"));
    Edit5->setText(QString::number(r));

    if (Grid->Cells(1, r).isEmpty()) {
        ResetChannelEditor(EditorForm::Cleared);
    } else {
        CheckBox5->setChecked(false);
        CheckBox6->setChecked(Grid->Cells(3, r).isEmpty());
        Edit6->setText(Grid->Cells(1, r));
        Edit7->setText(Grid->Cells(3, r));
        for (QWidget *w : std::initializer_list<QWidget *>{ComboBox13, GroupBox7, GroupBox8, CheckBox6, CheckBox7,
                                                           CheckBox8, CheckBox9, CheckBox10})
            w->setEnabled(true);

        struct Side {
            QRadioButton *buttons[4];
            QComboBox *boxes[3];
        };
        auto openSide = [](const Side &side, const QString &s) {
            const SignallingParts p = readSignalling(s);
            if (p.kind == SignallingKind::None) {
                side.buttons[0]->setChecked(true);
                return;
            }
            const int i = int(p.kind) - 1;
            side.boxes[i]->setEditText(p.value);
            side.boxes[i]->setEnabled(true);
            side.buttons[i + 1]->setChecked(true);
        };

        const QString rx = Grid->Cells(2, r);
        openSide(Side{{RadioButton1, RadioButton2, RadioButton3, RadioButton4}, {ComboBox14, ComboBox15, ComboBox16}},
                 rx);
        rxSignalling = rx;

        if (Grid->Cells(3, r).isEmpty()) {
            txSignalling = QStringLiteral("No");
            CheckBox6->setChecked(true);
            RadioButton5->setChecked(true);
            for (QComboBox *c : {ComboBox17, ComboBox18, ComboBox19})
                c->setEnabled(false);
        } else {
            const QString tx = Grid->Cells(4, r);
            openSide(
                Side{{RadioButton5, RadioButton6, RadioButton7, RadioButton8}, {ComboBox17, ComboBox18, ComboBox19}},
                tx);
            txSignalling = tx;
        }

        CheckBox10->setChecked(beginsWith(Grid->Cells(8, r), 'Y'));
        CheckBox9->setChecked(beginsWith(Grid->Cells(9, r), 'Y'));
        CheckBox8->setChecked(beginsWith(Grid->Cells(7, r), 'Y'));
        CheckBox7->setChecked(!beginsWith(Grid->Cells(6, r), 'W'));
        ComboBox13->setCurrentIndex(beginsWith(Grid->Cells(5, r), 'L') ? 1 : 0);
    }
    Edit6->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Signalling buttons

void TForm1::RadioButtonClick(int n) {
    if (n < 1 || n > 8) return;
    const bool receive = n <= 4;
    QComboBox *boxes[3] = {receive ? ComboBox14 : ComboBox17, receive ? ComboBox15 : ComboBox18,
                           receive ? ComboBox16 : ComboBox19};
    const int kind = (n - 1) % 4;  // 0 none, 1 CTCSS, 2 DCS normal, 3 DCS inverted
    // Disable before enabling, so the focus never lands on a box that is about to go grey.
    for (int i = 0; i < 3; ++i)
        if (i != kind - 1) boxes[i]->setEnabled(false);
    static const char *const prefixes[4] = {"No", "CTS:", "DTS+:", "DTS-:"};
    QString text = QLatin1String(prefixes[kind]);
    if (kind > 0) {
        boxes[kind - 1]->setEnabled(true);
        text += boxes[kind - 1]->currentText();
    }
    (receive ? rxSignalling : txSignalling) = text;
}

// ---------------------------------------------------------------------------------------------
// Moving the panel, Cancel

void TForm1::lblTitleMouseDown(Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    editFilter_->startTitleDrag(editFilter_->pressGlobal_);
}

void TForm1::sbtCancelClick() { SetEditorMode(EditorMode::Close); }

// ---------------------------------------------------------------------------------------------
// Commands

bool CommitPendingEdit(TForm1 &form) {
    auto *filter = form.findChild<EditEventFilter *>(QString(), Qt::FindDirectChildrenOnly);
    return !filter || filter->commitPendingEdit();
}

void RunCommand(TForm1 &form, const std::function<void()> &handler) {
    RunHandler([&] {
        if (CommitPendingEdit(form)) handler();
    });
}

// ---------------------------------------------------------------------------------------------
// Event plumbing

EditEventFilter::EditEventFilter(TForm1 &form) : QObject(&form), form_(form) {
    // Seen for every widget that takes the focus, also those without a filter of ours.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now) focusArrived(now);
    });
}

bool EditEventFilter::hasLeaveCheck(const QObject *w) const {
    const TForm1 &f = form_;
    for (const QObject *field :
         std::initializer_list<const QObject *>{f.Edit6, f.Edit7, f.ComboBox14, f.ComboBox15, f.ComboBox16,
                                                f.ComboBox17, f.ComboBox18, f.ComboBox19, f.Edit2, f.Edit3, f.Edit4})
        if (w == field) return true;
    return false;
}

void EditEventFilter::focusArrived(QWidget *now) {
    // A modal box takes the focus with a reason that does not count as leaving the field, and
    // a field the program focuses while the box still holds the window gets the focus back
    // without the old one ever seeing it go. So when the focus turns up anywhere else in the
    // window, the field the user was in has been left.
    if (!current_ || now == current_ || now->window() != form_.window()) return;
    QWidget *left = current_;
    current_ = nullptr;
    fieldLeft(left);
}

bool EditEventFilter::commitPendingEdit() {
    QWidget *field = current_;
    if (!field) return true;
    const int before = refusals_;
    fieldLeft(field);
    return refusals_ == before;
}

void EditEventFilter::refuse(QWidget *field, const QString &message, bool selectAll) {
    ++refusals_;
    const bool outer = !refusing_;
    refusing_ = true;
    form_.ui().message(message);
    field->setFocus(Qt::OtherFocusReason);
    if (selectAll) {
        if (auto *e = qobject_cast<QLineEdit *>(field)) e->selectAll();
    }
    if (outer) refusing_ = false;
}

void EditEventFilter::startTitleDrag(const QPoint &globalPos) {
    dragging_ = true;
    dragStartGlobal_ = globalPos;
    dragStartPanel_ = form_.panelDataEdit->pos();
}

bool EditEventFilter::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(watched, event);
    case QEvent::FocusIn:
        if (hasLeaveCheck(watched)) {
            auto *field = static_cast<QWidget *>(watched);
            focusArrived(field);
            current_ = field;
        }
        return false;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening a drop-down list, a message box or another window is not leaving the field:
        // the field stays the one the user is in until the focus turns up elsewhere.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::MenuBarFocusReason) {
            if (watched == current_) current_ = nullptr;
            fieldLeft(watched);
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        if (watched == form_.lblTitle) {
            auto *me = static_cast<QMouseEvent *>(event);
            pressGlobal_ = me->globalPosition().toPoint();
            RunHandler([&] { form_.lblTitleMouseDown(me->button()); });
            return true;
        }
        return false;
    case QEvent::MouseMove:
        if (watched == form_.lblTitle && dragging_) {
            auto *me = static_cast<QMouseEvent *>(event);
            QWidget *area = form_.Panel3;
            QWidget *panel = form_.panelDataEdit;
            QPoint p = dragStartPanel_ + (me->globalPosition().toPoint() - dragStartGlobal_);
            // Keep the whole panel inside the channel area so it can always be grabbed again.
            p.setX(qMax(0, qMin(p.x(), area->width() - panel->width())));
            p.setY(qMax(0, qMin(p.y(), area->height() - panel->height())));
            panel->move(p);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == form_.lblTitle && dragging_) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) dragging_ = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool EditEventFilter::filterKey(QObject *watched, QEvent *event) {
    auto *ke = static_cast<QKeyEvent *>(event);
    const QString text = ke->text();
    if (text.isEmpty()) return false;  // navigation keys insert nothing
    // Shortcuts (select all, copy, paste ...) insert nothing either; AltGr may report Ctrl+Alt.
    const Qt::KeyboardModifiers mods = ke->modifiers();
    if ((mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier)) return false;
    TForm1 &f = form_;
    using Filter = void (TForm1::*)(QChar &);
    Filter filter = nullptr;
    if (watched == f.ComboBox14 || watched == f.ComboBox17)
        filter = &TForm1::ComboBox14KeyPress;
    else if (watched == f.ComboBox15 || watched == f.ComboBox16 || watched == f.ComboBox18 || watched == f.ComboBox19)
        filter = &TForm1::ComboBox15KeyPress;
    else if (watched == f.Edit6)
        filter = &TForm1::Edit6KeyPress;
    else if (watched == f.Edit7)
        filter = &TForm1::Edit7KeyPress;
    else if (watched == f.Edit1 || watched == f.Edit2 || watched == f.Edit3 || watched == f.Edit4)
        filter = &TForm1::Edit1KeyPress;
    if (!filter) return false;

    bool drop = false;
    RunHandler([&] {
        for (QChar c : text) {
            QChar key = c;
            (f.*filter)(key);
            if (key.isNull()) {
                drop = true;
                return;
            }
        }
    });
    return drop;
}

void EditEventFilter::fieldLeft(QObject *watched) {
    TForm1 &f = form_;
    if (watched == f.Edit2 || watched == f.Edit3 || watched == f.Edit4) {
        RunHandler([&] {
            if (watched == f.Edit2)
                f.Edit2Exit();
            else if (watched == f.Edit3)
                f.Edit3Exit();
            else
                f.Edit4Exit();
        });
        return;
    }
    // The editor's fields only count while the editor is open: closing it moves the focus away
    // from a field whose contents no longer matter.
    if (!f.panelDataEdit->isVisible()) return;
    if (watched == f.Edit6) return RunHandler([&] { f.Edit6Exit(); });
    if (watched == f.Edit7) return RunHandler([&] { f.Edit7Exit(); });

    // A field check refusing while another refusal moves the focus would bounce messages
    // between two bad fields; and a box being disabled is no longer in use.
    auto *field = qobject_cast<QWidget *>(watched);
    if (refusing_ || !field || !field->isEnabled()) return;
    RunHandler([&] {
        if (watched == f.ComboBox14)
            f.ComboBox14Exit();
        else if (watched == f.ComboBox15)
            f.ComboBox15Exit();
        else if (watched == f.ComboBox16)
            f.ComboBox16Exit();
        else if (watched == f.ComboBox17)
            f.ComboBox17Exit();
        else if (watched == f.ComboBox18)
            f.ComboBox18Exit();
        else if (watched == f.ComboBox19)
            f.ComboBox19Exit();
    });
}

void TForm1::BindEditEvents() {
    editFilter_ = new EditEventFilter(*this);

    connect(Grid, &TStringGrid::DblClick, this, [this] { RunCommand(*this, [this] { GridDblClick(); }); });

    QRadioButton *buttons[8] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                RadioButton5, RadioButton6, RadioButton7, RadioButton8};
    for (int i = 0; i < 8; ++i) {
        // Only the newly selected button reacts; the one losing its selection is no click.
        connect(buttons[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) RunHandler([this, i] { RadioButtonClick(i + 1); });
        });
    }

    // The editor's buttons behave like speed buttons: clicking them leaves the focus where it
    // is, so a field is left (and checked) once, when OK moves the focus itself.
    sbtOk->setFocusPolicy(Qt::NoFocus);
    sbtCancel->setFocusPolicy(Qt::NoFocus);
    connect(sbtOk, &QPushButton::clicked, this, [this] { RunHandler([this] { sbtOkClick(); }); });
    connect(sbtCancel, &QPushButton::clicked, this, [this] { RunHandler([this] { sbtCancelClick(); }); });
    // The editor is finished from the keyboard too: Enter confirms as OK does, Escape cancels.
    // Shortcuts of the panel come before the fields' own handling of these keys; a list that
    // is dropped down is a window of its own and keeps them.
    auto panelKey = [this](int key, void (TForm1::*handler)()) {
        auto *shortcut = new QShortcut(QKeySequence(key), panelDataEdit);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this,
                [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    };
    panelKey(Qt::Key_Return, &TForm1::sbtOkClick);
    panelKey(Qt::Key_Enter, &TForm1::sbtOkClick);
    panelKey(Qt::Key_Escape, &TForm1::sbtCancelClick);

    connect(CheckBox5, &QCheckBox::toggled, this, [this] { RunHandler([this] { CheckBox5Click(); }); });
    connect(CheckBox6, &QCheckBox::toggled, this, [this] { RunHandler([this] { CheckBox6Click(); }); });
    connect(toolClear, &QAction::triggered, this, [this] { RunCommand(*this, [this] { toolClearClick(); }); });

    connect(ComboBox1, &QComboBox::activated, this, [this] { RunHandler([this] { ComboBox1Change(); }); });
    connect(ComboBox5, &QComboBox::activated, this, [this] { RunHandler([this] { ComboBox5Change(); }); });
    connect(ComboBox6, &QComboBox::activated, this, [this] { RunHandler([this] { ComboBox6Change(); }); });

    // Typed values must stay as typed: inline completion from the lists would turn "2" into
    // "250.3" or "0" into "023" behind the user's back.
    for (QComboBox *c : {ComboBox14, ComboBox15, ComboBox16, ComboBox17, ComboBox18, ComboBox19}) {
        c->setCompleter(nullptr);
        editFilter_->watch(c);
    }
    for (QLineEdit *e : {Edit6, Edit7, Edit1, Edit2, Edit3, Edit4})
        editFilter_->watch(e);
    // Text pasted into a frequency field of a cleared channel starts a fresh channel, as the
    // first typed digit does (typing has done so before the text changes); the pasted text
    // stays where it was put.
    for (QLineEdit *e : {Edit6, Edit7})
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString &text) {
            if (!CheckBox5->isChecked() || text.isEmpty()) return;
            RunHandler([this, e, text] {
                ResetChannelEditor(EditorForm::Blank);
                e->setText(text);
                e->setFocus();
                e->end(false);
            });
        });
    editFilter_->watch(lblTitle);
    WheelOnlyWithFocus({ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7, ComboBox8,
                        ComboBox9, ComboBox10, ComboBox11, ComboBox12, ComboBox13, ComboBox14, ComboBox15, ComboBox16,
                        ComboBox17, ComboBox18, ComboBox19});
    // The DTMF code has no check of its own when it is left; pasting letters into it is
    // refused here instead (typing is handled by the key filter).
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
}
