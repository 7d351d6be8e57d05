// The Edit menu's undo and redo of the window's changes, and the unsaved mark.
#include "window/edit/EditorFixture.h"

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"
#include "datafile/ChannelCsv.h"
#include "support/WindowPicture.h"
#include "window/datafile/CsvWindow.h"
#include "window/datafile/WindowImage.h"
#include "window/edit/WindowDocument.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

using Picture = WindowPicture;

class UndoCommands : public EditorFixture {
protected:
    // A whole-window snapshot, compared with == to show that undo and redo restore everything.
    Picture picture() const { return WindowPicture(*f); }

    // A window with something in every part: channels in the scan list, a tone in the editor's
    // own form, a priority channel, scanning on, settings off their defaults, a file name.
    void fill() {
        setRow(1, used("446.00000", "CTS:67.0", nullptr, "DTS+:023", "Low", "Narrow", "Yes"));
        setRow(2, used("446.50000", "No", "", "No", "High", "Wide", "Yes"));
        setRow(3, used("447.00000", "DTS-:754", nullptr, "No", "High", "Wide", "Yes"));
        for (const char *n : {"1", "2", "3"})
            f->ComboBox7->addItem(latin(n));
        f->ComboBox7->setCurrentIndex(2);
        for (QComboBox *c : {f->ComboBox6, f->ComboBox7, f->ComboBox8, f->ComboBox9, f->ComboBox10})
            c->setEnabled(true);
        f->ComboBox6->setCurrentIndex(1);
        f->ComboBox4->setCurrentIndex(7);
        f->CheckBox2->setChecked(true);
        f->Edit1->setText(latin("9876"));
        f->SetCurrentFileName(latin("/tmp/plan.KT128"));
        // Recording fill as its own step means that undoing the change under test returns to the
        // filled window and not to an empty one.
        f->RecordChange(ChangeLabel{ChangeKind::Edit});
    }

    void undo() { f->nUndo->trigger(); }
    void redo() { f->nRedo->trigger(); }

    // Undo brings back `before` exactly, redo `after`, and both are steps of the Edit menu.
    void expectUndoRedo(const Picture &before, const QString &name) {
        const Picture after = picture();
        // Guards against a change that did nothing, which would let the undo checks pass
        // trivially.
        ASSERT_NE(after, before) << "the change changed nothing";
        EXPECT_EQ(f->nUndo->text(), QString::fromUtf8("撤销 ") + name);
        EXPECT_TRUE(f->nUndo->isEnabled());
        undo();
        EXPECT_EQ(picture(), before);
        EXPECT_EQ(f->nRedo->text(), QString::fromUtf8("重做 ") + name);
        redo();
        EXPECT_EQ(picture(), after);
        // Redo is disabled again because only one step was undone.
        EXPECT_FALSE(f->nRedo->isEnabled());
        // The window and the history agree: nothing is left over to become a step of its own.
        EXPECT_FALSE(f->RecordChange(ChangeLabel{ChangeKind::Edit}));
    }

    // Unlike the clipboard tests, this helper clicks without settling first.
    void clickRow(int r, Qt::KeyboardModifiers modifiers = {}) {
        const QModelIndex index = f->Grid->model()->index(r - 1, 1);
        f->Grid->scrollTo(index);
        QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, modifiers, f->Grid->visualRect(index).center());
    }
};

