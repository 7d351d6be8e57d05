// Arranging the channel plan from the table: each action by its key or menu item, as one step
// that undo takes back.
#include "window/edit/EditorFixture.h"

#include "codec/ChannelCodec.h"
#include "support/WindowPicture.h"
#include "window/datafile/WindowImage.h"
#include "window/edit/WindowDocument.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

// Extends the editor fixture with a filled channel plan, row selection and a check that an action
// forms exactly one undo step.
class ChannelPlanCommands : public EditorFixture {
protected:
    // Channels 1-4 in the scan list but 3, channel 2 the priority channel, scanning on.
    void fill() {
        setRow(1, used("446.00000", "CTS:67.0", nullptr, "No", "High", "Wide", "Yes"));
        setRow(2, used("440.50000", "No", "", "No", "High", "Wide", "Yes"));
        setRow(3, used("447.00000", "DTS-:754", nullptr, "No", "Low", "Narrow", "No"));
        setRow(4, used("441.00000", "No", nullptr, "No", "High", "Wide", "Yes"));
        // Assuming item 0 is the list's "none" entry, items 1-3 are channels 1, 2 and 4, so index
        // 2 selects channel 2.
        for (const char *n : {"1", "2", "4"})
            f->ComboBox7->addItem(latin(n));
        f->ComboBox7->setCurrentIndex(2);
        for (QComboBox *c : {f->ComboBox6, f->ComboBox7, f->ComboBox8, f->ComboBox9, f->ComboBox10})
            c->setEnabled(true);
        f->ComboBox6->setCurrentIndex(1);
        // Records the filling as its own step, so undoing an action returns to the filled plan and
        // not to an empty one.
        f->RecordChange(ChangeLabel{ChangeKind::Edit});
    }

    // Rows are 1-based; `last` 0 selects only `first`, and `select(3, 4)` selects model rows 2 and
    // 3 across every column.
    void select(int first, int last = 0) {
        settle();
        f->Grid->SetRow(first);
        const QItemSelection rows(f->Grid->model()->index(first - 1, 0),
                                  f->Grid->model()->index(std::max(first, last) - 1, f->Grid->columnCount() - 1));
        f->Grid->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
        f->Grid->setFocus();
        // ASSERT stops the case if the table did not take the selection, so the action is never
        // run on the wrong rows.
        ASSERT_EQ(f->Grid->SelectedRows().size(), std::max(first, last) - first + 1);
    }

    // The receive frequencies of channels 1..count, empty for an empty channel.
    QStringList frequencies(int count = 6) const {
        QStringList out;
        for (int r = 1; r <= count; ++r)
            out << f->Grid->Cells(1, r);
        return out;
    }

    // Compares whole-window pictures, so undo and redo must restore the priority and scan controls
    // as well as the rows.
    void expectUndoRedo(const WindowPicture &before, const QString &name) {
        const WindowPicture after(*f);
        ASSERT_NE(after, before) << "the action changed nothing";
        EXPECT_EQ(f->nUndo->text(), QString::fromUtf8("撤销 ") + name);
        f->nUndo->trigger();
        EXPECT_EQ(WindowPicture(*f), before);
        EXPECT_EQ(f->nRedo->text(), QString::fromUtf8("重做 ") + name);
        f->nRedo->trigger();
        EXPECT_EQ(WindowPicture(*f), after);
        // A false return shows the action left nothing unrecorded, so the action and its side
        // effects form one step.
        EXPECT_FALSE(f->RecordChange(ChangeLabel{ChangeKind::Edit})) << "the step holds the whole action";
    }
};

}  // namespace

TEST_F(ChannelPlanCommands, TheActionsAreInTheEditMenuAndTheTablesMenuWithTheirKeys) {
    EXPECT_EQ(f->nInsertChannel->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(f->nRemoveChannel->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(f->nMoveUp->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Up));
    EXPECT_EQ(f->nMoveDown->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Down));
    const QList<QAction *> edit = f->NEdit->actions();
    for (QAction *a : {f->nInsertChannel, f->nRemoveChannel, f->nMoveUp, f->nMoveDown, f->nSortChannels,
                       f->NSetChannels->menuAction()})
        EXPECT_TRUE(edit.contains(a)) << a->text().toStdString();
    EXPECT_EQ(f->nInsertChannel->text(), QString::fromUtf8("插入信道 &I"));
    // The submenu of settings for selected channels holds five actions.
    EXPECT_EQ(f->NSetChannels->actions().size(), 5);

    // The signal is emitted directly, so the menu opens without a real right-click.
    emit f->Grid->customContextMenuRequested(QPoint(20, 20));
    auto *menu = f->Grid->findChild<QMenu *>(QStringLiteral("GridMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    for (QAction *a : {f->nInsertChannel, f->nRemoveChannel, f->nMoveUp, f->nMoveDown, f->nSortChannels,
                       f->NSetChannels->menuAction()})
        EXPECT_TRUE(menu->actions().contains(a)) << a->text().toStdString();
    // Closed so the open menu does not stay over the rest of the test.
    menu->close();

    // The English file names them in English.
    installLanguageFile(latin("Multi_eng.ini"));
    // Applies the new language file to the window that is already open.
    f->nLanguClick();
    EXPECT_EQ(f->nInsertChannel->text(), latin("&Insert Channel"));
    EXPECT_EQ(f->NSetChannels->title(), latin("Se&t for the Selected Channels"));
    EXPECT_EQ(f->nSetNarrow->text(), latin("Narrow"));
}

