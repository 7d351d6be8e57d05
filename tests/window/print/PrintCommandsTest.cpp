/*
 * Tests of the window's print and PDF export commands, run through a fixture whose `ui` supplies
 * save and print answers and records messages. SetUp gives every test the same plan: rows 1 and 9
 * filled, ComboBox5 at index 1, and a file name. expectTheWindowsPlan then checks a written PDF
 * for those rows, the file name, the model line and a bandwidth line, and checks that page 1 draws
 * something. The tests cover the menu entries, export in two languages, cancelled dialogs,
 * printing to a file, and a full disk, which is run once for each way FullDisk offers.
 */
#include "support/FormFixture.h"
#include "support/FullDisk.h"
#include "support/PdfPages.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>

namespace {

const ChannelRow kRow1{"446.12500", "CTS:067.0", "446.12500", "DTS-:754", "High", "Narrow", "Yes", "No", "Yes"};
const ChannelRow kRow9{"462.56250", "DTS+:023", "467.56250", "CTS:254.1", "Low", "Wide", "No", "Yes", "No"};

class PrintCommands : public FormFixture {
protected:
    // Each test starts from this window: two rows that differ in every column, ComboBox5 at index
    // 1 (the "all narrow" the bandwidth lines expect), and a file name whose base name the card
    // must print.
    void SetUp() override {
        FormFixture::SetUp();
        start();
        setRow(1, kRow1);
        setRow(9, kRow9);
        form->ComboBox5->setCurrentIndex(1);  // all narrow
        form->SetCurrentFileName(dir.filePath(QStringLiteral("plan.KT128")));
    }
    void setRow(int n, const ChannelRow &row) {
        // Column 0 holds the row number, so element c of the row goes to grid column c + 1.
        for (int c = 0; c < kRowColumns; ++c)
            form->Grid->SetCells(c + 1, n, row[c]);
    }
    // The words every card of this window must show, whatever its language.
    void expectTheWindowsPlan(const QString &file, const QString &bandwidthLine) {
        // simplified() folds line breaks and runs of spaces into single spaces, so each expected
        // line matches however the PDF splits its words.
        const QString text = pdf::text(file).simplified();
        for (const QString &line :
             {QStringLiteral("1 446.12500 CTS:067.0 446.12500 DTS-:754 High Narrow Yes No Yes"),
              QStringLiteral("9 462.56250 DTS+:023 467.56250 CTS:254.1 Low Wide No Yes No"),
              QStringLiteral("plan.KT128"), QStringLiteral("KT610U (400-470 MHz)"), bandwidthLine})
            EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
        // Text alone does not prove the page draws, so page 1 must also render and pdf::ink must
        // report more than 0.005 for it.
        const QImage page = pdf::page(file, 1);
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(pdf::ink(page), 0.005);
    }
};

TEST_F(PrintCommands, FileMenuOffersPrintAndExportPdf) {
    const QList<QAction *> items = form->N1->actions();
    EXPECT_TRUE(items.contains(form->nPrint));
    EXPECT_TRUE(items.contains(form->nExportPdf));
    EXPECT_EQ(form->nPrint->text(), QString::fromUtf8("打印… &P"));
    EXPECT_EQ(form->nExportPdf->text(), QString::fromUtf8("导出 PDF… &D"));
    EXPECT_EQ(form->nPrint->shortcut(), QKeySequence(QKeySequence::Print));
}

TEST_F(PrintCommands, ExportPdfWritesTheWindowsCardInItsLanguage) {
    // The answer has no suffix, yet card.pdf is expected below, so the export adds .pdf itself.
    ui.saveAnswers.push_back(dir.filePath(QStringLiteral("card")));  // the suffix is added
    form->nExportPdf->trigger();
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    const QString file = dir.filePath(QStringLiteral("card.pdf"));
    ASSERT_TRUE(QFile::exists(file));
    expectTheWindowsPlan(file, QString::fromUtf8("宽/窄带设定: 全部窄带"));
    EXPECT_TRUE(pdf::text(file).contains(QString::fromUtf8("信道卡")));

    // The English file must be installed in the fixture's folder before nLanguClick switches to
    // it; ui.clear() drops the first export's messages so the second check sees only its own.
    installLanguageFile(QStringLiteral("Multi_eng.ini"));
    form->nLanguClick();
    ui.clear();
    // The same path again, so the second export overwrites the first card.
    ui.saveAnswers.push_back(file);
    form->nExportPdf->trigger();
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    expectTheWindowsPlan(file, QStringLiteral("Bandwidth: All Narrow"));
    EXPECT_TRUE(pdf::text(file).contains(QStringLiteral("Channel Card")));
}

TEST_F(PrintCommands, CancelledDialogsWriteAndSayNothing) {
    // std::nullopt is a cancelled dialog; the print dialog still counts as shown once, but neither
    // command may show a message or leave a .pdf.
    ui.saveAnswers.push_back(std::nullopt);
    form->nExportPdf->trigger();
    ui.printAnswers.push_back(std::nullopt);
    form->nPrint->trigger();
    EXPECT_EQ(ui.printDialogs, 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

TEST_F(PrintCommands, PrintingToAFileWritesTheCardWhole) {
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    ui.printAnswers.push_back(file);
    form->nPrint->trigger();
    EXPECT_EQ(ui.printDialogs, 1);
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    expectTheWindowsPlan(file, QString::fromUtf8("宽/窄带设定: 全部窄带"));
}

// Parameterised by FullDiskWay, so the test below runs once for each way in XKT_FULL_DISK_WAYS.
class PrintCommandsFullDisk : public PrintCommands, public ::testing::WithParamInterface<FullDiskWay> {};

TEST_P(PrintCommandsFullDisk, AFullDiskKeepsTheOldFileAndSaysWhy) {
    FullDisk disk(GetParam());
    XKT_REQUIRE_FULL_DISK(disk);
    // An older file of the same name is in place before the disk fills; both commands must leave
    // its bytes as they were and add no other file, such as a temporary one.
    disk.put(QStringLiteral("card.pdf"), "%PDF-old");
    ASSERT_TRUE(disk.fill());
    const QString file = disk.filePath(QStringLiteral("card.pdf"));
    ui.saveAnswers.push_back(file);
    form->nExportPdf->trigger();
    ui.printAnswers.push_back(file);
    form->nPrint->trigger();
    // Each command gives exactly one message: cardWriteError filled with the path and the no-space
    // reason.
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const QString &m : ui.messages)
        EXPECT_EQ(m, form->cardWriteError.arg(file, NoSpaceReason())) << m.toStdString();
    EXPECT_EQ(disk.read(QStringLiteral("card.pdf")), "%PDF-old");
    EXPECT_EQ(QDir(disk.dir()).entryList(QDir::Files), QStringList{QStringLiteral("card.pdf")});
}

INSTANTIATE_TEST_SUITE_P(Ways, PrintCommandsFullDisk, XKT_FULL_DISK_WAYS);

}  // namespace