// The Edit menu is second in the menu bar. With nothing to undo, the undo text is the bare
// mnemonic form, and both actions start disabled.
TEST_F(UndoCommands, TheEditMenuSitsBetweenFileAndSettingsWithItsKeys) {
    const QList<QAction *> menus = f->menuBar()->actions();
    ASSERT_GE(menus.size(), 3);
    EXPECT_EQ(menus[0], f->N1->menuAction());
    EXPECT_EQ(menus[1], f->NEdit->menuAction());
    EXPECT_EQ(menus[2], f->N2->menuAction());
    EXPECT_EQ(f->nUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(f->nRedo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(f->nRedo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    EXPECT_EQ(f->nUndo->text(), QString::fromUtf8("撤销 &U"));
    EXPECT_FALSE(f->nUndo->isEnabled());
    EXPECT_FALSE(f->nRedo->isEnabled());
}

// rows[0] and rows[1] become channels 1 and 2 in the CSV. Pasting them at row 10, away from fill's
// rows 1–3, needs no question.
TEST_F(UndoCommands, UndoOfAPasteBringsBackTheRowsTextsAndScanList) {
    fill();
    const Picture before = picture();
    std::array<ChannelRow, kChannelCount> rows{};
    rows[0] = used("450.00000", "CTS:100.0", nullptr, "No", "High", "Wide", "Yes");
    rows[1] = used("450.50000");
    QGuiApplication::clipboard()->setText(ChannelsToCsv(rows, {1, 2}));
    clickRow(10);
    f->Grid->setFocus();
    QTest::keyClick(f->Grid, Qt::Key_V, Qt::ControlModifier);
    expectUndoRedo(before, QString::fromUtf8("粘贴 2 个信道"));
    // The extra undo leaves the state before the paste, so the check reads row 1 as fill stored
    // it.
    undo();
    EXPECT_EQ(f->Grid->Cells(2, 1), latin("CTS:67.0")) << "texts as they were, not as a decoder writes them";
}

// Deleting rows 1–2 also removes channel 2, the priority channel; undo must bring back both the
// rows and that selection.
TEST_F(UndoCommands, UndoOfADeleteBringsBackTheChannelsAndThePriorityChannel) {
    fill();
    const Picture before = picture();
    clickRow(1);
    clickRow(2, Qt::ShiftModifier);
    ui.confirmAnswers = {true};
    f->Grid->setFocus();
    QTest::keyClick(f->Grid, Qt::Key_Delete);
    EXPECT_EQ(f->Grid->Cells(1, 1), QString());
    expectUndoRedo(before, QString::fromUtf8("删除 2 个信道"));
}

// Variant 1 and rows inside its band are set by hand and recorded, so that before holds model 1.
// The accepted change to 2 gives band 136–174.
TEST_F(UndoCommands, UndoOfAModelChangeBringsBackModelLimitsAndData) {
    fill();
    f->ComboBox1->setCurrentIndex(1);
    f->SetRememberedModel(1);
    f->SetBandLimitsFromModel(1);
    setRow(1, used("360.00000", "CTS:67.0", nullptr, "DTS+:023", "Low", "Narrow", "Yes"));
    setRow(2, used("361.00000", "No", "", "No", "High", "Wide", "Yes"));
    setRow(3, used("362.00000", "DTS-:754", nullptr, "No", "High", "Wide", "Yes"));
    f->RecordChange(ChangeLabel{ChangeKind::Edit});
    const Picture before = picture();
    ui.confirmAnswers = {true};
    pick(f->ComboBox1, 2);
    EXPECT_EQ(f->bandLow, 136);
    expectUndoRedo(before, QString::fromUtf8("型号更改"));
    undo();
    // The remembered model came back with the selector: a refused change returns to it.
    ui.confirmAnswers = {false};
    pick(f->ComboBox1, 0);
    EXPECT_EQ(f->ComboBox1->currentIndex(), 1);
    EXPECT_EQ(picture(), before);
    // A refused change is no step.
    EXPECT_EQ(f->nUndo->text(), QString::fromUtf8("撤销 更改"));
}

// Each of the four settings changes is a separate step. The bandwidth policy rewrites row 2 to
// Narrow, and expectUndoRedo checks that last step; the loop then undoes down through each earlier
// picture. 650 lies inside Edit4's 50–700 range, so it is kept when Tab leaves the field.
TEST_F(UndoCommands, EverySettingsPanelChangeIsAStep) {
    fill();
    const Picture start = picture();
    pick(f->ComboBox4, 3);  // a list
    const Picture squelch = picture();
    click(f->CheckBox1);  // a box
    const Picture tone = picture();
    type(f->Edit4, latin("650"));  // a DTMF field, counted when left
    QTest::keyClick(f->Edit4, Qt::Key_Tab);
    const Picture leadIn = picture();
    ASSERT_EQ(f->Edit4->text(), latin("650"));
    pick(f->ComboBox5, 1);  // the bandwidth policy rewrites the rows
    ASSERT_EQ(f->Grid->Cells(6, 2), latin("Narrow"));
    expectUndoRedo(leadIn, QString::fromUtf8("设置更改"));
    for (const Picture *p : {&leadIn, &tone, &squelch, &start}) {
        undo();
        EXPECT_EQ(picture(), *p);
    }
}

TEST_F(UndoCommands, StoringAndClearingInTheEditorAreSteps) {
    fill();
    const Picture before = picture();
    open(5);
    type(f->Edit6, latin("440.5"));
    QTest::keyClick(f->Edit6, Qt::Key_Tab);  // the transmit frequency follows
    clickOk();
    ASSERT_EQ(f->Grid->Cells(1, 5), latin("440.50000"));
    // The step name carries the channel number.
    expectUndoRedo(before, QString::fromUtf8("编辑信道 5"));

    const Picture stored = picture();
    open(3);
    click(f->CheckBox5);
    clickOk();
    ASSERT_EQ(f->Grid->Cells(1, 3), QString());
    expectUndoRedo(stored, QString::fromUtf8("清除信道 3"));
}

// Both Ctrl+Z in Edit6 and nUndoClick leave the editor open and the window unchanged, and Cancel
// records nothing. While a TransferGuard exists, undo is ignored; after its scope ends, undo
// reverts the row 9 step.
TEST_F(UndoCommands, UndoDoesNothingWhileTheEditorIsOpenOrATransferRuns) {
    fill();
    setRow(9, used("449.00000"));
    f->RecordChange(ChangeLabel{ChangeKind::Edit});
    const Picture before = picture();
    open(1);
    QTest::keyClick(f->Edit6, Qt::Key_Z, Qt::ControlModifier);
    f->nUndoClick();
    EXPECT_TRUE(f->panelDataEdit->isVisible());
    clickCancel();
    EXPECT_EQ(picture(), before);
    {
        TransferGuard transfer(*f);
        f->nUndoClick();
        EXPECT_EQ(picture(), before);
    }
    f->nUndoClick();
    EXPECT_NE(picture(), before);
}

TEST_F(UndoCommands, ANewChangeAfterUndoDropsRedo) {
    fill();
    pick(f->ComboBox4, 3);
    undo();
    EXPECT_TRUE(f->nRedo->isEnabled());
    // A new change discards the redo step, and the redo text returns to its bare mnemonic form.
    pick(f->ComboBox3, 4);
    EXPECT_FALSE(f->nRedo->isEnabled());
    EXPECT_EQ(f->nRedo->text(), QString::fromUtf8("重做 &R"));
}

TEST_F(UndoCommands, TheStatusLineMarksAnImageThatDiffersFromItsFile) {
    // Memo3 shows only its hint label until a file is named, then the label and the path. " *"
    // marks an image that differs from the file, and undo back to the saved state removes it.
    const QString label = TForm1::Hint(f->Memo3);
    EXPECT_EQ(f->Memo3->text(), label);
    const QString path = dir.filePath(latin("plan.KT128"));
    ui.saveAnswers = {path};
    f->nSaveAsClick();
    EXPECT_EQ(f->Memo3->text(), label + path);
    pick(f->ComboBox4, 5);
    EXPECT_EQ(f->Memo3->text(), label + path + latin(" *"));
    undo();
    EXPECT_EQ(f->Memo3->text(), label + path) << "back to what the file holds";
    redo();
    // A yes is queued in case saving asks.
    ui.confirmAnswers = {true};
    f->nSaveClick();
    EXPECT_EQ(f->Memo3->text(), label + path);
}

// An image from a radio programmed elsewhere holds bytes no control shows; the window writes
// them back as they came. Undo puts back the pieces loaded with an image too, so a channel stored
// again after an undo is written over the same bytes as without the undo.
TEST_F(UndoCommands, UndoKeepsTheBytesTheImageWasLoadedWith) {
    // An image built from fixed block and record strings, loaded as an open-history-copy step.
    MemoryImage odd;
    odd.ident = IdentBlockText(0);
    odd.blocks.fill(QString(16, QLatin1Char('F')));
    odd.blocks[5] = latin("FF563412300505FF");
    odd.records.fill(kEmptyRecord);
    odd.records[0] = latin("00256144002561449989FFFF29FFFFFF");
    odd.records[1] = latin("002561A400256144FFFF08C009123456");
    const Picture empty = picture();
    const MemoryImage keptAtStart = f->keptImage;

    ASSERT_TRUE(f->ApplyImageAsChange(odd, ChangeKind::OpenHistoryCopy));
    EXPECT_EQ(f->nUndo->text(), QString::fromUtf8("撤销 打开电台历史副本"));
    EXPECT_EQ(MemoryImageOfWindow(*f), odd);
    const MemoryImage loaded = f->keptImage;
    const ChannelRow second = row(2);
    ASSERT_FALSE(second[0].isEmpty());

    // Clearing channel 2 and storing channel 5 are two steps. One undo reverts the store, and
    // keptImage must again be the copy loaded with the image.
    f->StoreRow(2, ChannelRow{});
    f->RecordChange({ChangeKind::ClearChannel, 2});
    f->StoreRow(5, used("446.00000"));
    f->RecordChange({ChangeKind::StoreChannel, 5});
    undo();
    EXPECT_EQ(f->keptImage, loaded);
    EXPECT_EQ(MemoryImageOfWindow(*f).records[1], kEmptyRecord);
    // Stored without recording, so the check sees only where the row's bytes are written.
    f->StoreRow(2, second);
    EXPECT_EQ(MemoryImageOfWindow(*f).records[1], odd.records[1]) << "stored again over the bytes it came with";

    // Back before the copy: the window and its kept pieces as they were.
    undo();
    undo();
    undo();
    EXPECT_EQ(picture(), empty);
    EXPECT_EQ(f->keptImage, keptAtStart);
    // Undo is disabled, so no step is left.
    EXPECT_FALSE(f->nUndo->isEnabled());
}

// Builds its own form in a temporary directory with the English language file and XDG_STATE_HOME
// redirected; the form starts in Chinese and nLanguClick switches it.
TEST(UndoNames, NameEachKindInBothLanguages) {
    struct Case {
        ChangeLabel label;
        const char *chinese;
        const char *english;
    };
    const Case cases[] = {
        {{ChangeKind::Paste, 3}, "粘贴 3 个信道", "Paste of 3 Channels"},
        {{ChangeKind::Paste, 1}, "粘贴 1 个信道", "Paste of 1 Channel"},
        {{ChangeKind::Delete, 2}, "删除 2 个信道", "Delete of 2 Channels"},
        {{ChangeKind::ImportCsv, 128}, "导入 128 个信道", "Import of 128 Channels"},
        {{ChangeKind::StoreChannel, 7}, "编辑信道 7", "Edit of Channel 7"},
        {{ChangeKind::ClearChannel, 7}, "清除信道 7", "Clear of Channel 7"},
        {{ChangeKind::ClearAll}, "清除所有信道", "Clear All"},
        {{ChangeKind::ModelChange}, "型号更改", "Model Change"},
        {{ChangeKind::SettingsChange}, "设置更改", "Settings Change"},
        {{ChangeKind::ReadRadio}, "读数据", "Read from Radio"},
        {{ChangeKind::IncompleteRead}, "未完成的读数据", "Incomplete Read"},
        {{ChangeKind::OpenFile}, "打开文件", "Open File"},
        {{ChangeKind::RecoverWork}, "恢复未保存的工作", "Recover Unsaved Work"},
        {{ChangeKind::OpenHistoryCopy}, "打开电台历史副本", "Open Radio History Copy"},
    };
    QTemporaryDir dir;
    QFile::copy(QStringLiteral(XKT_SOURCE_DIR "/lang/Multi_eng.ini"), dir.filePath(QStringLiteral("Multi_eng.ini")));
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toUtf8());
    ScriptedInteraction ui;
    TForm1 form(dir.path(), ui);
    for (const Case &c : cases)
        EXPECT_EQ(form.ChangeName(c.label), QString::fromUtf8(c.chinese));
    form.nLanguClick();
    ASSERT_FALSE(form.languageChinese());
    for (const Case &c : cases)
        EXPECT_EQ(form.ChangeName(c.label), QString::fromUtf8(c.english));
    // A cell changes first so that RecordChange has something to record.
    form.Grid->SetCells(1, 1, QStringLiteral("446.00000"));
    form.RecordChange({ChangeKind::Paste, 3});
    EXPECT_EQ(form.nUndo->text(), QStringLiteral("Undo Paste of 3 Channels"));
    form.nLanguClick();
    EXPECT_EQ(form.nUndo->text(), QString::fromUtf8("撤销 粘贴 3 个信道")) << "the menu follows the language";
    // Puts back the state directory variable as it was read before the form was built.
    qputenv("XDG_STATE_HOME", state);
}

}  // namespace
