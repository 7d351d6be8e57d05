// Undo of a read from the virtual radio, a read that failed half-way, and the write that follows it.
#include "support/FormFixture.h"
#include "support/RadioProcess.h"
#include "support/WindowPicture.h"

#include "codec/ChannelCodec.h"
#include "datafile/DataFileText.h"
#include "datafile/RadioHistory.h"
#include "window/datafile/WindowImage.h"

#include "RadioEngine.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include <memory>

namespace {

class UndoRead : public FormFixture {
protected:
    std::unique_ptr<RadioProcess> radio;

    // A radio of model V holding a few channels, answering at once; `fault` breaks one request.
    void startRadio(const QString &fault = QString()) {
        MemoryImage image = RadioEngine::FactoryImage(2);
        for (int n : {1, 2, 60, 128}) {
            const QString freq = QStringLiteral("150.%1").arg(n * 125, 5, 10, QLatin1Char('0'));
            image.records[n - 1] = EncodeChannelRow(
                {freq, QStringLiteral("CTS:067.0"), freq, QStringLiteral("No"), QStringLiteral("High"),
                 QStringLiteral("Wide"), QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("No")});
        }
        writeFile(QStringLiteral("image.KT128"), FormatDataFile(image).toLatin1());
        QStringList args{QStringLiteral("--image"),
                         dir.filePath(QStringLiteral("image.KT128")),
                         QStringLiteral("--no-pacing"),
                         QStringLiteral("--turnaround"),
                         QStringLiteral("0"),
                         QStringLiteral("--log"),
                         dir.filePath(QStringLiteral("radio.log"))};
        if (!fault.isEmpty()) args << QStringLiteral("--fault") << fault;
        radio = std::make_unique<RadioProcess>(args);
        ASSERT_TRUE(radio->started());
    }
    int requestsSeen() const {
        QStringList lines = QString::fromLatin1(readFile(QStringLiteral("radio.log"))).split(QLatin1Char('\n'));
        lines.removeAll(QString());
        return int(lines.size());
    }

    // A window holding its own work: channels of model U in the scan list, a priority channel,
    // scanning on and a file name.
    TForm1 &startWindowWithWork() {
        TForm1 &f = start();
        f.SetPortName(radio->device());
        for (int n : {3, 4, 5}) {
            const QString freq = QStringLiteral("44%1.00000").arg(n);
            f.StoreRow(n, ChannelRow{freq, QStringLiteral("CTS:67.0"), freq, QStringLiteral("No"),
                                     QStringLiteral("Low"), QStringLiteral("Narrow"), QStringLiteral("Yes"),
                                     QStringLiteral("Yes"), QStringLiteral("No")});
        }
        f.ComboBox7->setCurrentIndex(2);
        f.ComboBox6->setCurrentIndex(2);
        for (QComboBox *c : {f.ComboBox7, f.ComboBox8, f.ComboBox9, f.ComboBox10})
            c->setEnabled(true);
        f.SetCurrentFileName(dir.filePath(QStringLiteral("mine.KT128")));
        f.RecordChange(ChangeLabel{ChangeKind::Edit});
        return f;
    }
};

TEST_F(UndoRead, UndoOfAReadBringsBackWhatTheWindowHeld) {
    startRadio();
    TForm1 &f = startWindowWithWork();
    const WindowPicture before(f);
    ui.confirmAnswers = {true};
    f.nReadClick();
    ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    const WindowPicture read(f);
    ASSERT_EQ(read.model, 2);
    EXPECT_EQ(f.Memo3->text(), TForm1::Hint(f.Memo3)) << "the window holds what the radio holds";
    EXPECT_EQ(f.nUndo->text(), QString::fromUtf8("撤销 读数据"));
    // The read is kept in the radio history as well, byte for byte as the window holds it.
    const QList<HistoryEntry> copies = ListRadioHistory(RadioHistoryFolder());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0].name.direction, HistoryDirection::Read);
    QFile copy(copies[0].path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(ParseDataFile(copy.readAll()).image, MemoryImageOfWindow(f));

    f.nUndoClick();
    EXPECT_EQ(WindowPicture(f), before);
    EXPECT_EQ(f.Memo3->text(), TForm1::Hint(f.Memo3) + f.currentFileName + QStringLiteral(" *"));
    f.nRedoClick();
    EXPECT_EQ(WindowPicture(f), read);
}

TEST_F(UndoRead, AFailedReadSaysUndoHelpsAndWriteWarnsOnceUntilTheImageIsWhole) {
    startRadio(QStringLiteral("bad-checksum@50"));  // channel 49
    TForm1 &f = startWindowWithWork();
    const WindowPicture before(f);
    ui.confirmAnswers = {true};
    f.nReadClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], f.LinkErrorText + QStringLiteral(" -- R5\n") + f.undoTexts.readUndoHint);
    EXPECT_EQ(f.Grid->Cells(1, 1), QStringLiteral("150.00125"));
    EXPECT_EQ(f.Grid->Cells(1, 60), QString()) << "after the failure the rows are empty";
    const WindowPicture partial(f);
    EXPECT_EQ(f.nUndo->text(), QString::fromUtf8("撤销 未完成的读数据"));
    EXPECT_TRUE(ListRadioHistory(RadioHistoryFolder()).isEmpty()) << "only a whole read is kept";

    // Writing the part would clear the rest of the radio: the one question says so.
    const auto writeQuestion = [&] {
        ui.confirmations.clear();
        ui.confirmAnswers = {false};
        f.nWriteClick();
        EXPECT_EQ(ui.confirmations.size(), 1u);
        return ui.confirmations.empty() ? QString() : ui.confirmations[0].question;
    };
    const QString plain = f.toolWrite->text() + QString::fromUtf8(" ？ ");
    EXPECT_EQ(writeQuestion(), f.undoTexts.writeIncomplete + QStringLiteral("\n\n") + plain);
    // Editing part of it leaves it incomplete.
    f.ComboBox4->setCurrentIndex(8);
    EXPECT_TRUE(writeQuestion().startsWith(f.undoTexts.writeIncomplete));
    f.nUndoClick();

    f.nUndoClick();
    EXPECT_EQ(WindowPicture(f), before);
    EXPECT_EQ(writeQuestion(), plain) << "undone, the window is whole again";
    f.nRedoClick();
    EXPECT_EQ(WindowPicture(f), partial);
    EXPECT_TRUE(writeQuestion().startsWith(f.undoTexts.writeIncomplete));
    EXPECT_EQ(requestsSeen(), 50) << "nothing was sent after the refused questions";
}

// A read that fails before it changed anything leaves nothing to undo, and says nothing of undo.
TEST_F(UndoRead, AFailedReadThatChangedNothingIsNoStep) {
    startRadio(QStringLiteral("no-reply@1"));
    TForm1 &f = start();
    f.SetPortName(radio->device());
    ui.confirmAnswers = {true};
    f.nReadClick();
    EXPECT_EQ(ui.messages, std::vector<QString>{f.PortErrorText + QStringLiteral(" -- R1")});
    EXPECT_FALSE(f.nUndo->isEnabled());
}

}  // namespace
