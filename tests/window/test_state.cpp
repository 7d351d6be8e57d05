/*
 * Tests of the window's state helpers: locking for the channel editor and while busy, clearing all
 * data, loading default settings, and resetting the channel editor in its two forms. The lock
 * tests take a snapshot of every widget's enabled flag with enabledStates, apply the lock, undo
 * it, and compare against the snapshot, so any widget left changed fails the test. The other tests
 * first move controls away from their defaults, so each expectation shows a value that the call
 * itself put back.
 */
#include "support/FormFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>

namespace {

using StateTest = FormFixture;

// Enabled flags of every widget of the window, by object address.
std::map<const QWidget *, bool> enabledStates(const QWidget *root) {
    std::map<const QWidget *, bool> states;
    // findChildren walks all descendants, not only direct children; keying by address lets two
    // snapshots of one window be compared widget by widget.
    for (const QWidget *w : root->findChildren<QWidget *>()) states[w] = w->isEnabled();
    return states;
}

TEST_F(StateTest, EditorModeOpenLocksTheRestAndCloseRestoresEverything) {
    TForm1 &f = start();
    const auto before = enabledStates(&f);
    // While the editor is open, Panel3 stays usable, but Panel4 and the grid are locked as well as
    // the menus and toolbar.
    f.SetEditorMode(TForm1::EditorMode::Open);
    EXPECT_TRUE(f.panelDataEdit->isVisibleTo(&f));
    for (QMenu *m : {f.N1, f.N2, f.N3, f.N4}) EXPECT_FALSE(m->menuAction()->isEnabled());
    EXPECT_FALSE(f.ToolBar1->isEnabled());
    EXPECT_FALSE(f.Panel2->isEnabled());
    EXPECT_FALSE(f.Panel4->isEnabled());
    EXPECT_FALSE(f.Grid->isEnabled());
    EXPECT_TRUE(f.Panel3->isEnabled());
    f.SetEditorMode(TForm1::EditorMode::Close);
    EXPECT_FALSE(f.panelDataEdit->isVisibleTo(&f));
    // N4 is hidden, and Qt reports a hidden action as disabled whatever its own flag says.
    for (QMenu *m : {f.N1, f.N2, f.N3}) EXPECT_TRUE(m->menuAction()->isEnabled());
    // Close must restore every flag in the window, not just the ones checked above.
    EXPECT_EQ(enabledStates(&f), before);
}

TEST_F(StateTest, BusyLocksMenusToolbarAndPanelsWithoutTouchingTheEditor) {
    TForm1 &f = start();
    const auto before = enabledStates(&f);
    // Lock differs from the editor lock: it also disables Panel3, and it does not show the editor
    // panel.
    f.SetBusy(TForm1::BusyMode::Lock);
    for (QMenu *m : {f.N1, f.N2, f.N3, f.N4}) EXPECT_FALSE(m->menuAction()->isEnabled());
    EXPECT_FALSE(f.ToolBar1->isEnabled());
    EXPECT_FALSE(f.Panel2->isEnabled());
    EXPECT_FALSE(f.Panel3->isEnabled());
    EXPECT_FALSE(f.panelDataEdit->isVisibleTo(&f));
    f.SetBusy(TForm1::BusyMode::Unlock);
    for (QMenu *m : {f.N1, f.N2, f.N3}) EXPECT_TRUE(m->menuAction()->isEnabled());
    EXPECT_EQ(enabledStates(&f), before);
}

TEST_F(StateTest, ClearAllDataEmptiesTableStatusAndSettings) {
    TForm1 &f = start();
    f.Grid->SetCells(1, 5, QStringLiteral("446.12500"));
    f.Grid->SetCells(9, 128, QStringLiteral("Yes"));
    // An extra ComboBox7 item is added so the clear can be seen removing it, leaving the one item
    // the next checks expect.
    f.ComboBox7->addItem(QStringLiteral("5"));
    f.ComboBox7->setCurrentIndex(1);
    f.ComboBox3->setCurrentIndex(7);
    f.Edit1->setText(QStringLiteral("999"));
    f.Memo6->setText(QStringLiteral("   135 / 135"));
    f.SetCurrentFileName(QStringLiteral("/tmp/a.KT128"));
    // The header row is captured before the clear to show ClearAllData rewrites only rows 1 to
    // 128.
    const QString header = f.Grid->Cells(1, 0);
    // The model is moved off its start index to show the clear leaves it where it was.
    f.ComboBox1->setCurrentIndex(2);

    f.ClearAllData();
    for (int n = 1; n <= 128; ++n) {
        ASSERT_EQ(f.Grid->Cells(0, n), QString::number(n));
        for (int c = 1; c <= 9; ++c) ASSERT_TRUE(f.Grid->Cells(c, n).isEmpty()) << c << "," << n;
    }
    EXPECT_EQ(f.Grid->Cells(1, 0), header);
    EXPECT_TRUE(f.Memo6->text().isEmpty());
    EXPECT_TRUE(f.currentFileName.isEmpty());
    // With no file name left, the status shows only its hint; the next check proves the hint is
    // not empty, so this equality cannot pass just because both are empty.
    EXPECT_EQ(f.Memo3->text(), TForm1::Hint(f.Memo3));
    EXPECT_FALSE(f.Memo3->text().isEmpty());
    EXPECT_EQ(f.ComboBox7->count(), 1);
    EXPECT_EQ(f.ComboBox7->currentIndex(), 0);
    // ComboBox3 and Edit1 go back to the same values LoadDefaultSettings sets, 2 and 12345.
    EXPECT_EQ(f.ComboBox3->currentIndex(), 2);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("12345"));
    EXPECT_EQ(f.ComboBox1->currentIndex(), 2);  // the model is not ClearAllData's business
}

