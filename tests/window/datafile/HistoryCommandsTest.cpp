// File > Radio History…: the list of kept copies and opening one into the window.
#include "support/FormFixture.h"

#include "codec/ImageContents.h"
#include "datafile/DataFileText.h"
#include "datafile/RadioHistory.h"
#include "support/ChannelRows.h"
#include "window/datafile/WindowImage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

// Adds `keep` to the form fixture, so each test can lay down kept copies in the history folder
// before `start()` opens the window that lists them.
class RadioHistoryWindow : public FormFixture {
protected:
    // This is the folder whose path the empty-history message names; in this fixture it lies under
    // data-home/xkt610/history in the test's directory.
    QString folder() const { return RadioHistoryFolder(); }
    static QDateTime at(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }
    // A copy of model `model` with `used` channels in its band, kept at `when`.
    MemoryImage keep(int model, int used, HistoryDirection direction, const char *when) {
        // Indexed by the model number, so `keep` takes only models 0 to 2; each frequency lies in
        // that model's band, and model 2's 150.12500 sits in the 136-174 MHz band checked later.
        static const char *const freq[3] = {"446.12500", "365.12500", "150.12500"};
        ImageContents c;
        c.modelIndex = model;
        c.panel.modelIndex = model;
        c.panel.index[4] = 7;  // squelch level
        // Used channels go at every fifth row index, so `used` 3 fills indexes 1, 6 and 11 rather
        // than a packed block.
        for (int n = 0; n < used; ++n)
            c.rows[n * 5 + 1] = row(freq[model], "CTS:067.0", freq[model], "No", "Low", "Narrow", "Yes", "No", "No");
        const MemoryImage image = EncodeImage(c);
        // The time given here, not the clock, fixes the copy's date column and its place in the
        // newest-first listing.
        EXPECT_TRUE(SaveHistoryCopy(image, direction, folder(), at(when)).ok);
        return image;
    }
};

// With no kept copies the command shows one message naming the folder and never opens the list
// dialog.
TEST_F(RadioHistoryWindow, AnEmptyHistorySaysWhereCopiesWillBeKept) {
    TForm1 &f = start();
    f.nHistoryClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], f.historyTexts.empty.arg(folder()));
    EXPECT_TRUE(ui.messages[0].contains(dir.filePath(QStringLiteral("data-home/xkt610/history"))));
    EXPECT_TRUE(ui.historyRequests.empty());
}

