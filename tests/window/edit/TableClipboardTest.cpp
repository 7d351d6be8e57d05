/*
 * Drives the channel table with mouse clicks and key presses to check copy, paste and delete. Copy
 * writes a header line and then one CSV line for each used selected row, every line ending in
 * CRLF. Paste fills rows from the topmost selected row downward whatever channel numbers the lines
 * carry; it asks once before it overwrites used rows and refuses the whole paste on overflow or on
 * a bad line. Delete clears the used selected rows after one confirmation. Each paste or delete
 * also updates the priority list, the scan function and the bandwidth policy, and one test
 * compares the window's image with ApplyChannelPaste run on the decoded image.
 */
#include "EditorFixture.h"

#include "codec/ImageContents.h"
#include "datafile/ChannelCsv.h"
#include "edit/ChannelPaste.h"
#include "window/datafile/WindowImage.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class TableClipboard : public EditorFixture {
protected:
    // Clicks channel r in the table, with Ctrl or Shift to extend the selection.
    void clickRow(int r, Qt::KeyboardModifiers modifiers = {}) {
        settle();
        const QModelIndex index = f->Grid->model()->index(r - 1, 1);
        f->Grid->scrollTo(index);
        QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, modifiers, f->Grid->visualRect(index).center());
    }
    // The grid takes focus first so that the shortcut goes to the table.
    void key(int k, Qt::KeyboardModifiers modifiers = {}) {
        settle();
        f->Grid->setFocus();
        QTest::keyClick(f->Grid, Qt::Key(k), modifiers);
    }
    // Builds the same form that copy produces: CRLF between lines and one CRLF after the last.
    static void setClipboard(const QStringList &lines) {
        QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    // Collects columns 1 to kRowColumns of every channel, leaving out the number column, so a
    // refused action can be shown to change nothing.
    std::vector<QString> allCells() const {
        std::vector<QString> out;
        for (int r = 1; r <= kChannelCount; ++r)
            for (int c = 1; c <= kRowColumns; ++c)
                out.push_back(f->Grid->Cells(c, r));
        return out;
    }
    // Starts at 1 to skip the none entry.
    QStringList priorityChannels() const {
        QStringList out;
        for (int i = 1; i < f->ComboBox7->count(); ++i)
            out << f->ComboBox7->itemText(i);
        return out;
    }
};

}  // namespace

