// A field still being typed in when a command reads the window, or when OK or a key finishes
// the editor: its leave check runs first, whatever a message box did to the focus.
#include "window/edit/EditorFixture.h"

#include "codec/SettingsCodec.h"
#include "datafile/DataFileText.h"
#include "hexview/HexDump.h"
#include "window/datafile/WindowImage.h"

#include <QAction>
#include <QFile>
#include <QWheelEvent>

namespace {

// Tests that a field still being typed in, with no Tab, gets its leave check before a command, OK,
// Return or Enter reads the window.
class PendingEdit : public EditorFixture {
protected:
    // The DTMF fields of a data file as the settings panel shows them after opening it.
    SettingsPanel savedPanel(const QString &path) {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
        // returning void. A failure is recorded and the panel is still returned.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const DataFileParse parse = ParseDataFile(file.readAll());
        EXPECT_TRUE(parse.ok());
        SettingsPanel panel = DefaultSettingsPanel();
        // Settings blocks are numbered from 1, while image.blocks is indexed from 0.
        for (int b = 1; b <= kSettingsBlockCount; ++b)
            EXPECT_TRUE(DecodeSettingsBlockText(b, parse.image.blocks[b - 1], panel));
        return panel;
    }
    // The key goes to whichever widget holds the focus once the event loop has turned, as a user's
    // key press would.
    static void pressKey(Qt::Key key) { QTest::keyClick(focus(), key); }
};

// field indexes both the test's fields array and SettingsPanel::edit.
struct DtmfCase {
    int field;  // Edit2 .. Edit4
    const char *typed;
    const char *kept;  // what leaving the field leaves in it
};
// kept is the text the leave check leaves: "9" in Edit4 becomes "300", "050" becomes "50" and
// "500" is kept.
const DtmfCase kDtmfCases[] = {
    {4, "9", "300"}, {2, "999", "50"}, {3, "5", "50"}, {4, "050", "50"}, {2, "010", "10"}, {3, "500", "500"},
};

}  // namespace

TEST_F(PendingEdit, SaveAsAndTheHexViewStoreWhatLeavingTheDtmfFieldWouldLeave) {
    // Indexed by DtmfCase::field, so slots 0 and 1 are never used.
    QLineEdit *const fields[] = {nullptr, nullptr, f->Edit2, f->Edit3, f->Edit4};
    int n = 0;
    for (const DtmfCase &c : kDtmfCases) {
        SCOPED_TRACE(c.typed);
        QLineEdit *field = fields[c.field];
        type(field, latin(c.typed));  // and no Tab: the focus stays in the field

        // Each case gets its own file, and the queued answer gives Save As its path without a
        // dialog.
        const QString path = dir.filePath(QStringLiteral("t%1.KT128").arg(++n));
        ui.saveAnswers.push_back(path);
        f->nSaveAs->trigger();
        // The file can hold the kept value only if the field's leave check ran before Save As read
        // the window.
        EXPECT_EQ(savedPanel(path).edit[c.field], latin(c.kept));
        EXPECT_EQ(field->text(), latin(c.kept));

        // Typed again, since the first leave has already replaced the text.
        type(field, latin(c.typed));
        ui.clear();
        // The hex view must show the image built after the leave check, the same as
        // MemoryImageOfWindow gives for the window now.
        f->nSeeData->trigger();
        ASSERT_EQ(ui.hexViews.size(), 1u);
        EXPECT_EQ(field->text(), latin(c.kept));
        // What a write would send now.
        EXPECT_EQ(ui.hexViews[0].second, HexDumpText(MemoryImageOfWindow(*f)));
    }
}