TEST_F(RadioHistoryWindow, ListsTheCopiesNewestFirstAndOpensTheChosenOne) {
    const MemoryImage older = keep(2, 3, HistoryDirection::Read, "2026-11-02T09:15:00");
    keep(0, 1, HistoryDirection::Write, "2026-12-17T08:30:12");
    // The name alone gives this entry its row: the date, the model KT610P and "read" come from it,
    // while its used channels show "?" because the contents cannot be parsed.
    QFile broken(QDir(folder()).filePath(QStringLiteral("2026-10-01_120000_KT610P_read.KT128")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("0000\r\n");
    broken.close();

    TForm1 &f = start();
    // A channel the older copy lacks, so opening the copy must visibly clear it.
    f.StoreRow(9, row("446.00000", "No", "446.00000", "No", "High", "Wide", "No", "No", "No"));
    // Gives the window a current file, so the test can show that opening a copy leaves the window
    // without one and that undo brings it back.
    f.SetCurrentFileName(dir.filePath(QStringLiteral("plan.KT128")));
    const MemoryImage before = MemoryImageOfWindow(f);

    // Closing the dialog changes nothing.
    ui.historyAnswers.push_back(std::nullopt);
    f.nHistoryClick();
    ASSERT_EQ(ui.historyRequests.size(), 1u);
    const HistoryRequest &request = ui.historyRequests[0];
    EXPECT_EQ(request.caption, f.historyTexts.title);
    EXPECT_EQ(request.headers, (QStringList{QString::fromUtf8("日期时间"), QString::fromUtf8("读/写"),
                                            QString::fromUtf8("型号"), QString::fromUtf8("已用信道")}));
    // Newest first: 17 December (write, model 0, one channel), then 2 November (read, model 2,
    // three channels), then the unreadable October file.
    const QList<QStringList> rows{
        {QStringLiteral("2026-12-17 08:30:12"), QString::fromUtf8("写入"), QStringLiteral("KT610U"),
         QStringLiteral("1")},
        {QStringLiteral("2026-11-02 09:15:00"), QString::fromUtf8("读取"), QStringLiteral("KT610V"),
         QStringLiteral("3")},
        {QStringLiteral("2026-10-01 12:00:00"), QString::fromUtf8("读取"), QStringLiteral("KT610P"),
         QStringLiteral("?")},
    };
    EXPECT_EQ(request.rows, rows);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(MemoryImageOfWindow(f), before);

    // A copy that cannot be read is refused and the window keeps what it held.
    ui.historyAnswers.push_back(2);
    f.nHistoryClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    // The detail argument is left empty, so only the text up to the error's detail is compared.
    EXPECT_TRUE(ui.messages[0].startsWith(f.historyTexts.openError.arg(broken.fileName(), QString())))
        << ui.messages[0].toStdString();
    EXPECT_EQ(MemoryImageOfWindow(f), before);

    // Opening the older copy: the window holds it exactly, with its model and band, and the copy
    // does not become the current file.
    ui.clear();
    // Row index 1 is the 2 November copy returned as `older`.
    ui.historyAnswers.push_back(1);
    f.nHistoryClick();
    EXPECT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    EXPECT_EQ(MemoryImageOfWindow(f), older);
    // The model selector, the remembered model and the band limits all follow the copy's model 2.
    EXPECT_EQ(f.ComboBox1->currentIndex(), 2);
    EXPECT_EQ(f.RememberedModel(), 2);
    EXPECT_EQ(f.bandLow, 136);
    EXPECT_EQ(f.bandHigh, 174);
    EXPECT_EQ(f.currentFileName, QString());
    EXPECT_EQ(f.Grid->Cells(1, 9), QString());
    EXPECT_EQ(f.ComboBox7->count(), 4);  // the none entry and the three scan channels

    // Opening it was one step: undo brings back what the window held, its file name included.
    EXPECT_EQ(f.nUndo->text(), QString::fromUtf8("撤销 打开电台历史副本"));
    f.nUndoClick();
    EXPECT_EQ(MemoryImageOfWindow(f), before);
    EXPECT_EQ(f.currentFileName, dir.filePath(QStringLiteral("plan.KT128")));
    f.nRedoClick();
    EXPECT_EQ(MemoryImageOfWindow(f), older);
}

// The language file is in place before `start`, so the window loads its English texts at start-up.
TEST_F(RadioHistoryWindow, EnglishTextsInTheDialog) {
    installLanguageFile(QStringLiteral("Multi_eng.ini"));
    writeFile(QStringLiteral("system.ini"), "[sys]\r\nlanguage=Multi_eng.ini\r\n");
    keep(1, 2, HistoryDirection::Read, "2026-12-01T10:00:00");
    TForm1 &f = start();
    ui.historyAnswers.push_back(std::nullopt);
    f.nHistoryClick();
    ASSERT_EQ(ui.historyRequests.size(), 1u);
    EXPECT_EQ(ui.historyRequests[0].caption, QStringLiteral("Radio History"));
    EXPECT_EQ(ui.historyRequests[0].headers, (QStringList{QStringLiteral("Date"), QStringLiteral("Read or write"),
                                                          QStringLiteral("Model"), QStringLiteral("Used channels")}));
    // `value` yields empty lists and strings for missing entries, so a missing row fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(ui.historyRequests[0].rows.value(0).value(1), QStringLiteral("read"));
    EXPECT_EQ(ui.historyRequests[0].openText, QStringLiteral("Open"));
    EXPECT_EQ(f.nHistory->text(), QStringLiteral("Radio &History…"));
    EXPECT_EQ(f.nCompare->text(), QStringLiteral("&Compare with Radio"));
}

}  // namespace
