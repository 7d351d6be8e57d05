// The mouse wheel over a list of the settings panel or the editor.
#include "window/edit/EditorFixture.h"

#include <QWheelEvent>

namespace {

class ListWheel : public EditorFixture {
protected:
    // One notch of the wheel turned down over the middle of the list.
    static void turnWheel(QComboBox *list) {
        const QPointF at(list->width() / 2.0, list->height() / 2.0);
        QWheelEvent event(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &event);
    }
};

}  // namespace

TEST_F(ListWheel, ListsTakeTheWheelOnlyWithTheFocus) {
    setRow(1, used("440.00000"));
    setRow(2, used("441.00000", "No", nullptr, "No", "High", "Narrow"));
    open(3);  // the editor's lists are shown and enabled
    click(f->CheckBox5);
    QComboBox *const lists[] = {f->ComboBox13, f->ComboBox14, f->ComboBox15, f->ComboBox16,
                                f->ComboBox17, f->ComboBox18, f->ComboBox19};
    for (QComboBox *list : lists) {
        list->setEnabled(true);
        list->setCurrentIndex(0);
        turnWheel(list);
        EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
        EXPECT_EQ(list->focusPolicy(), Qt::StrongFocus);
    }
    clickCancel();

    QComboBox *const panel[] = {f->ComboBox1, f->ComboBox2, f->ComboBox3, f->ComboBox4,  f->ComboBox5,  f->ComboBox6,
                                f->ComboBox7, f->ComboBox8, f->ComboBox9, f->ComboBox10, f->ComboBox11, f->ComboBox12};
    f->ComboBox7->addItems({"5", "6"});
    f->Grid->setFocus();
    for (QComboBox *list : panel) {
        list->setEnabled(true);
        list->setCurrentIndex(0);
        turnWheel(list);
        EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
        EXPECT_EQ(list->focusPolicy(), Qt::StrongFocus);
    }
    // Over the bandwidth policy it would have made every channel wide.
    EXPECT_EQ(row(2)[5], latin("Narrow"));
    EXPECT_TRUE(ui.confirmations.empty());  // nor asked to change the model

    // With the focus the wheel picks as before, with the list's reaction.
    f->ComboBox5->setCurrentIndex(1);
    f->ComboBox5->setFocus();
    ASSERT_EQ(focus(), f->ComboBox5);
    turnWheel(f->ComboBox5);
    EXPECT_EQ(f->ComboBox5->currentIndex(), 2);
    f->ComboBox5->setCurrentIndex(1);
    QWheelEvent up(QPointF(5, 5), f->ComboBox5->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f->ComboBox5, &up);
    EXPECT_EQ(f->ComboBox5->currentIndex(), 0);
    EXPECT_EQ(row(2)[5], latin("Wide"));
}