TEST_F(TableClipboard, CopyPutsTheSelectedRowsWithTheHeaderOnTheClipboard) {
    const ChannelRow two = used("446.12500", "CTS:67.0", "446.12500", "No", "Low", "Narrow", "Yes");
    const ChannelRow five = used("440.00000", "No", "", "", "High", "Wide", "No", "Yes");
    setRow(2, two);
    setRow(3, used("450.00000"));
    setRow(5, five);
    clickRow(2);
    clickRow(5, Qt::ControlModifier);
    // Ctrl adds row 5 without dropping row 2.
    EXPECT_EQ(f->Grid->SelectedRows(), QList<int>({2, 5}));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              CsvHeaderLine() + "\r\n" + ChannelCsvLine(2, two) + "\r\n" + ChannelCsvLine(5, five) + "\r\n");

    // Shift extends to a range; empty rows have no line.
    clickRow(2);
    clickRow(4, Qt::ShiftModifier);
    EXPECT_EQ(f->Grid->SelectedRows(), QList<int>({2, 3, 4}));
    key(Qt::Key_C, Qt::ControlModifier);
    // Rows 2–4 are selected, but row 4 is empty, so the header and two channel lines give three
    // CRLFs.
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")), 3);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TableClipboard, PasteGoesFromTheSelectedRowDownWhereverTheRowsCameFrom) {
    // Copy channels 1-2, change channel 1 in the editor, paste at row 10.
    const ChannelRow one = used("446.00000", "CTS:67.0", nullptr, "No", "High", "Wide", "Yes");
    const ChannelRow two = used("446.50000", "DTS+:023", "", "", "Low", "Narrow");
    setRow(1, one);
    setRow(2, two);
    // Channel 1 is already in the priority list; pasting row one, which has scan on, at row 10
    // adds "10".
    f->ComboBox7->addItem("1");
    clickRow(1);
    clickRow(2, Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    open(1);
    type(f->Edit6, "447.5");
    type(f->Edit7, "447.5");
    clickOk();
    ASSERT_FALSE(f->panelDataEdit->isVisible());
    const ChannelRow edited = row(1);
    ASSERT_EQ(edited[0], "447.50000");

    clickRow(10);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(ui.confirmations.empty());  // rows 10 and 11 were empty
    EXPECT_EQ(row(10), one);
    EXPECT_EQ(row(11), two);
    EXPECT_EQ(row(1), edited);  // the source of the copy keeps its edit
    EXPECT_EQ(row(2), two);
    EXPECT_EQ(priorityChannels(), QStringList({"1", "10"}));
    // Two scan channels enable the scan function box.
    EXPECT_TRUE(f->ComboBox6->isEnabled());

    // Lines copied elsewhere name channels 7 and 8: they still go to the selected row and
    // below, here the topmost of a selection.
    f->ComboBox5->setCurrentIndex(0);  // all wide
    // Row 40 is the topmost of the selection 42 and 40, so the paste starts there. The line with
    // an empty Skip field gets scan "Yes" and NFM gives "Narrow". The line with "S" gets scan "No"
    // and FM gives "Wide", and its "off" field gives row 41 an empty transmit side.
    clickRow(42);
    clickRow(40, Qt::ControlModifier);
    setClipboard({CsvHeaderLine(), "7,,446.125000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,,High,,,,,",
                  "8,,447.000000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,Low,,,,,"});
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(row(40), used("446.12500", "No", nullptr, "No", "High", "Narrow", "Yes"));
    EXPECT_EQ(row(41), used("447.00000", "No", "", "", "Low", "Wide", "No"));
    for (int r : {7, 8, 42})
        EXPECT_EQ(row(r), ChannelRow{}) << r;
    EXPECT_EQ(priorityChannels(), QStringList({"1", "10", "40"}));
    EXPECT_EQ(f->ComboBox5->currentIndex(), 2);  // a narrow channel makes "all wide" optional

    // Lines without a Location column from another tool go the same way.
    clickRow(20);
    setClipboard({"Frequency,Mode,Skip", "450.5,NFM,", "451,FM,S"});
    key(Qt::Key_V, Qt::ControlModifier);
    // Missing columns take defaults: signalling "No", power "High" and the transmit side filled;
    // only two lines, so row 22 stays empty.
    EXPECT_EQ(row(20), used("450.50000", "No", nullptr, "No", "High", "Narrow", "Yes"));
    EXPECT_EQ(row(21), used("451.00000", "No", nullptr, "No", "High", "Wide", "No"));
    EXPECT_EQ(row(22), ChannelRow{});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.confirmations.empty());
}

