/*
 * Checks the nSeeData command, which shows the window's memory image as a hex dump, and the dialog
 * that displays such a dump. The SeeData fixture starts a form and triggers the command. It checks
 * that exactly one dump was recorded under the expected title, then splits that dump into lines
 * for row-by-row comparison. The last test drives the real QtInteraction instead of the recorded
 * one, so the modal dialog is inspected from a zero-delay timer while it is open.
 */
#include "window/QtInteraction.h"
#include "window/hexview/ufrmSeeData.h"
#include "support/FormFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// Sixteen FF bytes in the dump's notation, as the wider rows show them after their address prefix.
const QString kFF16 = QStringLiteral("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");

class SeeData : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        start();
    }
    // Clears the recorded interaction first so the one-view check counts only this trigger. It
    // returns an empty list when no view was recorded, so the callers' size assertions fail
    // instead of indexing into nothing.
    QStringList viewLines() {
        ui.clear();
        form->nSeeData->trigger();
        EXPECT_EQ(ui.hexViews.size(), 1u);
        if (ui.hexViews.empty()) return {};
        EXPECT_EQ(ui.hexViews[0].first, QStringLiteral("查看数据"));
        return ui.hexViews[0].second.split(QLatin1Char('\n'));
    }
};

} // namespace

TEST_F(SeeData, FreshWindowShowsTheDefaultsAndEmptyChannels) {
    const QStringList l = viewLines();
    ASSERT_EQ(l.size(), 140);
    EXPECT_EQ(l[2], QStringLiteral("0x0000: 00 00 31 35 38 56 52 4A"));
    EXPECT_EQ(l[3], QStringLiteral("0x0010: 00 02 FF FF FF FF FF FF"));
    EXPECT_EQ(l[8], QStringLiteral("0x0060: FF 45 23 F1 30 05 05 FF"));
    EXPECT_EQ(l[12], QStringLiteral("0x0010: ") + kFF16);
    EXPECT_EQ(l[21], QStringLiteral("0x00A0: ") + kFF16);
    EXPECT_EQ(l[139], QStringLiteral("0x0800: ") + kFF16);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SeeData, UnsavedEditsShowAtOnce) {
    form->ComboBox1->setCurrentIndex(2);
    const QStringList row = {"446.12500", "CTS:67.0", "446.12500", "DTS-:754", "High", "Narrow", "Yes", "No", "Yes"};
    // SetCells takes column then row, and the row is the channel number, so this fills channel 10
    // column by column with the nine row texts.
    for (int c = 0; c < 9; ++c) form->Grid->SetCells(c + 1, 10, row[c]);
    form->CheckBox2->setChecked(true);
    const QStringList l = viewLines();
    ASSERT_EQ(l.size(), 140);
    EXPECT_EQ(l[2], QStringLiteral("0x0000: 00 00 34 35 38 56 52 4A"));
    EXPECT_EQ(l[5], QStringLiteral("0x0030: FF 00 FF FF FF FF FF FF"));
    EXPECT_EQ(l[21], QStringLiteral("0x00A0: 00 25 61 44 00 25 61 44 70 06 54 C7 29 FF FF FF"));
    // Viewing changes nothing.
    EXPECT_EQ(form->Grid->Cells(2, 10), QStringLiteral("CTS:67.0"));
    EXPECT_EQ(form->ComboBox1->currentIndex(), 2);
}

// The program's own interaction shows the dump in TfrmSeeData: modal, read-only, fixed pitch.
TEST(SeeDataWindow, ShowsTheDumpReadOnly) {
    QtInteraction interaction;
    const QString text = QStringLiteral("      : 00 01 02 03 04 05 06 07\n0x0000: 00 00 31 35 38 56 52 4A");
    bool seen = false;
    // showHexView does not return until its modal dialog closes, so the checks run from a
    // zero-delay timer inside the dialog's event loop, and the close at the end lets showHexView
    // return.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmSeeData *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查看数据"));
        EXPECT_EQ(dialog->size(), QSize(508, 585));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_TRUE(dialog->Memo1->isReadOnly());
        EXPECT_TRUE(QFontInfo(dialog->Memo1->font()).fixedPitch());
        EXPECT_EQ(dialog->Memo1->toPlainText(), text);
        dialog->Memo1->setFocus();
        // Typing and Delete must leave the text exactly as it was, which proves the memo refuses
        // edits rather than only carrying the read-only flag.
        QTest::keyClicks(dialog->Memo1, QStringLiteral("xyz"));
        QTest::keyClick(dialog->Memo1, Qt::Key_Delete);
        EXPECT_EQ(dialog->Memo1->toPlainText(), text);
        dialog->close();
    });
    interaction.showHexView(QStringLiteral("查看数据"), text);
    EXPECT_TRUE(seen);
}
