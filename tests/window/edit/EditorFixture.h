#pragma once

#include "codec/MemoryImage.h"
#include "support/FormFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// A shown, active main window, so focus changes deliver their events, with distinct held texts
// for every message so a test sees which field refused.
class EditorFixture : public FormFixture {
protected:
    TForm1 *f = nullptr;

    void SetUp() override {
        FormFixture::SetUp();
        f = &start();
        f->show();
        QApplication::setActiveWindow(f);
        f->activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(f->isActiveWindow());
        const std::pair<QObject *, const char *> hints[] = {{f->ComboBox14, "rx tone message"},
                                                            {f->ComboBox15, "rx code+ message"},
                                                            {f->ComboBox16, "rx code- message"},
                                                            {f->ComboBox17, "tx tone message"},
                                                            {f->ComboBox18, "tx code+ message"},
                                                            {f->ComboBox19, "tx code- message"},
                                                            {f->Edit6, "frequency message"},
                                                            {f->toolClear, "clear all?"},
                                                            {f->lblTitle, "Edit"}};
        for (const auto &[control, text] : hints)
            TForm1::SetHint(control, QString::fromLatin1(text));
    }

    static QString latin(const char *s) { return QString::fromLatin1(s); }

    // Lets the event loop turn, as it does before the user can act again: after a modal box
    // the window gets its focus back only then.
    static void settle() { QApplication::processEvents(); }
    // The widget with the focus once the event loop has turned.
    static QWidget *focus() {
        settle();
        return QApplication::focusWidget();
    }

    void setRow(int r, const ChannelRow &row) {
        for (int c = 0; c < kRowColumns; ++c)
            f->Grid->SetCells(c + 1, r, row[c]);
    }
    ChannelRow row(int r) const {
        ChannelRow out;
        for (int c = 0; c < kRowColumns; ++c)
            out[c] = f->Grid->Cells(c + 1, r);
        return out;
    }
    static ChannelRow used(const char *rx, const char *rxSig = "No", const char *tx = nullptr, const char *txSig = "No",
                           const char *power = "High", const char *band = "Wide", const char *scan = "No",
                           const char *busy = "No", const char *beat = "No") {
        return {latin(rx),    latin(rxSig), latin(tx ? tx : rx), latin(tx && !*tx ? "" : txSig),
                latin(power), latin(band),  latin(scan),         latin(busy),
                latin(beat)};
    }

    // Double-clicks channel r in the table, as the user does.
    void open(int r) {
        settle();
        ASSERT_TRUE(f->Grid->isEnabled());
        const QModelIndex index = f->Grid->model()->index(r - 1, 1);
        f->Grid->scrollTo(index);
        const QPoint at = f->Grid->visualRect(index).center();
        QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f->Grid->viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(f->panelDataEdit->isVisible());
        ASSERT_EQ(f->Edit5->text(), QString::number(r));
    }

    void clickOk() {
        settle();
        QTest::mouseClick(f->sbtOk, Qt::LeftButton);
    }
    void clickCancel() {
        settle();
        QTest::mouseClick(f->sbtCancel, Qt::LeftButton);
    }
    void click(QAbstractButton *b) {
        settle();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    // Replaces a field's text as typed input: focus it, select everything, type.
    void type(QWidget *field, const QString &text) {
        settle();
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    static QString text(QWidget *field) {
        if (auto *c = qobject_cast<QComboBox *>(field)) return c->currentText();
        return qobject_cast<QLineEdit *>(field)->text();
    }

    // Picks an item from a drop-down list with the mouse, as the user does.
    void pick(QComboBox *box, int index) {
        settle();
        box->showPopup();
        QAbstractItemView *view = box->view();
        QApplication::processEvents();
        const QRect rect = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }
};