// Pasting rows 1–3 at 5 covers 5, 6 and 7. Rows 5 and 7 are used, so the single question counts 2.
// The refusal leaves every row, and the second paste, answered yes, places a, b and c.
TEST_F(TableClipboard, PasteOverUsedChannelsAsksOnce) {
    const ChannelRow a = used("440.00000"), b = used("441.00000"), c = used("442.00000");
    setRow(1, a);
    setRow(2, b);
    setRow(3, c);
    clickRow(1);
    clickRow(3, Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    // Rows 5 and 7 hold other channels; row 6 is empty.
    const ChannelRow five = used("450.00000", "No", nullptr, "No", "Low"), seven = used("451.00000");
    setRow(5, five);
    setRow(7, seven);

    clickRow(5);
    // One answer is queued for each expected question.
    ui.confirmAnswers.push_back(false);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(ui.confirmations.size(), 1u);
    EXPECT_EQ(ui.confirmations[0].question, QString::fromUtf8("粘贴将替换 2 个已使用的信道，是否继续?"));
    EXPECT_EQ(ui.confirmations[0].caption, f->windowTitle());
    EXPECT_EQ(ui.confirmations[0].okText, f->sbtOk->text());
    EXPECT_EQ(ui.confirmations[0].cancelText, f->sbtCancel->text());
    EXPECT_EQ(row(5), five);
    EXPECT_EQ(row(6), ChannelRow{});
    EXPECT_EQ(row(7), seven);

    ui.confirmAnswers.push_back(true);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ui.confirmations.size(), 2u);
    EXPECT_EQ(row(5), a);
    EXPECT_EQ(row(6), b);
    EXPECT_EQ(row(7), c);
    EXPECT_EQ(row(1), a);  // the source is untouched
    EXPECT_TRUE(ui.messages.empty());
}

// Row 127 leaves room for only 127 and 128, and the message carries both counts, 3 and 2. The
// paste is refused before any question, and no cell changes.
TEST_F(TableClipboard, PasteThatRunsPastTheLastChannelIsRefusedWhole) {
    setRow(127, used("446.00000"));
    const auto before = allCells();
    clickRow(127);
    setClipboard({"Frequency", "450", "451", "452"});
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], QString::fromUtf8("未粘贴：剪贴板中有 3 个信道，从信道 127 起只能放下 2 个。"));
    EXPECT_TRUE(ui.confirmations.empty());  // nothing to ask about a paste that cannot be done
    EXPECT_EQ(allCells(), before);
}

TEST_F(TableClipboard, PasteLeavesTheImageAsStoringTheRowsInTheCoreDoes) {
    // Scan channels 3 and 4 with the scan function on and 4 as priority channel, all wide.
    for (int r : {3, 4})
        setRow(r, used("446.00000", "No", nullptr, "No", "High", "Wide", "Yes"));
    f->ComboBox7->addItems({"3", "4"});
    f->ComboBox7->setCurrentIndex(2);
    f->ComboBox6->setEnabled(true);
    f->ComboBox6->setCurrentIndex(1);
    f->ComboBox5->setCurrentIndex(0);
    // Snapshot of the image before the paste, decoded below to build the expected result.
    const MemoryImage before = MemoryImageOfWindow(*f);

    const QList<ChannelRow> copied{used("440.00000"), used("441.00000", "No", nullptr, "No", "High", "Wide", "Yes"),
                                   used("442.00000", "No", nullptr, "No", "High", "Narrow")};
    QStringList lines{CsvHeaderLine()};
    for (int i = 0; i < copied.size(); ++i)
        lines << ChannelCsvLine(i + 1, copied[i]);
    setClipboard(lines);
    clickRow(4);
    ui.confirmAnswers.push_back(true);
    // Row 4 is used, so the paste asks once. The copied rows land on 4, 5 and 6: 4 without scan, 5
    // with scan, 6 narrow.
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(ui.confirmations.size(), 1u);

    ImageContents contents;
    ASSERT_TRUE(DecodeImage(before, contents));
    // The expected image is the old one decoded, changed by the core's paste placement at row 4
    // and encoded again.
    ApplyChannelPaste(contents, PlaceChannels(contents.rows, copied, 4));
    EXPECT_EQ(MemoryImageOfWindow(*f), EncodeImage(contents));
    // Channel 4 left the scan list and 5 joined it: the scan function stays on.
    EXPECT_EQ(priorityChannels(), QStringList({"3", "5"}));
    EXPECT_EQ(f->ComboBox6->currentIndex(), 1);
    // The priority channel 4 is gone, so the none entry is selected; the narrow row 6 under "all
    // wide" turns the policy to 2.
    EXPECT_EQ(f->ComboBox7->currentIndex(), 0);
    EXPECT_EQ(f->ComboBox5->currentIndex(), 2);
}

