/*
 * Tests the window's CSV import and export commands by triggering their actions, with a
 * ScriptedInteraction supplying queued file names and answers and recording each message and
 * confirmation. The fixture puts three rows, a two-channel priority list with channel 2 selected,
 * and the scan function on into the window before every test. A Snapshot of all rows, the priority
 * list and the bandwidth and scan controls lets refused or cancelled imports be checked against
 * the state before. A parameterized suite repeats export on each full-disk way to show the old
 * file survives.
 */
#include "datafile/ChannelCsv.h"
#include "support/FormFixture.h"
#include "support/FullDisk.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

// Copies list entries into a ChannelRow; QStringList::value returns an empty string past the end,
// so a short list leaves the remaining cells empty.
ChannelRow cells(const QStringList &l) {
    ChannelRow r;
    for (int c = 0; c < kRowColumns; ++c)
        r[c] = l.value(c);
    return r;
}

const ChannelRow kRow1 = cells({"446.12500", "CTS:67.0", "446.12500", "DTS-:754", "High", "Wide", "Yes", "No", "Yes"});
const ChannelRow kRow2 = cells({"440.00000", "No", "", "", "Low", "Wide", "Yes", "Yes", "No"});
const ChannelRow kRow9 = cells({"462.56250", "DTS+:023", "467.56250", "CTS:254.1", "High", "Wide", "No", "No", "No"});

// Everything an import may touch: every row, the bandwidth policy, the priority list and the
// scan controls.
struct Snapshot {
    // All grid cells of rows 1 to kChannelCount, row by row, columns 1 to kRowColumns.
    std::vector<QString> cells;
    QStringList priorityItems;
    int priority = -1, bandwidth = -1, scan = -1;
    // Enabled state of ComboBox6 to ComboBox10, in that order.
    std::vector<bool> scanEnabled;
    // Compares every field, so any difference in rows, list or controls makes two snapshots
    // unequal.
    bool operator==(const Snapshot &o) const {
        return cells == o.cells && priorityItems == o.priorityItems && priority == o.priority &&
               bandwidth == o.bandwidth && scan == o.scan && scanEnabled == o.scanEnabled;
    }
};

Snapshot snapshot(const TForm1 &f) {
    Snapshot s;
    for (int r = 1; r <= kChannelCount; ++r)
        for (int c = 1; c <= kRowColumns; ++c)
            s.cells.push_back(f.Grid->Cells(c, r));
    for (int i = 0; i < f.ComboBox7->count(); ++i)
        s.priorityItems << f.ComboBox7->itemText(i);
    s.priority = f.ComboBox7->currentIndex();
    s.bandwidth = f.ComboBox5->currentIndex();
    s.scan = f.ComboBox6->currentIndex();
    for (QComboBox *c : {f.ComboBox6, f.ComboBox7, f.ComboBox8, f.ComboBox9, f.ComboBox10})
        s.scanEnabled.push_back(c->isEnabled());
    return s;
}

class CsvCommands : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Builds the form; the rows and controls below are set on it directly, without going
        // through any editor.
        start();
        // Channels 1 and 2 scan, 2 is the priority channel, the scan function is on; all wide.
        setRow(1, kRow1);
        setRow(2, kRow2);
        setRow(9, kRow9);
        // Items go after the existing item 0, so index 2 selects "2".
        form->ComboBox7->addItems({"1", "2"});
        form->ComboBox7->setCurrentIndex(2);
        for (QComboBox *c : {form->ComboBox6, form->ComboBox7, form->ComboBox8, form->ComboBox9, form->ComboBox10})
            c->setEnabled(true);
        // Index 1 turns the scan function on; bandwidth index 0 is the all-wide policy.
        form->ComboBox6->setCurrentIndex(1);
        form->ComboBox5->setCurrentIndex(0);
    }
    // Cell c of the row goes to grid column c + 1, since grid column 0 holds the row number.
    void setRow(int n, const ChannelRow &row) {
        for (int c = 0; c < kRowColumns; ++c)
            form->Grid->SetCells(c + 1, n, row[c]);
    }
    ChannelRow row(int n) const {
        ChannelRow r;
        for (int c = 0; c < kRowColumns; ++c)
            r[c] = form->Grid->Cells(c + 1, n);
        return r;
    }
    // Writes the content to in.csv, queues its path as the open dialog's answer and triggers the
    // import; a test queues any confirmation answer before calling this.
    void import(const QByteArray &content) {
        writeFile("in.csv", content);
        ui.openAnswers.push_back(dir.filePath("in.csv"));
        form->nImportCsv->trigger();
    }
    // Header line first, each line ended by CRLF including the last, encoded as UTF-8.
    static QByteArray csv(const QStringList &lines) {
        return (QStringList{CsvHeaderLine()} + lines).join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    }
};

