/*
 * Tests the window's data-file commands (Open, Save, Save As) by triggering their actions with a
 * ScriptedInteraction that supplies queued paths and answers and records messages and
 * confirmations. fill() puts rows and settings into the window, and referenceLines gives the exact
 * lines the saved file must hold: an identity line for the model, six settings blocks, then 128
 * channel records. A Snapshot of everything such a file carries lets each test compare the window
 * after open with the state that was saved, and refused or cancelled operations with the state
 * before. Later tests cover other line ends, unusual records, refused files, the question before
 * overwriting, writes cut short by a file-size limit, and full disks.
 */
#include "datafile/DataFileText.h"
#include "support/FormFixture.h"
#include "support/FullDisk.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString kEx1 = QStringLiteral("0025614400256144700654C729FFFFFF");
const QString kEx2 = QStringLiteral("00256013FFFFFFFFFFFFFFFF76FFFFFF");
const QString kEx3 = QStringLiteral("5062254650627546238041253FFFFFFF");
// An unused channel record: 32 'F' characters.
const QString kEmpty = QString(32, QLatin1Char('F'));
// Identity line for models 0, 1 and 2, indexed by the model; it is the first line of a data file.
const char *const kIdent[3] = {"000031353856524A", "000032353856524A", "000034353856524A"};

// What the window holds, as far as a data file can carry it.
struct Snapshot {
    std::vector<QString> cells;
    QStringList blocks;
    QStringList priorityItems;
    QString priority;
    // low and high are the band limits in whole MHz, as the 136 and 174 checks show.
    int model = -1, remembered = -1, low = 0, high = 0;
    QString fileName, memo3;
    bool operator==(const Snapshot &o) const {
        return cells == o.cells && blocks == o.blocks && priorityItems == o.priorityItems && priority == o.priority &&
               model == o.model && remembered == o.remembered && low == o.low && high == o.high &&
               fileName == o.fileName && memo3 == o.memo3;
    }
};

// Reads 128 rows of 9 columns row by row, so cells[1] is row 1 column 2; blocks are the six
// encoded settings blocks.
Snapshot snapshot(const TForm1 &f) {
    Snapshot s;
    for (int r = 1; r <= 128; ++r)
        for (int c = 1; c <= 9; ++c) s.cells.push_back(f.Grid->Cells(c, r));
    for (int n = 1; n <= 6; ++n) s.blocks << f.EncodeSettingsBlock(n);
    for (int i = 0; i < f.ComboBox7->count(); ++i) s.priorityItems << f.ComboBox7->itemText(i);
    s.priority = f.ComboBox7->currentText();
    s.model = f.ComboBox1->currentIndex();
    s.remembered = f.RememberedModel();
    s.low = f.bandLow;
    s.high = f.bandHigh;
    s.fileName = f.currentFileName;
    s.memo3 = f.Memo3->text();
    return s;
}

// Missing entries of cells become empty grid cells through QStringList::value.
void setRow(TForm1 &f, int row, const QStringList &cells) {
    for (int c = 0; c < 9; ++c) f.Grid->SetCells(c + 1, row, cells.value(c));
}

// After each operation the toolbar and both panels must be enabled again, whether it succeeded or
// failed.
bool unlocked(const TForm1 &f) { return f.ToolBar1->isEnabled() && f.Panel2->isEnabled() && f.Panel3->isEnabled(); }

