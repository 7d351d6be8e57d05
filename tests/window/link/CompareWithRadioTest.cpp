// Tools > Compare with Radio, and the radio history kept by the window's read and write, against
// the virtual radio on a pseudo-terminal.
#include "support/FormFixture.h"

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"
#include "datafile/DataFileText.h"
#include "datafile/RadioHistory.h"
#include "support/ChannelRows.h"
#include "support/RadioProcess.h"
#include "window/datafile/WindowImage.h"

#include "RadioEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolBar>

#include <memory>

namespace {

// Runs the virtual radio as a separate process on a pseudo-terminal and points the form's port at
// it. Tests that loop over cases release both the form and the radio at the end of each pass, so
// every case gets a fresh pair.
class CompareWithRadio : public FormFixture {
protected:
    std::unique_ptr<RadioProcess> radio;

    QString path(const QString &name) const { return dir.filePath(name); }

    // The radio holds a few used channels of the U band; the same image is in image.KT128.
    MemoryImage radioImage() {
        MemoryImage image = RadioEngine::FactoryImage(0);
        // Settings and identification as the window writes them, so a read gives back this image.
        image.ident = IdentBlockText(0);
        for (int m = 1; m <= kSettingsBlockCount; ++m)
            image.blocks[m - 1] = EncodeSettingsBlockText(m, DefaultSettingsPanel());
        // Channels 1, 16 and 40 get the same used row; records are zero-based, hence n - 1.
        for (int n : {1, 16, 40})
            image.records[n - 1] = EncodeChannelRow(
                row("446.12500", "CTS:067.0", "446.12500", "DTS-:754", "High", "Wide", "Yes", "No", "No"));
        // This file is what the radio loads through --image; the returned image lets a test
        // compare against it without parsing the file.
        writeFile(QStringLiteral("image.KT128"), FormatDataFile(image).toLatin1());
        return image;
    }
    void startRadio(QStringList args) {
        // --no-pacing and a zero turnaround make replies arrive at once, and --log records each
        // request the radio receives, one per line.
        args << QStringLiteral("--no-pacing") << QStringLiteral("--turnaround") << QStringLiteral("0")
             << QStringLiteral("--log") << path(QStringLiteral("radio.log"));
        radio = std::make_unique<RadioProcess>(args);
        ASSERT_TRUE(radio->started());
    }
    TForm1 &startForm() {
        TForm1 &f = start();
        // The port name must be set after startRadio, because the device path exists only once the
        // radio process has opened its pseudo-terminal.
        f.SetPortName(radio->device());
        return f;
    }
    // Requests the radio received: only reads ("BB01", "BB03"), never a write.
    QStringList radioLog() const {
        // removeAll drops empty entries, including the one that split leaves after the trailing
        // newline.
        QStringList lines = QString::fromLatin1(readFile(QStringLiteral("radio.log"))).split(QLatin1Char('\n'));
        lines.removeAll(QString());
        return lines;
    }
    // Every transfer end, success or failure, must leave the port closed, the panel and toolbar
    // enabled, the progress bar hidden and no override cursor set.
    void expectIdle(TForm1 &f) {
        EXPECT_FALSE(f.MSComm.PortOpen());
        EXPECT_TRUE(f.Panel2->isEnabled());
        EXPECT_TRUE(f.ToolBar1->isEnabled());
        EXPECT_FALSE(f.ProgressBar1->isVisibleTo(&f));
        EXPECT_FALSE(f.transferRunning());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

TEST_F(CompareWithRadio, SaysSoWhenAlikeAndListsAChangedChannelInWords) {
    radioImage();
    startRadio({QStringLiteral("--image"), path(QStringLiteral("image.KT128"))});
    TForm1 &f = startForm();
    // Queues the answer to the read's confirmation; the compare later is expected to ask nothing
    // at all.
    ui.confirmAnswers.push_back(true);
    f.nReadClick();
    ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    ui.clear();

    // Right after a read the two are the same; no question is asked.
    f.nCompareClick();
    EXPECT_EQ(ui.messages, std::vector<QString>{f.historyTexts.compareSame});
    EXPECT_TRUE(ui.reports.empty());
    EXPECT_TRUE(ui.confirmations.empty());
    expectIdle(f);

    // One channel changed in the window: exactly that channel is listed, and the window stays.
    ui.clear();
    // Only the power column differs from the radio's channel 16, so the report must list that one
    // channel and no other.
    f.StoreRow(16, row("446.12500", "CTS:067.0", "446.12500", "DTS-:754", "Low", "Wide", "Yes", "No", "No"));
    const MemoryImage window = MemoryImageOfWindow(f);
    const QString fileName = f.currentFileName;
    f.nCompareClick();

    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_EQ(ui.reports[0].first, f.historyTexts.compareTitle);
    const QString expected =
        QString::fromUtf8("电台与窗口有 1 处不同：\n\n"
                          "channel 16\n"
                          "  电台: 446.12500 CTS:067.0  446.12500 DTS-:754   High  Wide   Yes  No        No\n"
                          "  窗口: 446.12500 CTS:067.0  446.12500 DTS-:754   Low   Wide   Yes  No        No\n");
    EXPECT_EQ(ui.reports[0].second, expected) << ui.reports[0].second.toStdString();
    // The compare must neither load the radio's contents into the window nor change the current
    // file name.
    EXPECT_EQ(MemoryImageOfWindow(f), window);
    EXPECT_EQ(f.currentFileName, fileName);
    expectIdle(f);
    for (const QString &request : radioLog())
        EXPECT_TRUE(request.startsWith(QLatin1String("BB01")) || request.startsWith(QLatin1String("BB03")))
            << request.toStdString();
    // The log counts the requests of both the earlier read and the compare, and the loop above has
    // already shown that none of them was a write.
    EXPECT_EQ(radioLog().size(), 3 * 135);
}

TEST_F(CompareWithRadio, FailuresUseTheReadsCodesAndLeaveTheWindowAlone) {
    // Each case injects one failure at a numbered request, and the expected text is built from the
    // form's own error strings.
    const struct {
        const char *fault;
        const char *code;  // empty: the model message without a code
        bool portText;     // the identification's failures begin with the port text
    } cases[] = {
        {"no-reply@1", "R1", true},
        {"bad-checksum@50", "R5", false},
        {"wrong-command@135", "R9", false},
        {"unknown-model@1", "", false},
    };
    radioImage();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        startRadio({QStringLiteral("--image"), path(QStringLiteral("image.KT128")), QStringLiteral("--fault"),
                    QString::fromLatin1(c.fault)});
        TForm1 &f = startForm();
        f.StoreRow(3, row("450.00000", "No", "450.00000", "No", "High", "Wide", "No", "No", "No"));
        const MemoryImage window = MemoryImageOfWindow(f);

        f.nCompareClick();

        // For example, no-reply@1 expects PortErrorText + " -- R1", bad-checksum@50 expects
        // LinkErrorText + " -- R5", and the empty code expects ModelErrorText alone.
        const QString text = QString::fromLatin1(c.code).isEmpty()
                                 ? f.ModelErrorText
                                 : (c.portText ? f.PortErrorText : f.LinkErrorText) + QStringLiteral(" -- ") +
                                       QString::fromLatin1(c.code);
        EXPECT_EQ(ui.messages, std::vector<QString>{text});
        EXPECT_TRUE(ui.reports.empty());
        EXPECT_EQ(MemoryImageOfWindow(f), window);
        // A failed compare must leave no history copy behind.
        EXPECT_TRUE(ListRadioHistory(RadioHistoryFolder()).isEmpty());
        expectIdle(f);
        // Releases the form and the radio and clears the recorded interaction so the next case
        // starts from nothing; the image file written once before the loop is reused.
        form.reset();
        radio.reset();
        ui.clear();
    }
}

// A radio programmed elsewhere: erased settings, codes and digits this tool would not write. What
// passed the frame checks is the radio's contents, never a link failure; the window that read it
// holds the same, and the compare's copy keeps every byte.
TEST_F(CompareWithRadio, ARadioProgrammedElsewhereIsTheSameAsTheWindowThatReadIt) {
    MemoryImage odd;
    odd.ident = IdentBlockText(0);
    // Every settings block becomes sixteen F characters and every channel kEmptyRecord, before
    // three records are overwritten.
    odd.blocks.fill(QString(16, QLatin1Char('F')));
    odd.blocks[5] = QStringLiteral("FF563412300505FF");
    odd.records.fill(kEmptyRecord);
    odd.records[0] = QStringLiteral("00256144002561449989FFFF29FFFFFF");
    odd.records[1] = QStringLiteral("002561A400256144FFFF08C009123456");
    odd.records[2] = QStringLiteral("FF25614400256144700654C729FFFFFF");
    writeFile(QStringLiteral("odd.KT128"), FormatDataFile(odd).toLatin1());
    startRadio({QStringLiteral("--image"), path(QStringLiteral("odd.KT128"))});
    TForm1 &f = startForm();
    ui.confirmAnswers.push_back(true);
    f.nReadClick();
    ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    EXPECT_EQ(MemoryImageOfWindow(f), odd);

    ui.clear();
    f.nCompareClick();
    EXPECT_EQ(ui.messages, std::vector<QString>{f.historyTexts.compareSame});
    EXPECT_TRUE(ui.reports.empty());
    const QList<HistoryEntry> history = ListRadioHistory(RadioHistoryFolder());
    // The read and the compare each keep one copy, so there are two entries. history[0] is the
    // newest, the compare's copy, and it must parse back to the exact image.
    ASSERT_EQ(history.size(), 2);
    QFile copy(history[0].path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(ParseDataFile(copy.readAll()).image, odd);
    expectIdle(f);
}

TEST_F(CompareWithRadio, ReadWriteAndCompareKeepCopiesOfTheRadiosImage) {
    const MemoryImage image = radioImage();
    startRadio({QStringLiteral("--image"), path(QStringLiteral("image.KT128"))});
    TForm1 &f = startForm();
    ui.confirmAnswers.push_back(true);
    f.nReadClick();
    f.StoreRow(2, row("440.00000", "No", "440.00000", "No", "High", "Wide", "No", "No", "No"));
    const MemoryImage written = MemoryImageOfWindow(f);
    ui.confirmAnswers.push_back(true);
    f.nWriteClick();
    EXPECT_EQ(ui.messages, (std::vector<QString>{QStringLiteral("OK"), QStringLiteral("OK")}));
    // Clearing row 2 after the write makes the window differ from the radio. The compare's copy
    // must therefore still hold the written image, which shows that it records the radio's
    // contents and not the window's.
    f.StoreRow(2, ChannelRow{});
    f.nCompareClick();

    const QList<HistoryEntry> history = ListRadioHistory(RadioHistoryFolder());
    ASSERT_EQ(history.size(), 3);
    const HistoryDirection directions[] = {HistoryDirection::Read, HistoryDirection::Write, HistoryDirection::Read};
    const MemoryImage images[] = {written, written, image};  // newest first: compare, write, read
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(history[i].name.direction, directions[i]) << i;
        QFile copy(history[i].path);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << i;
        const DataFileParse parse = ParseDataFile(copy.readAll());
        ASSERT_TRUE(parse.ok()) << i;
        EXPECT_EQ(parse.image, images[i]) << i;
    }
    // The three used channels from radioImage plus channel 2 stored before the write give 4.
    EXPECT_EQ(history[0].usedChannels, 4);
}

TEST_F(CompareWithRadio, AHistoryThatCannotBeKeptIsReportedOnceAfterTheTransfer) {
    radioImage();
    // A file where the data folder should be.
    writeFile(QStringLiteral("data-home"), "not a folder");
    startRadio({QStringLiteral("--image"), path(QStringLiteral("image.KT128"))});
    TForm1 &f = startForm();
    // Only the text before the first % placeholder is compared, because the rest is filled in with
    // the path.
    const QString notKept = f.historyTexts.notKept.section(QLatin1Char('%'), 0, 0);
    ASSERT_FALSE(notKept.isEmpty());
    for (bool writing : {false, true}) {
        SCOPED_TRACE(writing);
        ui.clear();
        ui.confirmAnswers.push_back(true);
        writing ? f.nWriteClick() : f.nReadClick();
        // Exactly two messages are expected: the transfer's OK, then one history notice. A second
        // notice would mean the failure was reported more than once.
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0], QStringLiteral("OK"));
        EXPECT_TRUE(ui.messages[1].startsWith(notKept)) << ui.messages[1].toStdString();
        EXPECT_TRUE(ui.messages[1].contains(dir.filePath(QStringLiteral("data-home/xkt610/history/"))))
            << ui.messages[1].toStdString();
        expectIdle(f);
    }
    // One read and one write, of 135 requests each.
    EXPECT_EQ(radioLog().size(), 2 * 135);
}

}  // namespace
