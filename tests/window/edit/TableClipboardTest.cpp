#include "EditorFixture.h"

#include "datafile/ChannelCsv.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class TableClipboard : public EditorFixture {
protected:
    // Clicks channel r in the table, with Ctrl or Shift to extend the selection.
    void clickRow(int r, Qt::KeyboardModifiers modifiers = {}) {
        const QModelIndex index = f->Grid->model()->index(r - 1, 1);
        f->Grid->scrollTo(index);
        QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, modifiers, f->Grid->visualRect(index).center());
    }
    void key(int k, Qt::KeyboardModifiers modifiers = {}) {
        f->Grid->setFocus();
        QTest::keyClick(f->Grid, Qt::Key(k), modifiers);
    }
    static void setClipboard(const QStringList &lines) {
        QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    std::vector<QString> allCells() const {
        std::vector<QString> out;
        for (int r = 1; r <= kChannelCount; ++r)
            for (int c = 1; c <= kRowColumns; ++c)
                out.push_back(f->Grid->Cells(c, r));
        return out;
    }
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
    EXPECT_EQ(f->Grid->SelectedRows(), QList<int>({2, 5}));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              CsvHeaderLine() + "\r\n" + ChannelCsvLine(2, two) + "\r\n" + ChannelCsvLine(5, five) + "\r\n");

    // Shift extends to a range; empty rows have no line.
    clickRow(2);
    clickRow(4, Qt::ShiftModifier);
    EXPECT_EQ(f->Grid->SelectedRows(), QList<int>({2, 3, 4}));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")), 3);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TableClipboard, PasteFillsListedLocationsOrRowsFromTheCurrentOneDown) {
    setRow(1, used("446.00000", "No", nullptr, "No", "High", "Wide", "Yes"));
    f->ComboBox7->addItem("1");
    f->ComboBox5->setCurrentIndex(0);  // all wide

    // Copied from another table: the locations decide, the current row does not.
    clickRow(40);
    setClipboard({CsvHeaderLine(), "7,,446.125000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,,High,,,,,",
                  "8,,447.000000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,Low,,,,,"});
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(ui.confirmations.empty());
    EXPECT_EQ(row(7), used("446.12500", "No", nullptr, "No", "High", "Narrow", "Yes"));
    EXPECT_EQ(row(8), used("447.00000", "No", "", "", "Low", "Wide", "No"));
    EXPECT_EQ(row(40), ChannelRow{});
    EXPECT_EQ(priorityChannels(), QStringList({"1", "7"}));
    EXPECT_TRUE(f->ComboBox6->isEnabled());
    EXPECT_EQ(f->ComboBox5->currentIndex(), 2);

    // Without a Location column the lines go to the current row and the ones below it.
    clickRow(20);
    setClipboard({"Frequency,Mode,Skip", "450.5,NFM,", "451,FM,S"});
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(row(20), used("450.50000", "No", nullptr, "No", "High", "Narrow", "Yes"));
    EXPECT_EQ(row(21), used("451.00000", "No", nullptr, "No", "High", "Wide", "No"));
    EXPECT_EQ(row(22), ChannelRow{});
    EXPECT_EQ(priorityChannels(), QStringList({"1", "20", "7"}));
    EXPECT_TRUE(ui.messages.empty());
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
         "line 3:"},
        {127, {"Frequency", "450", "451", "452"}, "line 4:"},  // runs past channel 128
        {1, {"Location,Name", "1,x"}, "line 1:"},              // no Frequency column
    };
    for (const Case &c : cases) {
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