// Every line, the last included, is followed by CRLF.
QByteArray crlf(const QStringList &lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// The file the window of fill() must produce, line by line, from the codec's documented records
// and blocks.
QStringList referenceLines(int model) {
    // 135 lines: 1 identity + 6 blocks + 128 records; with CRLF that is 18 + 6 × 18 + 128 × 34 =
    // 4478 bytes.
    QStringList l{QString::fromLatin1(kIdent[model]), QStringLiteral("0002FFFFFFFFFFFF"),
                  QStringLiteral("06FFFFFFFFFFFFFF"), QStringLiteral("FF00FFFFFFFFFFFF"),
                  QStringLiteral("6400020450FFFFFF"), QStringLiteral("FF0420FFFFFFFFFF"),
                  QStringLiteral("00F7FFFF705001FF")};
    // Rows 1 and 100 hold kEx1, row 2 kEx2, row 128 kEx3; all others are unused.
    for (int n = 1; n <= 128; ++n) l << (n == 1 || n == 100 ? kEx1 : n == 2 ? kEx2 : n == 128 ? kEx3 : kEmpty);
    return l;
}

class FileCommands : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        start();
    }

    // Rows and settings that differ from the defaults in every settings block but 1, 2 and 5.
    void fill(int model) {
        TForm1 &f = *form;
        // The model is set in the combo box, as the remembered model and as band limits, because
        // the snapshot checks all three.
        f.ComboBox1->setCurrentIndex(model);
        f.SetRememberedModel(model);
        f.SetBandLimitsFromModel(model);
        // The tone is written as "CTS:67.0"; after open it reads "CTS:067.0".
        setRow(f, 1, {"446.12500", "CTS:67.0", "446.12500", "DTS-:754", "High", "Narrow", "Yes", "No", "Yes"});
        setRow(f, 2, {"136.02500", "No", "", "", "Low", "Wide", "No", "Yes", "No"});
        setRow(f, 128, {"462.56250", "DTS+:023", "467.56250", "CTS:254.1", "High", "Wide", "No", "No", "No"});
        ASSERT_TRUE(f.DecodeChannel(100, kEx1)); // also enters 100 into the priority list
        // Enabled before selecting so that the scan function can be chosen.
        f.ComboBox6->setEnabled(true);
        f.ComboBox6->setCurrentIndex(2);
        // Selected by text, because the position of "100" depends on the list's content.
        f.ComboBox7->setCurrentIndex(f.ComboBox7->findText(QStringLiteral("100")));
        f.ComboBox8->setCurrentIndex(3);
        f.ComboBox9->setCurrentIndex(f.ComboBox9->count() - 1); // 5.0 s
        f.ComboBox10->setCurrentIndex(0);
        f.CheckBox1->setChecked(true);
        f.CheckBox2->setChecked(true);
        f.CheckBox4->setChecked(true);
        f.Edit1->setText(QStringLiteral("7"));
        f.Edit4->setText(QStringLiteral("700"));
        f.Edit2->setText(QStringLiteral("500"));
        f.Edit3->setText(QStringLiteral("10"));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Queues the path for the save dialog, then triggers Save As.
    void saveAs(const QString &name) {
        ui.saveAnswers.push_back(path(name));
        form->nSaveAs->trigger();
    }
    // Queues the path for the open dialog, then triggers the toolbar's Open.
    void open(const QString &name) {
        ui.openAnswers.push_back(path(name));
        form->toolOpen->trigger();
    }
    // Some other data, so that an open has something to replace.
    void scramble() {
        form->ClearAllData();
        // Model 1 differs from at least two of the three tested models, so an open must restore
        // the model and band from the file.
        form->ComboBox1->setCurrentIndex(1);
        form->SetRememberedModel(1);
        form->SetBandLimitsFromModel(1);
        setRow(*form, 5, {"355.00000", "No", "355.00000", "No", "Low", "Wide", "No", "No", "No"});
        form->CheckBox1->setChecked(false);
    }
};

} // namespace

TEST_F(FileCommands, SaveThenOpenRestoresEveryVariant) {
    for (int model = 0; model < 3; ++model) {
        SCOPED_TRACE(model);
        form->ClearAllData();
        fill(model);
        const Snapshot filled = snapshot(*form);
        const QString name = QStringLiteral("radio%1").arg(model);
        // The name is typed without an extension; the saved file gets ".KT128".
        const QString file = path(name + QStringLiteral(".KT128"));
        ui.clear();

        saveAs(name); // no extension typed: ".KT128" is appended
        EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
        EXPECT_TRUE(ui.confirmations.empty());
        EXPECT_EQ(form->currentFileName, file);
        // Memo3 shows its hint text followed by the full path of the current file.
        EXPECT_EQ(form->Memo3->text(), TForm1::Hint(form->Memo3) + file);
        EXPECT_EQ(readFile(name + QStringLiteral(".KT128")), crlf(referenceLines(model)));

        // Save to the current file writes the same bytes, after the question.
        QFile::remove(file);
        // With a current file Save asks first; the file was removed so the read below proves Save
        // wrote it anew.
        ui.confirmAnswers.push_back(true);
        form->toolSave->trigger();
        EXPECT_EQ(readFile(name + QStringLiteral(".KT128")), crlf(referenceLines(model)));

        // Replaces the window's content so that the open below has to restore everything.
        scramble();
        ui.clear();
        open(name + QStringLiteral(".KT128"));
        EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
        EXPECT_TRUE(unlocked(*form));
        Snapshot expected = filled;
        // cells[1] is row 1 column 2: a tone saved as "67.0" decodes with three digits.
        expected.cells[1] = QStringLiteral("CTS:067.0"); // row 1 column 2: tones decode with three digits
        // Rows 1 and 100 are scan channels after the open, listed in text order after the
        // no-channel item.
        expected.priorityItems = QStringList{form->ComboBox7->itemText(0), QStringLiteral("1"), QStringLiteral("100")};
        expected.fileName = file;
        expected.memo3 = TForm1::Hint(form->Memo3) + file;
        const Snapshot opened = snapshot(*form);
        EXPECT_EQ(opened.cells, expected.cells);
        EXPECT_EQ(opened.blocks, expected.blocks);
        EXPECT_EQ(opened.priorityItems, expected.priorityItems);
        EXPECT_EQ(opened.priority, QStringLiteral("100"));
        EXPECT_EQ(opened.model, model);
        EXPECT_EQ(opened.remembered, model);
        // Band limits are compared as a pair so a failure shows both values.
        EXPECT_EQ(std::make_pair(opened.low, opened.high), std::make_pair(expected.low, expected.high));
        EXPECT_TRUE(opened == expected);
        EXPECT_TRUE(form->CheckBox2->isChecked());
        EXPECT_EQ(form->Edit1->text(), QStringLiteral("7"));
    }
}