TEST_F(TableClipboard, PasteOfABadRowIsRefusedWhole) {
    setRow(3, used("446.00000"));
    const auto before = allCells();
    struct Case {
        int current;
        QStringList clipboard;
        QString line;
    } cases[] = {
        {1,
         {CsvHeaderLine(), "3,,450.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
          "4,,500.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"},
         QString::fromUtf8("第 3 行：")},
        {1, {"Location,Name", "1,x"}, QString::fromUtf8("第 1 行：")},  // no Frequency column
    };
    for (const Case &c : cases) {
        // Labels any failure inside the loop with the case's line text.
        SCOPED_TRACE(c.line.toStdString());
        ui.clear();
        clickRow(c.current);
        setClipboard(c.clipboard);
        key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].startsWith(QString::fromUtf8("未粘贴"))) << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.messages[0].contains(c.line)) << ui.messages[0].toStdString();
        EXPECT_EQ(allCells(), before);
    }
}

// Channels 3, 5 and 6 are scan channels, 5 is the priority channel and all scan controls are on.
// The selection 3, 5, 4 holds one empty row, so the question counts only 2.
TEST_F(TableClipboard, DeleteClearsTheSelectedRowsAfterConfirmation) {
    for (int r : {3, 5, 6})
        setRow(r, used("446.00000", "No", nullptr, "No", "High", "Wide", "Yes"));
    f->ComboBox7->addItems({"3", "5", "6"});
    f->ComboBox7->setCurrentIndex(2);  // channel 5 is the priority channel
    for (QComboBox *c : {f->ComboBox6, f->ComboBox7, f->ComboBox8, f->ComboBox9, f->ComboBox10})
        c->setEnabled(true);
    f->ComboBox6->setCurrentIndex(2);

    clickRow(3);
    clickRow(5, Qt::ControlModifier);
    clickRow(4, Qt::ControlModifier);  // an empty row among them
    const auto before = allCells();

    ui.confirmAnswers.push_back(false);
    key(Qt::Key_Delete);
    ASSERT_EQ(ui.confirmations.size(), 1u);
    EXPECT_EQ(ui.confirmations[0].question, QString::fromUtf8("是否清除选中的 2 个信道?"));
    EXPECT_EQ(ui.confirmations[0].caption, f->windowTitle());
    EXPECT_EQ(ui.confirmations[0].okText, f->sbtOk->text());
    EXPECT_EQ(ui.confirmations[0].cancelText, f->sbtCancel->text());
    EXPECT_EQ(allCells(), before);
    EXPECT_EQ(priorityChannels(), QStringList({"3", "5", "6"}));
    EXPECT_EQ(f->ComboBox7->currentIndex(), 2);

    ui.confirmAnswers.push_back(true);
    key(Qt::Key_Delete);
    EXPECT_EQ(row(3), ChannelRow{});
    EXPECT_EQ(row(5), ChannelRow{});
    EXPECT_EQ(row(6), used("446.00000", "No", nullptr, "No", "High", "Wide", "Yes"));
    // A cleared row keeps its number in column 0.
    EXPECT_EQ(f->Grid->Cells(0, 5), "5");
    // The priority channel is gone: the none entry is selected; one scan channel is too few.
    EXPECT_EQ(priorityChannels(), QStringList({"6"}));
    EXPECT_EQ(f->ComboBox7->currentIndex(), 0);
    EXPECT_EQ(f->ComboBox6->currentIndex(), 0);
    for (QComboBox *c : {f->ComboBox6, f->ComboBox7, f->ComboBox8, f->ComboBox9, f->ComboBox10})
        EXPECT_FALSE(c->isEnabled());

    // Only empty rows selected: nothing to ask.
    clickRow(3);
    key(Qt::Key_Delete);
    EXPECT_EQ(ui.confirmations.size(), 2u);
    EXPECT_TRUE(ui.messages.empty());
}