// Channel 2 leaves the scan list, 3 (narrow) and 10 join it.
const QStringList kGoodLines = {
    "2,,441.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,Low,,,,,",
    "3,,446.125000,,0.000000,TSQL,67.0,67.0,023,NN,023,Tone->Tone,NFM,5.00,,High,BCL,,,,",
    "10,Name,462.562500,+,5.000000,DTCS,88.5,88.5,754,NR,754,Tone->Tone,FM,5.00,,High,,,,,",
};

// Combines the CSV fixture with a full-disk way as the test parameter.
class CsvCommandsFullDisk : public CsvCommands, public ::testing::WithParamInterface<FullDiskWay> {};

TEST_P(CsvCommandsFullDisk, ExportOnAFullDiskKeepsTheOldFileAndSaysWhy) {
    FullDisk disk(GetParam());
    XKT_REQUIRE_FULL_DISK(disk);
    const QByteArray old = "Location,Frequency\r\n1,446.1\r\n";
    disk.put(QStringLiteral("old.csv"), old);
    // The old file is put before the disk is filled, so it exists whole while no space remains for
    // anything new.
    ASSERT_TRUE(disk.fill());
    ui.saveAnswers.push_back(disk.filePath(QStringLiteral("old.csv")));
    form->nExportCsv->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("old.csv")) && ui.messages[0].contains(NoSpaceReason()))
        << ui.messages[0].toStdString();
    EXPECT_EQ(disk.read(QStringLiteral("old.csv")), old);
    // The directory still holds only old.csv, so the failed export left no partial or temporary
    // file.
    EXPECT_EQ(QDir(disk.dir()).entryList(QDir::Files), (QStringList{QStringLiteral("old.csv")}));
}

INSTANTIATE_TEST_SUITE_P(Ways, CsvCommandsFullDisk, XKT_FULL_DISK_WAYS);

}  // namespace