TEST_F(FileCommands, FilesWithOtherLineEndsOpen) {
    const QStringList lines = referenceLines(2);
    // LF after every line, including the last.
    writeFile(QStringLiteral("lf.KT128"), (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
    // CR between lines and none after the last.
    writeFile(QStringLiteral("cr.KT128"), lines.join(QLatin1Char('\r')).toLatin1());
    for (const char *name : {"lf.KT128", "cr.KT128"}) {
        SCOPED_TRACE(name);
        scramble();
        ui.clear();
        open(QString::fromLatin1(name));
        EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
        EXPECT_EQ(form->ComboBox1->currentIndex(), 2);
        // Model 2 sets the band to 136–174.
        EXPECT_EQ(form->bandLow, 136);
        EXPECT_EQ(form->bandHigh, 174);
        for (int n = 1; n <= 128; ++n) EXPECT_EQ(form->EncodeChannel(n), lines[n + 6]) << n;
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(form->EncodeSettingsBlock(n), lines[n]) << n;
    }
}

TEST_F(FileCommands, ChannelLineBeginningWithFFLeavesTheRowEmpty) {
    QStringList lines = referenceLines(0);
    lines[7] = QStringLiteral("FF256144") + kEx1.mid(8); // channel 1
    writeFile(QStringLiteral("ff.KT128"), crlf(lines));
    open(QStringLiteral("ff.KT128"));
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    // An FF start marks the record unused, so every cell of row 1 is empty while row 2 still
    // decodes.
    for (int c = 1; c <= 9; ++c) EXPECT_TRUE(form->Grid->Cells(c, 1).isEmpty()) << c;
    EXPECT_EQ(form->Grid->Cells(1, 2), QStringLiteral("136.02500"));
}

TEST_F(FileCommands, AFileOfARadioProgrammedElsewhereOpensAndSavesBackUnchanged) {
    QStringList lines = referenceLines(0);
    // All six settings blocks are set to all-F.
    for (int b = 1; b <= 6; ++b) lines[b] = QString(16, QLatin1Char('F'));  // an erased radio's settings
    lines[6] = QStringLiteral("FF563412300505FF");                          // six-digit DTMF code
    lines[7] = QStringLiteral("00256144002561449989FFFF29FFFFFF");          // DTS+:999
    lines[8] = QStringLiteral("0025614400256144700608C009123456");          // DTS-:008, odd flags and tail
    lines[9] = QStringLiteral("002561A400256144FFFFFFFF29FFFFFF");          // a letter in the frequency
    lines[10] = QStringLiteral("FF25614400256144700654C729FFFFFF");         // unused, not all F
    writeFile(QStringLiteral("odd.KT128"), crlf(lines));
    open(QStringLiteral("odd.KT128"));
    ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    EXPECT_EQ(form->Grid->Cells(2, 1), QStringLiteral("DTS+:999"));
    EXPECT_EQ(form->Grid->Cells(4, 2), QStringLiteral("DTS-:008"));
    // A letter inside the frequency digits is shown as it stands.
    EXPECT_EQ(form->Grid->Cells(1, 3), QStringLiteral("A46.12500"));
    EXPECT_EQ(form->Grid->Cells(1, 4), QString());
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("123456"));

    ui.clear();
    saveAs(QStringLiteral("again"));
    ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    // Saving writes back every line byte for byte, including the unused but not-all-F record and
    // the odd flags.
    EXPECT_EQ(readFile(QStringLiteral("again.KT128")), crlf(lines));
}

TEST_F(FileCommands, RefusedFileLeavesTheWindowAsItWas) {
    QStringList model3 = referenceLines(0);
    model3[0] = QStringLiteral("000033353856524A");
    QStringList shortLine = referenceLines(0), notHex = referenceLines(0);
    shortLine[20] = kEx1.left(30);
    notHex[3] = QStringLiteral("FF00FFFFFFFFFFFG");
    QByteArray binary;
    for (int i = 0; i < 4478; ++i) binary.append(char(i * 131 % 251));
    struct Case {
        const char *name;
        QByteArray bytes; // nothing written for "missing"
        int line;         // named in the message; 0 for none
    } cases[] = {
        {"model3", crlf(model3), 0},        {"short", crlf(referenceLines(0).mid(0, 100)), 101},
        {"shortLine", crlf(shortLine), 21}, {"notHex", crlf(notHex), 4},
        {"empty", QByteArray(), 0},         {"binary", binary, 1},
        {"missing", QByteArray(), 0},
    };
    fill(2);
    saveAs(QStringLiteral("good"));
    // A row added after saving, so the window holds unsaved work that a refused open must keep.
    setRow(*form, 7, {"145.00000", "No", "", "", "Low", "Wide", "No", "No", "No"}); // unsaved work
    const Snapshot before = snapshot(*form);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name) + QStringLiteral(".KT128");
        // Nothing is written for "missing", so opening it fails on a file that does not exist.
        if (QString::fromLatin1(c.name) != QLatin1String("missing")) writeFile(name, c.bytes);
        ui.clear();
        open(name);
        ASSERT_EQ(ui.messages.size(), 1u);
        const QString message = ui.messages[0];
        EXPECT_NE(message, QStringLiteral("OK"));
        if (QString::fromLatin1(c.name) == QLatin1String("model3")) {
            // A wrong identity line gives this exact message, without a line number.
            EXPECT_EQ(message, QStringLiteral("型号信息不正确，退出操作!"));
        }
        if (c.line > 0) {
            EXPECT_TRUE(message.contains(QString::number(c.line))) << message.toStdString();
        }
        EXPECT_TRUE(snapshot(*form) == before);
        EXPECT_TRUE(unlocked(*form));
    }
}