TEST_F(StateTest, LoadDefaultSettingsSetsEveryControl) {
    TForm1 &f = start();
    // Each control starts opposite to its default, so the checks below see the call change it.
    f.ComboBox6->setEnabled(true);
    f.CheckBox1->setChecked(false);
    f.CheckBox2->setChecked(true);
    f.CheckBox3->setChecked(true);
    f.CheckBox4->setChecked(true);
    f.LoadDefaultSettings();
    const std::pair<QComboBox *, int> indexes[] = {{f.ComboBox2, 1}, {f.ComboBox3, 2}, {f.ComboBox4, 2},
                                                   {f.ComboBox5, 2}, {f.ComboBox6, 0}, {f.ComboBox7, 0},
                                                   {f.ComboBox8, 0}, {f.ComboBox9, 23}, {f.ComboBox10, 5},
                                                   {f.ComboBox11, 3}, {f.ComboBox12, 3}};
    for (const auto &[box, index] : indexes) EXPECT_EQ(box->currentIndex(), index);
    // The defaults disable ComboBox6 to ComboBox10, including ComboBox6, which was enabled above.
    for (QComboBox *c : {f.ComboBox6, f.ComboBox7, f.ComboBox8, f.ComboBox9, f.ComboBox10})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_FALSE(f.CheckBox2->isChecked());
    EXPECT_FALSE(f.CheckBox3->isChecked());
    EXPECT_FALSE(f.CheckBox4->isChecked());
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("12345"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("50"));
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("50"));
    EXPECT_EQ(f.Edit4->text(), QStringLiteral("300"));
    // Only the first three characters of these item texts are fixed here.
    EXPECT_EQ(f.ComboBox9->currentText().left(3), QStringLiteral("2.5"));
    EXPECT_EQ(f.ComboBox10->currentText().left(3), QStringLiteral("2.5"));
    EXPECT_EQ(f.ComboBox12->currentText().left(3), QStringLiteral("2.0"));
}

TEST_F(StateTest, ResetChannelEditorClearedFormEmptiesAndDisables) {
    TForm1 &f = start();
    f.Edit6->setText(QStringLiteral("446.00000"));
    f.Edit7->setText(QStringLiteral("446.00000"));
    f.RadioButton3->setChecked(true);
    f.ComboBox15->setEditText(QStringLiteral("754"));
    f.ComboBox13->setCurrentIndex(1);
    // Cleared empties both frequencies, puts the radio buttons and signalling combos back on their
    // first choices, ticks CheckBox5, disables the option groups and boxes, and sets both
    // signalling fields to No.
    f.ResetChannelEditor(TForm1::EditorForm::Cleared);
    EXPECT_TRUE(f.Edit6->text().isEmpty());
    EXPECT_TRUE(f.Edit7->text().isEmpty());
    EXPECT_EQ(f.ComboBox13->currentIndex(), 0);
    EXPECT_FALSE(f.ComboBox13->isEnabled());
    EXPECT_TRUE(f.RadioButton1->isChecked());
    EXPECT_TRUE(f.RadioButton5->isChecked());
    EXPECT_EQ(f.ComboBox15->currentText(), QStringLiteral("023"));
    EXPECT_EQ(f.ComboBox14->currentText(), QStringLiteral("67.0"));
    EXPECT_FALSE(f.GroupBox7->isEnabled());
    EXPECT_FALSE(f.GroupBox8->isEnabled());
    EXPECT_TRUE(f.CheckBox5->isChecked());
    for (QCheckBox *c : {f.CheckBox6, f.CheckBox7, f.CheckBox8, f.CheckBox9, f.CheckBox10}) {
        EXPECT_FALSE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    EXPECT_EQ(f.rxSignalling, QStringLiteral("No"));
    EXPECT_EQ(f.txSignalling, QStringLiteral("No"));
}

TEST_F(StateTest, ResetChannelEditorBlankFormKeepsFrequenciesWhenClearBoxWasUnticked) {
    TForm1 &f = start();
    f.CheckBox5->setChecked(false);
    f.Edit6->setText(QStringLiteral("446.00000"));
    f.Edit7->setText(QStringLiteral("447.00000"));
    // Unlike Cleared, Blank with CheckBox5 unticked keeps the frequencies and leaves the groups
    // and option boxes enabled; only ComboBox14 ends up disabled.
    f.ResetChannelEditor(TForm1::EditorForm::Blank);
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("446.00000"));
    EXPECT_EQ(f.Edit7->text(), QStringLiteral("447.00000"));
    EXPECT_TRUE(f.ComboBox13->isEnabled());
    EXPECT_TRUE(f.GroupBox7->isEnabled());
    EXPECT_TRUE(f.GroupBox8->isEnabled());
    EXPECT_FALSE(f.CheckBox5->isChecked());
    for (QCheckBox *c : {f.CheckBox6, f.CheckBox7, f.CheckBox8, f.CheckBox9, f.CheckBox10}) {
        EXPECT_FALSE(c->isChecked());
        EXPECT_TRUE(c->isEnabled());
    }
    EXPECT_FALSE(f.ComboBox14->isEnabled());
}

}  // namespace