TEST_F(CsvCommands, ImportReplacesTheListedChannelsAfterConfirmation) {
    ui.confirmAnswers.push_back(true);
    import("\xEF\xBB\xBF" + csv(kGoodLines));  // a byte order mark is no part of the header

    // Exactly one confirmation is asked for, and the question gives the number of channel lines,
    // 3.
    ASSERT_EQ(ui.confirmations.size(), 1u);
    const ConfirmRequest &q = ui.confirmations[0];
    EXPECT_EQ(q.caption, form->windowTitle());
    EXPECT_EQ(q.question, QString::fromUtf8("用文件中的 3 个信道替换表中相同编号的信道吗?"));
    EXPECT_EQ(q.okText, form->sbtOk->text());
    EXPECT_EQ(q.cancelText, form->sbtCancel->text());
    EXPECT_TRUE(ui.messages.empty());

    // 441.000000 is stored with five decimals, and the offset of 0 repeats it as the second
    // frequency.
    EXPECT_EQ(row(2), cells({"441.00000", "No", "441.00000", "No", "Low", "Wide", "No", "No", "No"}));
    EXPECT_EQ(row(3), cells({"446.12500", "CTS:67.0", "446.12500", "CTS:67.0", "High", "Narrow", "Yes", "Yes", "No"}));
    // The "+" direction with 5.000000 gives 462.56250 + 5 = 467.56250 as the second frequency.
    EXPECT_EQ(row(10), cells({"462.56250", "DTS-:754", "467.56250", "DTS+:754", "High", "Wide", "Yes", "No", "No"}));
    EXPECT_EQ(row(1), kRow1);
    EXPECT_EQ(row(9), kRow9);
    // Row 4 is not in the file and stays empty.
    EXPECT_EQ(row(4), ChannelRow{});

    // As storing each row through the editor: the narrow channel makes the policy optional;
    // 3 and 10 join the scan list before 2 leaves it, so the list never falls below two
    // channels and the scan function stays on; the priority channel 2 is gone, none selected.
    EXPECT_EQ(form->ComboBox5->currentIndex(), 2);
    // Starts at 1 to skip the no-channel item, whose text depends on the language.
    QStringList items;
    for (int i = 1; i < form->ComboBox7->count(); ++i)
        items << form->ComboBox7->itemText(i);
    // Text order again: "10" sorts before "3".
    EXPECT_EQ(items, QStringList({"1", "10", "3"}));
    EXPECT_EQ(form->ComboBox7->currentIndex(), 0);
    EXPECT_EQ(form->ComboBox6->currentIndex(), 1);
    EXPECT_TRUE(form->ComboBox6->isEnabled());
    EXPECT_TRUE(form->ComboBox7->isEnabled());
}

TEST_F(CsvCommands, RefusedImportNamesTheLinesAndChangesNothing) {
    QByteArray large = csv(kGoodLines);
    // Pads with newlines so the file is exactly 1 MiB plus one byte: a 400-byte CSV gets 1048177
    // newlines, 1048577 bytes in all.
    large += QByteArray((1 << 20) - large.size() + 1, '\n');
    struct Case {
        const char *name;
        QByteArray content;
        // Each case yields exactly one message, and every listed part must appear in it.
        QStringList expected;  // parts of the one message
    } cases[] = {
        {"bad rows",
         csv({kGoodLines[0], "4,,480.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
              kGoodLines[1], "5,,446.000000,,0.000000,Tone,300.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"}),
         {QString::fromUtf8("文件未导入"), QString::fromUtf8("第 3 行："), "480", QString::fromUtf8("第 5 行："),
          QString::fromUtf8("不是 400-470 MHz 之内的频率"), QString::fromUtf8("亚音频率")}},
        {"no channels", csv({}), {QString::fromUtf8("文件未导入"), QString::fromUtf8("标题行之后没有信道行")}},
        {"no header",
         "1,446.0\r\n",
         {QString::fromUtf8("文件未导入"), QString::fromUtf8("第 1 行："),
          QString::fromUtf8("标题行没有 Frequency 列")}},
        {"not UTF-8", csv({}) + "1,\xC4\xE3,446.000000\r\n", {QString::fromUtf8("无法读取文件"), "in.csv"}},
        {"over 1 MiB", large, {QString::fromUtf8("超过 1 MB"), "in.csv"}},
    };
    // Taken once; every refused case must leave the window equal to it.
    const Snapshot before = snapshot(*form);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Discards the messages and confirmations recorded by the previous case.
        ui.clear();
        import(c.content);
        ASSERT_EQ(ui.messages.size(), 1u);
        for (const QString &part : c.expected)
            EXPECT_TRUE(ui.messages[0].contains(part)) << ui.messages[0].toStdString();
        // An English "line " in a message would show problem lines left untranslated.
        EXPECT_FALSE(ui.messages[0].contains("line ")) << "the Chinese interface shows no English problem lines";
        EXPECT_TRUE(ui.confirmations.empty());
        EXPECT_TRUE(snapshot(*form) == before);
    }
    // A file that cannot be opened.
    ui.clear();
    // The open dialog names a file that was never written, so reading fails; the message names it.
    ui.openAnswers.push_back(dir.filePath("missing.csv"));
    form->nImportCsv->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].contains("missing.csv"));
    EXPECT_TRUE(snapshot(*form) == before);
}