TEST_F(FileCommands, SaveToTheCurrentFileAsksFirst) {
    fill(1);
    saveAs(QStringLiteral("cur.KT128"));
    const QByteArray saved = readFile(QStringLiteral("cur.KT128"));
    setRow(*form, 3, {"360.00000", "No", "", "", "Low", "Wide", "No", "No", "No"});
    ui.clear();

    // The question is refused: no message and the file stays unchanged.
    ui.confirmAnswers.push_back(false);
    form->nSave->trigger();
    ASSERT_EQ(ui.confirmations.size(), 1u);
    const ConfirmRequest &q = ui.confirmations[0];
    EXPECT_EQ(q.caption, form->windowTitle());
    EXPECT_EQ(q.question, QStringLiteral("你确认要将当前数据保存到文件吗?"));
    EXPECT_EQ(q.okText, form->sbtOk->text());
    EXPECT_EQ(q.cancelText, form->sbtCancel->text());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(readFile(QStringLiteral("cur.KT128")), saved);

    ui.confirmAnswers.push_back(true);
    form->nSave->trigger();
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    const QByteArray updated = readFile(QStringLiteral("cur.KT128"));
    // Row 3's new record appears as a complete line between CRLFs.
    EXPECT_TRUE(updated.contains("\r\n00000036FFFFFFFFFFFFFFFF77FFFFFF\r\n"));
    // Records have a fixed length, so changing one row keeps the file size the same.
    EXPECT_EQ(updated.size(), saved.size());
}

TEST_F(FileCommands, SaveWithoutAFileNameAsksForOne) {
    const struct {
        const char *typed;
        const char *written;
    } cases[] = {{"Mixed.kT128", "Mixed.kT128"}, {"notes.txt", "notes.txt.KT128"}};
    for (const auto &c : cases) {
        form->ClearAllData();
        ui.clear();
        ui.saveAnswers.push_back(path(QString::fromLatin1(c.typed)));
        // Without a current file Save asks for a name and asks no question.
        form->toolSave->trigger(); // no question without a current file
        EXPECT_TRUE(ui.confirmations.empty());
        EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
        EXPECT_EQ(form->currentFileName, path(QString::fromLatin1(c.written)));
        // A cleared window still writes all 135 lines: 4478 bytes.
        EXPECT_EQ(readFile(QString::fromLatin1(c.written)).size(), 4478);
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("notes.txt"))));
}