// Each command is given one answer that stops it at its first question; nSeeData asks nothing.
TEST_F(PendingEdit, EveryCommandFinishesTheFieldBeingTypedInBeforeItRuns) {
    struct Command {
        QAction *action;
        std::function<void()> script;  // the answer that ends the command early
    };
    const Command commands[] = {
        {f->nOpen, [&] { ui.openAnswers.push_back(std::nullopt); }},
        {f->toolOpen, [&] { ui.openAnswers.push_back(std::nullopt); }},
        {f->nSave, [&] { ui.saveAnswers.push_back(std::nullopt); }},
        {f->toolSave, [&] { ui.saveAnswers.push_back(std::nullopt); }},
        {f->nSaveAs, [&] { ui.saveAnswers.push_back(std::nullopt); }},
        {f->nImportCsv, [&] { ui.openAnswers.push_back(std::nullopt); }},
        {f->nExportCsv, [&] { ui.saveAnswers.push_back(std::nullopt); }},
        {f->nRead, [&] { ui.confirmAnswers.push_back(false); }},
        {f->toolRead, [&] { ui.confirmAnswers.push_back(false); }},
        {f->nWrite, [&] { ui.confirmAnswers.push_back(false); }},
        {f->toolWrite, [&] { ui.confirmAnswers.push_back(false); }},
        {f->nComm, [&] { ui.portAnswers.push_back(std::nullopt); }},
        {f->nSeeData, [] {}},
        {f->toolClear, [&] { ui.confirmAnswers.push_back(false); }},
    };
    for (const Command &c : commands) {
        SCOPED_TRACE(c.action->text().toStdString());
        // Typing "9" in Edit4 leaves "300" once the field is checked.
        type(f->Edit4, latin("9"));
        c.script();
        c.action->trigger();
        EXPECT_EQ(f->Edit4->text(), latin("300"));
        // Empty queues show that each command got as far as its question and used the queued
        // answer.
        EXPECT_TRUE(ui.openAnswers.empty() && ui.saveAnswers.empty() && ui.confirmAnswers.empty() &&
                    ui.portAnswers.empty());
    }
}

TEST_F(PendingEdit, OkAndEnterRunTheCopyRuleOfTheFrequencyBeingTypedIn) {
    // On an empty row, the receive frequency typed and the editor finished without Tab.
    const std::function<void()> finishers[] = {[&] { clickOk(); }, [&] { pressKey(Qt::Key_Return); },
                                               [&] { pressKey(Qt::Key_Enter); }};
    // Rows 5, 6 and 7 are used, one per finisher, so each starts on an empty row.
    int r = 5;
    for (const auto &finish : finishers) {
        open(r);
        QTest::keyClicks(f->Edit6, latin("446.5"));
        ASSERT_EQ(focus(), f->Edit6);
        finish();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(f->panelDataEdit->isVisible());
        // The transmit column equals the receive one, so the copy rule for Edit6 ran before the
        // row was stored.
        EXPECT_EQ(row(r), used("446.50000")) << r;
        ++r;
    }
}

TEST_F(PendingEdit, ABadToneBeingTypedStopsOkAndEnterWithItsMessage) {
    setRow(2, used("440.00000"));
    const ChannelRow before = row(2);
    const std::function<void()> finishers[] = {[&] { clickOk(); }, [&] { pressKey(Qt::Key_Return); }};
    for (const auto &finish : finishers) {
        open(2);
        // Enables ComboBox14 so it takes the typed tone.
        click(f->RadioButton2);
        type(f->ComboBox14, latin("300"));
        ui.clear();
        finish();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], latin("rx tone message"));
        EXPECT_TRUE(f->panelDataEdit->isVisible());
        EXPECT_EQ(focus(), f->ComboBox14);
        EXPECT_EQ(row(2), before);
        // Closes the editor so the next finisher can open row 2 again.
        clickCancel();
    }
}

TEST_F(PendingEdit, EscapeCancelsTheEditorFromAnyField) {
    setRow(2, used("440.00000"));
    const ChannelRow before = row(2);
    // An explicit initializer_list, since the fields are of different widget types.
    for (QWidget *field : std::initializer_list<QWidget *>{f->Edit6, f->CheckBox8, f->ComboBox13}) {
        open(2);
        type(f->Edit6, latin("450"));
        // A second unsaved change, which Escape must also discard.
        click(f->CheckBox8);
        field->setFocus();
        ui.clear();
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(f->panelDataEdit->isVisible());
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(row(2), before);
    }
}