// Powers given in watts: 4.0 W maps to High, 1 W and 0.5 W to Low, and the question adds a
// sentence saying so.
TEST_F(CsvCommands, WattagesImportAndTheConfirmationSaysHowPowerWasMapped) {
    ui.confirmAnswers.push_back(true);
    import(csv({"3,,446.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,4.0W,,,,,",
                "4,,446.100000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,1W,,,,,",
                "5,,446.200000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,0.5W,,,,,"}));
    ASSERT_EQ(ui.confirmations.size(), 1u);
    EXPECT_EQ(ui.confirmations[0].question,
              QString::fromUtf8("用文件中的 3 个信道替换表中相同编号的信道吗?\n"
                                "文件中的功率以瓦数给出：4 W 存为高功率，1 W, 0.5 W 存为低功率。"));
    // Index 4 is the power cell (grid column 5).
    EXPECT_EQ(row(3)[4], "High");
    EXPECT_EQ(row(4)[4], "Low");
    EXPECT_EQ(row(5)[4], "Low");
}

TEST_F(CsvCommands, ImportCancelledInTheConfirmationChangesNothing) {
    const Snapshot before = snapshot(*form);
    // The confirmation is refused, so the parsed rows must not be applied.
    ui.confirmAnswers.push_back(false);
    import(csv(kGoodLines));
    EXPECT_EQ(ui.confirmations.size(), 1u);
    EXPECT_TRUE(snapshot(*form) == before);
    // An empty answer stands for the user closing the open dialog without a file.
    ui.openAnswers.push_back(std::nullopt);  // the open dialog cancelled
    form->nImportCsv->trigger();
    EXPECT_TRUE(snapshot(*form) == before);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CsvCommands, ExportWritesEveryUsedChannelAndReadsBack) {
    // A name without an extension gets ".csv" added, hence channels.csv below.
    ui.saveAnswers.push_back(dir.filePath("channels"));  // no extension: ".csv" is added
    form->nExportCsv->trigger();
    // Success shows the single message "OK".
    ASSERT_EQ(ui.messages, std::vector<QString>{"OK"});
    const QString text = QString::fromUtf8(readFile("channels.csv"));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Header plus the three used rows 1, 2 and 9; empty rows produce no line.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], CsvHeaderLine());
    EXPECT_EQ(lines[1], ChannelCsvLine(1, kRow1));
    EXPECT_EQ(lines[2], ChannelCsvLine(2, kRow2));
    EXPECT_EQ(lines[3], ChannelCsvLine(9, kRow9));

    // Read back into an empty window: the same rows.
    form->ClearAllData();
    ui.clear();
    ui.confirmAnswers.push_back(true);
    // The exported file is read back into the cleared window, which must rebuild the same three
    // rows.
    ui.openAnswers.push_back(dir.filePath("channels.csv"));
    form->nImportCsv->trigger();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(row(1), kRow1);
    EXPECT_EQ(row(2), kRow2);
    EXPECT_EQ(row(9), kRow9);

    // A name with its own extension keeps it; an existing file is replaced whole.
    writeFile("old.txt", QByteArray(100000, 'x'));
    ui.clear();
    ui.saveAnswers.push_back(dir.filePath("old.txt"));
    form->nExportCsv->trigger();
    // The 100000-byte file now equals the export exactly, so nothing of its old tail remains.
    EXPECT_EQ(readFile("old.txt"), text.toUtf8());
}

TEST_F(CsvCommands, ExportThatCannotWriteSaysSoAndLeavesNoFile) {
    // The folder does not exist, so the file cannot be created.
    ui.saveAnswers.push_back(dir.filePath("no-such-folder/out.csv"));
    form->nExportCsv->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(QString::fromUtf8("无法写入文件"))) << ui.messages[0].toStdString();
    EXPECT_TRUE(ui.messages[0].contains("out.csv"));
    // No file appears after the failed write.
    EXPECT_FALSE(QFile::exists(dir.filePath("no-such-folder/out.csv")));
}