TEST_F(FileCommands, CancelledDialogsChangeNothing) {
    fill(0);
    saveAs(QStringLiteral("kept"));
    const Snapshot before = snapshot(*form);
    ui.clear();
    ui.saveAnswers.push_back(std::nullopt);
    form->nSaveAs->trigger();
    ui.openAnswers.push_back(std::nullopt);
    form->nOpen->trigger();
    EXPECT_TRUE(ui.messages.empty());
    // Both dialogs are cancelled: no message and no change to the window.
    EXPECT_TRUE(snapshot(*form) == before);
    EXPECT_EQ(form->currentFileName, path(QStringLiteral("kept.KT128")));
    // No other data file was created by the cancelled Save As.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.KT128")}), QStringList{QStringLiteral("kept.KT128")});
}

// A save that cannot complete keeps the file that was there.
TEST_F(FileCommands, FailedSaveKeepsTheOldFile) {
    const QByteArray old = "the previous contents\r\n";
    writeFile(QStringLiteral("old.KT128"), old);
    // A folder with a data file's name, for the case in the loop below.
    QDir(dir.path()).mkdir(QStringLiteral("folder.KT128"));

    // The disk fills up during the write: the file-size limit cuts it off after 1000 bytes.
    {
        ui.clear();
        ui.saveAnswers.push_back(path(QStringLiteral("old.KT128")));
        rlimit saved{};
        // The current limit is saved so it can be restored right after the trigger.
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Exceeding RLIMIT_FSIZE sends SIGXFSZ, which terminates by default; ignoring it makes the
        // write fail with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 1000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        form->nSaveAs->trigger();
        // Restored before any ASSERT, which would return early and leave the limit in place for
        // later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0], QStringLiteral("OK"));
        // After the cut-off write the old file is still whole.
        EXPECT_EQ(readFile(QStringLiteral("old.KT128")), old);
        EXPECT_TRUE(unlocked(*form));
    }
    // The folder is gone, or the name is taken by a folder.
    for (const QString &target : {path(QStringLiteral("gone/new.KT128")), path(QStringLiteral("folder.KT128"))}) {
        SCOPED_TRACE(target.toStdString());
        ui.clear();
        ui.saveAnswers.push_back(target);
        form->nSaveAs->trigger();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0], QStringLiteral("OK"));
        EXPECT_TRUE(unlocked(*form));
    }
    // The failed save did not replace or remove the folder.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.KT128"))).isDir());
    EXPECT_EQ(readFile(QStringLiteral("old.KT128")), old);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("KT128")),
              QStringList{QStringLiteral("old.KT128")});
}

// Combines the data-file fixture with a full-disk way as the test parameter.
class FileCommandsFullDisk : public FileCommands, public ::testing::WithParamInterface<FullDiskWay> {};

// Save and Save As on a full disk: the old file stays whole and the message gives the system's reason.
TEST_P(FileCommandsFullDisk, FailedSaveKeepsTheOldFileAndSaysWhy) {
    FullDisk disk(GetParam());
    XKT_REQUIRE_FULL_DISK(disk);
    const QByteArray old = "the previous contents\r\n";
    disk.put(QStringLiteral("old.KT128"), old);
    // The old file is put before the disk fills, so it exists while no space remains.
    ASSERT_TRUE(disk.fill());
    fill(0);

    ui.saveAnswers.push_back(disk.filePath(QStringLiteral("old.KT128")));
    form->nSaveAs->trigger();
    // Queued for the question Save asks before writing to a current file.
    ui.confirmAnswers.push_back(true);
    form->toolSave->trigger();
    // One message for each of the two failed saves, each naming the file and the reason.
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const QString &m : ui.messages) {
        EXPECT_TRUE(m.contains(QStringLiteral("old.KT128")) && m.contains(NoSpaceReason())) << m.toStdString();
    }
    EXPECT_EQ(disk.read(QStringLiteral("old.KT128")), old);
    EXPECT_TRUE(unlocked(*form));
    // Only old.KT128 remains, so neither attempt left a partial or temporary file.
    EXPECT_EQ(QDir(disk.dir()).entryList(QDir::Files), (QStringList{QStringLiteral("old.KT128")}));
}

INSTANTIATE_TEST_SUITE_P(Ways, FileCommandsFullDisk, XKT_FULL_DISK_WAYS);