// Traced against `fill`: inserting at 2 pushes channel 2 to 3, and the priority follows; removing
// 1-2 removes the priority channel, so it falls back to none; moving 3-4 up sends channel 2 to 4;
// sorting with empty row 6 selected still orders channels 1-4, so 440.5 becomes channel 1; setting
// power moves nothing.
TEST_F(ChannelPlanCommands, EachActionIsOneStepThatUndoTakesBack) {
    const struct {
        const char *what;
        int first, last;
        std::function<void(TForm1 &)> act;
        QStringList frequencies;  // channels 1-6 afterwards
        const char *priority;     // the priority channel afterwards
        const char *name;         // the step in the Edit menu
    } cases[] = {
        {"Ctrl+Insert",
         2,
         0,
         [](TForm1 &t) { QTest::keyClick(t.Grid, Qt::Key_Insert, Qt::ControlModifier); },
         {"446.00000", "", "440.50000", "447.00000", "441.00000", ""},
         "3",
         "插入信道 2"},
        {"Ctrl+Delete",
         1,
         2,
         [](TForm1 &t) { QTest::keyClick(t.Grid, Qt::Key_Delete, Qt::ControlModifier); },
         {"447.00000", "441.00000", "", "", "", ""},
         "0 -- 无",
         "移除 2 个信道"},
        {"Alt+Down",
         2,
         0,
         [](TForm1 &t) { QTest::keyClick(t.Grid, Qt::Key_Down, Qt::AltModifier); },
         {"446.00000", "447.00000", "440.50000", "441.00000", "", ""},
         "3",
         "下移信道"},
        {"Alt+Up",
         3,
         4,
         [](TForm1 &t) { QTest::keyClick(t.Grid, Qt::Key_Up, Qt::AltModifier); },
         {"446.00000", "447.00000", "441.00000", "440.50000", "", ""},
         "4",
         "上移信道"},
        {"Sort by Frequency",
         6,
         0,
         [](TForm1 &t) { t.nSortChannels->trigger(); },
         {"440.50000", "441.00000", "446.00000", "447.00000", "", ""},
         "1",
         "按频率排序"},
        {"Set power low",
         1,
         2,
         [](TForm1 &t) { t.nSetLow->trigger(); },
         {"446.00000", "440.50000", "447.00000", "441.00000", "", ""},
         "2",
         "设置 2 个信道"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The list is reset to its "none" entry, so `fill` finds the same items in each case.
        f->ComboBox7->clear();
        f->ComboBox7->addItem(QString::fromUtf8("0 -- 无"));
        fill();
        const WindowPicture before(*f);
        select(c.first, c.last);
        c.act(*f);
        EXPECT_EQ(frequencies(), c.frequencies);
        EXPECT_EQ(f->ComboBox7->currentText(), QString::fromUtf8(c.priority));
        expectUndoRedo(before, QString::fromUtf8(c.name));
        // Takes back the redone action, so only the filled step is left before the next case
        // refills.
        f->nUndo->trigger();
    }
}

TEST_F(ChannelPlanCommands, TheScanListAndScanControlsFollowTheStoringRules) {
    fill();
    // Moving keeps every row's texts as they stood (the tone typed as 67.0) and the list in step.
    select(1);
    // Channels 1 and 2 both scan, so swapping them leaves the list as 1, 2 and 4 while the
    // priority follows old channel 2 to channel 1.
    QTest::keyClick(f->Grid, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(f->Grid->Cells(2, 2), latin("CTS:67.0"));
    QStringList list;
    for (int i = 1; i < f->ComboBox7->count(); ++i)
        list << f->ComboBox7->itemText(i);
    EXPECT_EQ(list, QStringList({"1", "2", "4"}));
    EXPECT_EQ(f->ComboBox7->currentText(), latin("1"));  // channel 2 is now channel 1
    EXPECT_EQ(MemoryImageOfWindow(*f).blocks[3].left(6), latin("010001"));

    // Removing two of the three scan channels leaves nothing to scan.
    select(1, 2);
    f->nRemoveChannel->trigger();
    EXPECT_EQ(f->ComboBox7->currentIndex(), 0);
    EXPECT_EQ(f->ComboBox6->currentIndex(), 0);
    for (QComboBox *c : {f->ComboBox6, f->ComboBox7, f->ComboBox8, f->ComboBox9, f->ComboBox10})
        EXPECT_FALSE(c->isEnabled());
    // Undo brings back the enabled controls together with the priority.
    f->nUndo->trigger();
    EXPECT_TRUE(f->ComboBox6->isEnabled());
    EXPECT_EQ(f->ComboBox7->currentText(), latin("1"));

    // Setting the scan off for the priority channel takes it out, as storing it would; a
    // narrow channel under "all wide" makes the policy optional.
    select(1);
    f->nSetScanOff->trigger();
    EXPECT_EQ(f->ComboBox7->currentIndex(), 0);
    EXPECT_EQ(f->ComboBox6->currentIndex(), 1);  // channels 2 and 4 still scan
    // Index 0 is "all wide", so narrowing channels 1-4 moves the policy to index 2.
    f->ComboBox5->setCurrentIndex(0);
    select(1, 4);
    f->nSetNarrow->trigger();
    EXPECT_EQ(f->ComboBox5->currentIndex(), 2);
    EXPECT_EQ(f->Grid->Cells(6, 4), latin("Narrow"));
    EXPECT_EQ(f->Grid->Cells(6, 5), QString()) << "empty channels stay empty";
}

TEST_F(ChannelPlanCommands, InsertingIsRefusedWhenTheLastChannelIsUsed) {
    fill();
    // Channel 128 is used, so inserting would push it off the end.
    setRow(128, used("450.00000"));
    f->RecordChange(ChangeLabel{ChangeKind::Edit});
    const WindowPicture before(*f);
    select(2);
    QTest::keyClick(f->Grid, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], f->planTexts.noRoom);
    EXPECT_TRUE(ui.messages[0].contains(latin("128")));
    EXPECT_EQ(WindowPicture(*f), before);
    // The undo text still names `fill`'s Edit step, so the refused insert added no step.
    EXPECT_EQ(f->nUndo->text(), QString::fromUtf8("撤销 更改"));
}

TEST_F(ChannelPlanCommands, TheBytesNoColumnShowsMoveWithTheirChannel) {
    // The records are set directly so that each channel carries distinct bytes that a move must
    // carry with it.
    MemoryImage image = MemoryImageOfWindow(*f);
    image.records[0] = latin("0025614400256144FFFFFFFF0D123456");
    image.records[1] = latin("0025614500256145FFFFFFFF0D654321");
    ASSERT_TRUE(f->ApplyImageAsChange(image, ChangeKind::OpenFile));
    select(1);
    f->nMoveDown->trigger();
    const MemoryImage moved = MemoryImageOfWindow(*f);
    EXPECT_EQ(moved.records[0], image.records[1]);
    EXPECT_EQ(moved.records[1], image.records[0]);
    f->nUndo->trigger();
    EXPECT_EQ(MemoryImageOfWindow(*f).records, image.records);
}

// Dropping rows 1-2 at row 4 puts them at rows 4-5, and old rows 3-5 move up one; the selection
// and the priority channel, 2 now 5, go with the moved rows.
TEST_F(ChannelPlanCommands, DraggingSelectedRowsMovesThemAsOneStep) {
    fill();
    const WindowPicture before(*f);
    select(1, 2);
    const auto centre = [&](int r) {
        const QModelIndex index = f->Grid->model()->index(r - 1, 1);
        return f->Grid->visualRect(index).center();
    };
    QWidget *viewport = f->Grid->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre(1));
    QTest::mouseMove(viewport, centre(2));
    QTest::mouseMove(viewport, centre(4));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(4));
    EXPECT_EQ(frequencies(), QStringList({"447.00000", "441.00000", "", "446.00000", "440.50000", ""}));
    EXPECT_EQ(f->Grid->SelectedRows(), QList<int>({4, 5}));
    EXPECT_EQ(f->ComboBox7->currentText(), latin("5"));
    // A drag is recorded under the same name as moving down.
    expectUndoRedo(before, QString::fromUtf8("下移信道"));
}
