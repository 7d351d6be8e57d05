// The read and write commands and the port dialog of the main window, end to end against the
// virtual radio on a pseudo-terminal.
#include "support/FormFixture.h"

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"
#include "datafile/DataFileText.h"
#include "lang/IniFile.h"
#include "support/FakeSysfs.h"
#include "support/RadioProcess.h"
#include "window/link/Ucomm.h"
#include "window/link/ufrmShow.h"

#include "RadioEngine.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <csignal>
#include <memory>

namespace {

// Letters given to --model, indexed by the model number that ComboBox1 and SampleRow also use.
const char *const kVariants = "UPV";

// A used channel inside the band of model m.
ChannelRow SampleRow(int model, int n) {
    // One base frequency per model. n * 125 is padded to five digits, so for model 0, n = 1 gives
    // "446.00125", n = 77 gives "446.09625" and n = 128 gives "446.16000".
    static const char *const base[3] = {"446.", "365.", "150."};
    const QString freq = QString::fromLatin1(base[model]) + QStringLiteral("%1").arg(n * 125, 5, 10, QLatin1Char('0'));
    // The tone and the last column alternate with n's parity, and power is Low only where n is a
    // multiple of 3.
    return {freq,
            n % 2 ? QStringLiteral("CTS:067.0") : QStringLiteral("DTS-:754"),
            freq,
            QStringLiteral("No"),
            n % 3 ? QStringLiteral("High") : QStringLiteral("Low"),
            QStringLiteral("Wide"),
            QStringLiteral("Yes"),
            QStringLiteral("No"),
            n % 2 ? QStringLiteral("Yes") : QStringLiteral("No")};
}

// Covers the first, second and last channels and two in between.
const QList<int> kSampleChannels{1, 2, 16, 77, 128};

// How the virtual radio's replies reach the tool.
enum class Line {
    Instant,  // whole replies at once, no turn-around: the quick way through the sequences
    Paced,    // byte by byte at 9600 baud after a radio's turn-around, as on a real cable
};

// Watches the window from inside the message-pump pass of every reply wait: while a transfer
// runs, nothing may be open to the user.
class LockWatch {
public:
    // Samples taken while no transfer runs are skipped. Each sample adds one to unlocked for every
    // enabled menu, toolbar or panel, for a hidden progress bar and for a closed port, so a fully
    // locked window adds 0.
    explicit LockWatch(TForm1 &f) {
        // The lambda keeps a reference to the form, so the watch must not outlive it.
        QObject::connect(&timer_, &QTimer::timeout, [this, &f] {
            if (!f.transferRunning()) return;
            ++samples;
            for (QMenu *m : {f.N1, f.N2, f.N3})
                unlocked += m->menuAction()->isEnabled();
            unlocked += f.ToolBar1->isEnabled() + f.Panel2->isEnabled() + f.Panel3->isEnabled() +
                        !f.ProgressBar1->isVisibleTo(&f) + !f.MSComm.PortOpen();
        });
        timer_.start(15);
    }
    int samples = 0;
    int unlocked = 0;  // controls found open, summed over the samples

private:
    // Owned by the watch, so sampling stops when the watch goes out of scope.
    QTimer timer_;
};

// Each test starts its own radio process, with a log of the requests it received and a save file
// that holds its memory once it is stopped.
class RadioLink : public FormFixture {
protected:
    std::unique_ptr<RadioProcess> radio;

    QString path(const QString &name) const { return dir.filePath(name); }

    // A radio of the given variant on a pseudo-terminal; `args` adds the image and faults.
    void startRadio(QStringList args, Line line = Line::Instant) {
        // Instant turns pacing off and sets the turnaround to zero. Paced keeps the radio's
        // default pacing and passes 20 to --turnaround.
        if (line == Line::Instant)
            args << QStringLiteral("--no-pacing") << QStringLiteral("--turnaround") << QStringLiteral("0");
        else
            args << QStringLiteral("--turnaround") << QStringLiteral("20");
        // --save makes the radio write its memory to radio.KT128, which radioMemory parses.
        args << QStringLiteral("--log") << path(QStringLiteral("radio.log")) << QStringLiteral("--save")
             << path(QStringLiteral("radio.KT128"));
        radio = std::make_unique<RadioProcess>(args);
        // Fails the test at once if the radio process or its pseudo-terminal could not be set up.
        ASSERT_TRUE(radio->started());
    }
    // The window, talking to the radio.
    TForm1 &startForm() {
        TForm1 &f = start();
        f.SetPortName(radio->device());
        return f;
    }
    // Each nonempty line is one request the radio received, in order; empty entries from split are
    // dropped.
    QStringList radioLog() const {
        QStringList lines = QString::fromLatin1(readFile(QStringLiteral("radio.log"))).split(QLatin1Char('\n'));
        lines.removeAll(QString());
        return lines;
    }
    // Stops the radio and returns the memory it saved.
    MemoryImage radioMemory() {
        // The radio is stopped before its save file is read, so this call ends the radio and can
        // only be used once per radio.
        radio->stop();
        const DataFileParse parse = ParseDataFile(readFile(QStringLiteral("radio.KT128")));
        EXPECT_TRUE(parse.ok());
        return parse.image;
    }
    // The radio's memory for a read: a few used channels and settings that differ from the defaults.
    MemoryImage sampleImage(int model) {
        // Starts from the model's factory image, overwrites the sample channels, and encodes the
        // same changed panel into every settings block.
        MemoryImage image = RadioEngine::FactoryImage(model);
        for (int n : kSampleChannels) image.records[n - 1] = EncodeChannelRow(SampleRow(model, n));
        SettingsPanel panel = DefaultSettingsPanel();
        panel.checked[2] = true;  // battery save
        panel.index[4] = 7;       // squelch level
        panel.index[3] = 5;       // time-out timer
        for (int m = 1; m <= kSettingsBlockCount; ++m) image.blocks[m - 1] = EncodeSettingsBlockText(m, panel);
        writeFile(QStringLiteral("image.KT128"), FormatDataFile(image).toLatin1());
        return image;
    }
    // Data in every row and settings away from the defaults, so that a test can tell what a
    // transfer cleared, kept or replaced. Returns the window's memory image.
    MemoryImage fillWindow(TForm1 &f) {
        // Fills all kChannelCount rows through the grid, as a user would, with model 0's sample
        // rows.
        for (int n = 1; n <= kChannelCount; ++n) {
            const ChannelRow row = SampleRow(0, n);
            for (int c = 0; c < kRowColumns; ++c)
                f.Grid->SetCells(c + 1, n, row[c]);
        }
        f.CheckBox2->setChecked(true);
        f.ComboBox4->setCurrentIndex(8);
        // A file name is set so that a test can see whether a transfer drops it or keeps it.
        f.SetCurrentFileName(QStringLiteral("old.KT128"));
        MemoryImage image;
        // The returned image comes from the form's own encoders after the edits, so it matches
        // whatever the window actually stored.
        for (int n = 1; n <= kChannelCount; ++n)
            image.records[n - 1] = f.EncodeChannel(n);
        for (int m = 1; m <= kSettingsBlockCount; ++m)
            image.blocks[m - 1] = f.EncodeSettingsBlock(m);
        // Guards the premise that the window's settings differ from the factory ones, so a
        // transfer that skipped or reset the settings blocks would show.
        EXPECT_NE(image.blocks, RadioEngine::FactoryImage(0).blocks);
        return image;
    }
    // The window is back to normal after a transfer, whatever its end.
    void expectIdle(TForm1 &f) {
        for (QMenu *m : {f.N1, f.N2, f.N3})
            EXPECT_TRUE(m->menuAction()->isEnabled());
        EXPECT_FALSE(f.MSComm.PortOpen());
        EXPECT_TRUE(f.Panel2->isEnabled());
        EXPECT_TRUE(f.Panel3->isEnabled());
        EXPECT_TRUE(f.ToolBar1->isEnabled());
        EXPECT_FALSE(f.ProgressBar1->isVisibleTo(&f));
        EXPECT_FALSE(f.transferRunning());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The progress text as Memo6 shows it: finished requests out of 135. A failure at request r
    // leaves it at r - 1.
    static QString progress(int done) { return QStringLiteral("   %1 / 135").arg(done); }
};

// ---------------------------------------------------------------------------------------------
// Full transfers

TEST_F(RadioLink, ReadTakesInTheWholeRadioOfEachVariant) {
    // Each model gets its own radio and form, released at the end of the pass.
    for (int model = 0; model < 3; ++model) {
        SCOPED_TRACE(model);
        const MemoryImage image = sampleImage(model);
        startRadio({QStringLiteral("--image"), path(QStringLiteral("image.KT128"))});
        TForm1 &f = startForm();
        // Cells are addressed column then row, so this puts a frequency into channel 5, which none
        // of the sample channels uses.
        f.Grid->SetCells(1, 5, QStringLiteral("400.00000"));  // stale data the read must clear
        f.SetCurrentFileName(QStringLiteral("old.KT128"));
        ui.confirmAnswers.push_back(true);

        f.nReadClick();

        ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
        // The read must switch the selected model, the remembered model and the band's low edge to
        // the radio's variant.
        EXPECT_EQ(f.ComboBox1->currentIndex(), model);
        EXPECT_EQ(f.RememberedModel(), model);
        const int lows[3] = {400, 350, 136};
        EXPECT_EQ(f.bandLow, lows[model]);
        EXPECT_EQ(f.Memo6->text(), progress(135));
        // A successful read leaves the window with no current file name.
        EXPECT_EQ(f.currentFileName, QString());
        for (int n = 1; n <= kChannelCount; ++n) ASSERT_EQ(f.EncodeChannel(n), image.records[n - 1]) << n;
        for (int m = 1; m <= kSettingsBlockCount; ++m) EXPECT_EQ(f.EncodeSettingsBlock(m), image.blocks[m - 1]) << m;
        EXPECT_EQ(f.Grid->Cells(1, 5), QString());
        // One request per block: the identification, 128 channels and 6 settings blocks.
        EXPECT_EQ(radioLog().size(), 135);
        expectIdle(f);

        // Releasing the form and the radio ends this variant's window and radio process before the
        // next model starts.
        form.reset();
        radio.reset();
        ui.clear();
    }
}

TEST_F(RadioLink, WriteStoresTheToolsDataInEachVariant) {
    for (int model = 0; model < 3; ++model) {
        SCOPED_TRACE(model);
        startRadio({QStringLiteral("--model"), QString(QLatin1Char(kVariants[model]))});
        TForm1 &f = startForm();
        f.ComboBox1->setCurrentIndex(model);
        // The band limits follow the chosen model, and that model's sample rows lie inside its
        // band.
        f.SetBandLimitsFromModel(model);
        for (int n : kSampleChannels) {
            const ChannelRow row = SampleRow(model, n);
            for (int c = 0; c < kRowColumns; ++c) f.Grid->SetCells(c + 1, n, row[c]);
        }
        f.CheckBox2->setChecked(true);
        f.ComboBox4->setCurrentIndex(8);
        std::vector<QString> before;
        // Encodings taken before the write, so that the write can afterwards be shown to have left
        // the window's data unchanged.
        for (int n = 1; n <= kChannelCount; ++n) before.push_back(f.EncodeChannel(n));
        ui.confirmAnswers.push_back(true);

        f.nWriteClick();

        ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
        EXPECT_EQ(f.Memo6->text(), progress(135));
        EXPECT_EQ(f.ProgressBar1->minimum(), 0);
        // The bar runs from 0 to 136 and must end full.
        EXPECT_EQ(f.ProgressBar1->maximum(), 136);
        EXPECT_EQ(f.ProgressBar1->value(), 136);
        expectIdle(f);
        // radioMemory stops the radio, so every check on the radio's side comes after the window
        // checks.
        const MemoryImage saved = radioMemory();
        EXPECT_EQ(saved.ident, RadioEngine::FactoryImage(model).ident) << "block 0 is never written";
        for (int n = 1; n <= kChannelCount; ++n) {
            ASSERT_EQ(saved.records[n - 1], f.EncodeChannel(n)) << n;
            ASSERT_EQ(before[n - 1], f.EncodeChannel(n)) << "the write changed the tool's data";
        }
        for (int m = 1; m <= kSettingsBlockCount; ++m) EXPECT_EQ(saved.blocks[m - 1], f.EncodeSettingsBlock(m)) << m;
        EXPECT_EQ(f.ComboBox1->currentIndex(), model);

        form.reset();
        radio.reset();
        ui.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Contents of any kind

// A radio erased to FF, and one programmed elsewhere with contents this tool would not write.
MemoryImage ErasedImage() {
    // Keeps the factory channels and identification but sets every settings block to sixteen F
    // characters.
    MemoryImage image = RadioEngine::FactoryImage(0);
    image.blocks.fill(QString(16, QLatin1Char('F')));
    return image;
}

MemoryImage OddImage() {
    MemoryImage image = ErasedImage();
    image.records[0] = QStringLiteral("00256144002561449989FFFF29FFFFFF");  // DTS+:999
    image.records[1] = QStringLiteral("0025614400256144700608C009123456");  // DTS-:008, odd flags and tail
    image.records[2] = QStringLiteral("002561A400256144FFFFFFFF29FFFFFF");  // a letter in the frequency
    image.records[3] = QStringLiteral("FF25614400256144700654C729FFFFFF");  // unused, not all FF
    // Replaces all six settings blocks; OddContentsShowWhatTheirBytesSay checks how several of
    // them appear in the window's controls.
    image.blocks = {QStringLiteral("0907123456789ABC"), QStringLiteral("0AFFFFFFFFFFFFFF"),
                    QStringLiteral("1234FFFFFFFFFFFF"), QStringLiteral("0200FF0125250102"),
                    QStringLiteral("FF0F20FFFFFFFFFF"), QStringLiteral("FF563412300505FF")};
    return image;
}

TEST_F(RadioLink, ContentsOfAnyKindAreReadAndWrittenBackUnchanged) {
    // Both images must survive a read followed by a write, byte for byte, in the radio's saved
    // memory.
    const MemoryImage images[] = {ErasedImage(), OddImage()};
    for (const MemoryImage &image : images) {
        // The first settings block's text tells the two passes apart in failure output.
        SCOPED_TRACE(image.blocks[0].toStdString());
        writeFile(QStringLiteral("image.KT128"), FormatDataFile(image).toLatin1());
        startRadio({QStringLiteral("--image"), path(QStringLiteral("image.KT128"))});
        TForm1 &f = startForm();
        ui.confirmAnswers.push_back(true);

        f.nReadClick();

        ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")}) << "the contents are no link failure";
        EXPECT_EQ(f.Memo6->text(), progress(135));
        for (int n = 1; n <= kChannelCount; ++n) ASSERT_EQ(f.EncodeChannel(n), image.records[n - 1]) << n;
        for (int m = 1; m <= kSettingsBlockCount; ++m) EXPECT_EQ(f.EncodeSettingsBlock(m), image.blocks[m - 1]) << m;

        // The write sends back exactly what the read loaded into the window.
        ui.confirmAnswers.push_back(true);
        f.nWriteClick();
        // Two messages by now: the read's OK, then the write's.
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[1], QStringLiteral("OK"));
        const MemoryImage saved = radioMemory();
        EXPECT_EQ(saved, image) << "written back byte for byte";

        form.reset();
        radio.reset();
        ui.clear();
    }
}

TEST_F(RadioLink, OddContentsShowWhatTheirBytesSay) {
    writeFile(QStringLiteral("image.KT128"), FormatDataFile(OddImage()).toLatin1());
    startRadio({QStringLiteral("--image"), path(QStringLiteral("image.KT128"))});
    TForm1 &f = startForm();
    ui.confirmAnswers.push_back(true);
    f.nReadClick();
    ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    EXPECT_EQ(f.Grid->Cells(2, 1), QStringLiteral("DTS+:999"));
    EXPECT_EQ(f.Grid->Cells(4, 2), QStringLiteral("DTS-:008"));
    // A non-digit in the frequency bytes is shown as it stands, not refused.
    EXPECT_EQ(f.Grid->Cells(1, 3), QStringLiteral("A46.12500"));
    // Record 4 counts as unused despite its bytes not being all FF, so its row shows nothing.
    EXPECT_EQ(f.Grid->Cells(1, 4), QString());
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("123456")) << "all six digits, not cut to the field's five";
    // currentIndex -1 means the combo box has no current item for the value read.
    EXPECT_EQ(f.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(f.ComboBox4->currentIndex(), 7);
    EXPECT_EQ(f.ComboBox3->currentIndex(), -1);
    EXPECT_EQ(f.ComboBox7->currentText(), QStringLiteral("2"));
    EXPECT_EQ(f.ComboBox11->currentIndex(), -1);
}

TEST_F(RadioLink, AnErasedRadioReadsFullyAndOneChangeMovesOnlyItsField) {
    writeFile(QStringLiteral("image.KT128"), FormatDataFile(ErasedImage()).toLatin1());
    startRadio({QStringLiteral("--image"), path(QStringLiteral("image.KT128"))});
    TForm1 &f = startForm();
    ui.confirmAnswers.push_back(true);
    f.nReadClick();
    ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    EXPECT_EQ(f.Edit4->text(), QString()) << "an erased time shows as an empty field";

    f.ComboBox4->setCurrentIndex(5);  // squelch level 5
    f.CheckBox4->setChecked(true);    // DTMF on
    // Channel 7 is filled column by column with model 0's sample row.
    for (int c = 0; c < kRowColumns; ++c) f.Grid->SetCells(c + 1, 7, SampleRow(0, 7)[c]);
    ui.confirmAnswers.push_back(true);
    f.nWriteClick();
    ASSERT_EQ(ui.messages.back(), QStringLiteral("OK"));
    // Only the changed fields move: settings blocks 1 and 6 and record 7 differ from the erased
    // image, and every other block and record must stay as it was.
    MemoryImage expected = ErasedImage();
    expected.blocks[0] = QStringLiteral("FF05FFFFFFFFFFFF");
    expected.blocks[5] = QStringLiteral("00FFFFFFFFFFFFFF");
    expected.records[6] = EncodeChannelRow(SampleRow(0, 7));
    EXPECT_EQ(radioMemory(), expected);
}

// ---------------------------------------------------------------------------------------------
// Failures

struct FaultCase {
    const char *fault;      // --fault argument
    const char *code;       // expected suffix code
    int request;            // the request that fails (1 = identification)
    const char *writeNote;  // what a write that fails there says the radio holds (built-in texts)
};

// Requests: 1 identification, 2..129 channels 1..128, 130..135 settings blocks 1..6.
const FaultCase kFaults[] = {
    {"no-reply@1", "1", 1, nullptr},
    {"bad-checksum@1", "2", 1, nullptr},
    {"wrong-address@1", "3", 1, nullptr},
    {"extra-byte@2", "4", 2, "电台从信道 1 起可能仍是原有的数据。再次写入即可完成。"},
    {"bad-checksum@50", "5", 50, "电台中前 48 个信道已是新数据，从信道 49 起可能仍是原有的数据。再次写入即可完成。"},
    {"wrong-address@2", "6", 2, "电台从信道 1 起可能仍是原有的数据。再次写入即可完成。"},
    {"extra-byte@130", "7", 130, "电台中全部 128 个信道已是新数据，设置可能仍是原有的。再次写入即可完成。"},
    {"bad-checksum@131", "8", 131,
     "电台中全部信道及前 1 个设置块已是新数据，从设置块 2 起可能仍是原有的数据。再次写入即可完成。"},
    {"wrong-command@135", "9", 135,
     "电台中全部信道及前 5 个设置块已是新数据，从设置块 6 起可能仍是原有的数据。再次写入即可完成。"},
};

// Write failures carry a "w" before the code, where reads carry "R". A failure at request 1, the
// identification, uses the port text and any later one uses the link text. When the case has a
// note on what the radio holds, it follows on a new line.
QString WriteFailureText(const TForm1 &f, const FaultCase &c) {
    const QString text =
        (c.request == 1 ? f.PortErrorText : f.LinkErrorText) + QStringLiteral(" -- w") + QLatin1String(c.code);
    return c.writeNote ? text + QLatin1Char('\n') + QString::fromUtf8(c.writeNote) : text;
}

TEST_F(RadioLink, EveryReadFailureStopsWithItsCodeAndKeepsWhatArrived) {
    // Each case runs against a fresh radio holding model 2's sample image and a fully filled
    // window, so it is visible what the read cleared, kept or replaced.
    for (const FaultCase &c : kFaults) {
        SCOPED_TRACE(c.fault);
        const MemoryImage image = sampleImage(2);
        startRadio({QStringLiteral("--image"), path(QStringLiteral("image.KT128")), QStringLiteral("--fault"),
                    QString::fromLatin1(c.fault)});
        TForm1 &f = startForm();
        fillWindow(f);
        ui.confirmAnswers.push_back(true);

        f.nReadClick();

        // Request 1 is the identification, whose failures use the port text; all later requests
        // use the link text.
        const QString prefix = c.request == 1 ? f.PortErrorText : f.LinkErrorText;
        // The read emptied the filled window before its first request, so even a failed
        // identification changed it: the message adds that undo brings back what it held before.
        const QString undoHint = QStringLiteral("\n") + f.undoTexts.readUndoHint;
        ASSERT_EQ(ui.messages,
                  std::vector<QString>{prefix + QStringLiteral(" -- R") + QLatin1String(c.code) + undoHint});
        // Progress shows how many requests finished before the failing one.
        EXPECT_EQ(f.Memo6->text(), progress(c.request - 1));
        // A log of exactly c.request lines means the failed request was the last one sent: no
        // retry and nothing after it.
        EXPECT_EQ(radioLog().size(), c.request) << "a failed request is not sent again";
        expectIdle(f);
        // Channels and blocks that arrived before the failure stay; the rest of the window was
        // cleared: empty rows, default settings, no file.
        EXPECT_EQ(f.ComboBox1->currentIndex(), c.request == 1 ? 0 : 2);
        EXPECT_EQ(f.RememberedModel(), c.request == 1 ? 0 : 2);
        EXPECT_EQ(f.currentFileName, QString());
        for (int n = 1; n <= kChannelCount; ++n) {
            // Request n + 1 carries channel n, so channel n arrived only if its request came
            // before the failing one. For example, bad-checksum@50 keeps channels 1 to 48 and
            // empties the rest.
            const bool arrived = n + 1 < c.request;
            ASSERT_EQ(f.EncodeChannel(n), arrived ? image.records[n - 1] : kEmptyRecord) << n;
        }
        const SettingsPanel defaults = DefaultSettingsPanel();
        for (int m = 1; m <= kSettingsBlockCount; ++m) {
            // Block m is request m + 129, so bad-checksum@131 keeps block 1 only, and the other
            // blocks hold the default panel's encoding.
            const bool arrived = m + 129 < c.request;
            EXPECT_EQ(f.EncodeSettingsBlock(m), arrived ? image.blocks[m - 1] : EncodeSettingsBlockText(m, defaults))
                << m;
        }

        form.reset();
        radio.reset();
        ui.clear();
    }
}

TEST_F(RadioLink, EveryWriteFailureStopsWithItsCode) {
    for (const FaultCase &c : kFaults) {
        SCOPED_TRACE(c.fault);
        startRadio({QStringLiteral("--model"), QStringLiteral("U"), QStringLiteral("--fault"),
                    QString::fromLatin1(c.fault)});
        TForm1 &f = startForm();
        // The radio runs model U, which matches the form's default selection, so the
        // identification passes and the write proceeds to the channels.
        const MemoryImage window = fillWindow(f);
        ui.confirmAnswers.push_back(true);

        f.nWriteClick();

        ASSERT_EQ(ui.messages, std::vector<QString>{WriteFailureText(f, c)});
        EXPECT_EQ(f.Memo6->text(), progress(c.request - 1));
        EXPECT_EQ(radioLog().size(), c.request) << "nothing is sent after the failed request";
        expectIdle(f);
        // The window's data stay as they were; the radio holds what the message says.
        for (int n = 1; n <= kChannelCount; ++n)
            ASSERT_EQ(f.EncodeChannel(n), window.records[n - 1]) << n;
        for (int m = 1; m <= kSettingsBlockCount; ++m)
            EXPECT_EQ(f.EncodeSettingsBlock(m), window.blocks[m - 1]) << m;
        // Unlike a failed read, a failed write keeps the file name as well as all the window's
        // data.
        EXPECT_EQ(f.currentFileName, QStringLiteral("old.KT128"));
        const MemoryImage factory = RadioEngine::FactoryImage(0);
        const MemoryImage radioNow = radioMemory();
        // The failing request's own record is checked neither way. Records before it must hold the
        // window's data, and those after it the factory data.
        for (int n = 1; n <= kChannelCount; ++n) {
            const int request = n + 1;
            if (request < c.request) {
                ASSERT_EQ(radioNow.records[n - 1], window.records[n - 1]) << n;
            }
            if (request > c.request) {
                ASSERT_EQ(radioNow.records[n - 1], factory.records[n - 1]) << n;
            }
        }
        for (int m = 1; m <= kSettingsBlockCount; ++m) {
            const int request = m + 129;
            if (request < c.request) {
                EXPECT_EQ(radioNow.blocks[m - 1], window.blocks[m - 1]) << m;
            }
            if (request > c.request) {
                EXPECT_EQ(radioNow.blocks[m - 1], factory.blocks[m - 1]) << m;
            }
        }

        form.reset();
        radio.reset();
        ui.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// On a line paced like a real cable: replies take their time on the line, come after a
// turn-around, and some come late or in two pieces, straddling the end of a wait. Each piece
// is timed to land well inside its wait; the outcomes hold whatever the exact timing.

TEST_F(RadioLink, PacedReadTakesInLateAndSplitRepliesWithTheWindowLockedThroughout) {
    const MemoryImage image = sampleImage(1);
    startRadio({QStringLiteral("--image"), path(QStringLiteral("image.KT128")),
                // channel 4: the whole reply in the third wait
                QStringLiteral("--fault"), QStringLiteral("slow:600@5"),
                // channel 39: half in the first wait, the rest in the second
                QStringLiteral("--fault"), QStringLiteral("slow:150@40"), QStringLiteral("--fault"),
                QStringLiteral("split:200@40"),
                // settings block 2: half in the fourth wait, the rest in the last
                QStringLiteral("--fault"), QStringLiteral("slow:850@131"), QStringLiteral("--fault"),
                QStringLiteral("split:150@131")},
               Line::Paced);
    TForm1 &f = startForm();
    fillWindow(f);
    ui.confirmAnswers.push_back(true);
    // Created just before the read so that sampling covers the transfer; samples taken outside it
    // are ignored.
    LockWatch watch(f);

    f.nReadClick();

    ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    EXPECT_EQ(radioLog().size(), 135) << "no request was sent twice";
    // The model 1 image was read, so the window switched to model 1.
    EXPECT_EQ(f.ComboBox1->currentIndex(), 1);
    for (int n = 1; n <= kChannelCount; ++n)
        ASSERT_EQ(f.EncodeChannel(n), image.records[n - 1]) << n;
    for (int m = 1; m <= kSettingsBlockCount; ++m)
        EXPECT_EQ(f.EncodeSettingsBlock(m), image.blocks[m - 1]) << m;
    // samples > 0 proves the event loop ran during the waits, so unlocked == 0 is a real check and
    // not an empty one.
    EXPECT_GT(watch.samples, 0);
    EXPECT_EQ(watch.unlocked, 0);
    expectIdle(f);
}

TEST_F(RadioLink, PacedWriteStoresEverythingDespiteLateAndSplitReplies) {
    startRadio({QStringLiteral("--model"), QStringLiteral("U"),
                // channel 2: the whole reply in the last wait
                QStringLiteral("--fault"), QStringLiteral("slow:1050@3"),
                // channel 69: half in the second wait, the rest in the third
                QStringLiteral("--fault"), QStringLiteral("slow:400@70"), QStringLiteral("--fault"),
                QStringLiteral("split:200@70"),
                // settings block 1: half in the first wait, the rest in the second
                QStringLiteral("--fault"), QStringLiteral("slow:100@130"), QStringLiteral("--fault"),
                QStringLiteral("split:300@130")},
               Line::Paced);
    TForm1 &f = startForm();
    // The image returned by fillWindow is what the radio must hold once the write ends.
    const MemoryImage window = fillWindow(f);
    ui.confirmAnswers.push_back(true);
    LockWatch watch(f);

    f.nWriteClick();

    ASSERT_EQ(ui.messages, std::vector<QString>{QStringLiteral("OK")});
    EXPECT_EQ(radioLog().size(), 135) << "no request was sent twice";
    EXPECT_GT(watch.samples, 0);
    EXPECT_EQ(watch.unlocked, 0);
    expectIdle(f);
    const MemoryImage saved = radioMemory();
    for (int n = 1; n <= kChannelCount; ++n)
        ASSERT_EQ(saved.records[n - 1], window.records[n - 1]) << n;
    for (int m = 1; m <= kSettingsBlockCount; ++m)
        EXPECT_EQ(saved.blocks[m - 1], window.blocks[m - 1]) << m;
}

// The failures whose code depends on when the bytes arrive. A reply one byte too long is judged
// at its own exchange, as it is when all its bytes are waiting at once, and nothing more is sent.
TEST_F(RadioLink, PacedFailuresThatDependOnTimingKeepTheirCodes) {
    const struct {
        const char *fault;
        bool write;
        const char *code;
        int request;
    } cases[] = {
        {"extra-byte@2", false, "R4", 2},    // the extra byte arrives after the expected 22
        {"extra-byte@2", true, "w4", 2},     //
        {"missing-byte@3", false, "R4", 3},  // 21 bytes kept through all five waits, then dropped
        {"slow:1400@1", false, "R1", 1},     // the whole reply after the last wait
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        SCOPED_TRACE(c.write ? "write" : "read");
        startRadio(
            {QStringLiteral("--model"), QStringLiteral("U"), QStringLiteral("--fault"), QString::fromLatin1(c.fault)},
            Line::Paced);
        TForm1 &f = startForm();
        fillWindow(f);
        ui.confirmAnswers.push_back(true);

        c.write ? f.nWriteClick() : f.nReadClick();

        ASSERT_EQ(ui.messages.size(), 1u);
        const QString prefix = c.request == 1 ? f.PortErrorText : f.LinkErrorText;
        // Write messages continue with a note after the newline, so only their start is compared;
        // read messages are compared in full, ending with the undo hint.
        EXPECT_TRUE(ui.messages[0].startsWith(prefix + QStringLiteral(" -- ") + QLatin1String(c.code) +
                                              (c.write ? QStringLiteral("\n") : QString())))
            << ui.messages[0].toStdString();
        if (!c.write) {
            EXPECT_EQ(ui.messages[0], prefix + QStringLiteral(" -- ") + QLatin1String(c.code) + QLatin1Char('\n') +
                                          f.undoTexts.readUndoHint);
        }
        EXPECT_EQ(radioLog().size(), c.request) << "nothing is sent after the failed request";
        EXPECT_EQ(f.Memo6->text(), progress(c.request - 1));
        expectIdle(f);

        form.reset();
        radio.reset();
        ui.clear();
    }
}

TEST_F(RadioLink, ReadOfAnUnknownModelStopsWithTheModelError) {
    // The unknown-model fault spoils the identification, so only one request is sent and the
    // window keeps model 0 and its band.
    startRadio({QStringLiteral("--model"), QStringLiteral("V"), QStringLiteral("--fault"),
                QStringLiteral("unknown-model@1")});
    TForm1 &f = startForm();
    ui.confirmAnswers.push_back(true);

    f.nReadClick();

    ASSERT_EQ(ui.messages, std::vector<QString>{f.ModelErrorText});
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(f.bandHigh, 470);
    EXPECT_EQ(radioLog().size(), 1);
    expectIdle(f);
}

TEST_F(RadioLink, WriteToARadioOfAnotherVariantWritesNothing) {
    startRadio({QStringLiteral("--model"), QStringLiteral("P")});
    TForm1 &f = startForm();  // KT610U selected
    ui.confirmAnswers.push_back(true);

    f.nWriteClick();

    ASSERT_EQ(ui.messages, std::vector<QString>{f.ModelErrorText});
    // A write asks for the identification first and stops on the model mismatch before sending any
    // channel.
    EXPECT_EQ(radioLog(), QStringList{QStringLiteral("BB0302000040")}) << "only the identification was asked";
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
    expectIdle(f);
}

TEST_F(RadioLink, APortHeldByAnotherProgramIsReportedWithItsReason) {
    startRadio({});
    // A second TMSComm opened on the radio's device holds the port the way another program would.
    TMSComm other;
    other.setDevicePath(radio->device());
    other.setPortOpen(true);
    TForm1 &f = startForm();
    f.Grid->SetCells(1, 3, QStringLiteral("446.00000"));

    // Both commands run through member pointers; each must fail while opening the port and leave
    // the grid untouched.
    for (auto command : {&TForm1::nReadClick, &TForm1::nWriteClick}) {
        ui.clear();
        ui.confirmAnswers.push_back(true);
        (f.*command)();
        // One message of two lines: the port text, then the help text naming the device and the
        // programs holding it.
        ASSERT_EQ(ui.messages.size(), 1u);
        const QStringList lines = ui.messages[0].split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], f.PortErrorText);
        // The programs holding it are named: the other control here, and the radio's own end.
        EXPECT_EQ(lines[1], QString(f.portTexts.help.held)
                                .arg(radio->device(), PortHolders(radio->device()).join(QStringLiteral(", "))));
        EXPECT_TRUE(lines[1].contains(QStringLiteral("xkt610-radio (%1)").arg(radio->pid()))) << lines[1].toStdString();
        EXPECT_EQ(f.Grid->Cells(1, 3), QStringLiteral("446.00000")) << "nothing changes before the port is open";
        expectIdle(f);
    }
    // Neither command reached the radio, so its log stays empty.
    EXPECT_TRUE(radioLog().isEmpty());
}

TEST_F(RadioLink, AMissingCableIsReportedWithWhatToDoInTheInterfacesLanguage) {
    // Both language files are installed so that nLanguClick can switch between them.
    installLanguageFile(QStringLiteral("Multi_ch.ini"));
    installLanguageFile(QStringLiteral("Multi_eng.ini"));
    TForm1 &f = start();
    // No file exists at this path, so the port can never be opened.
    const QString cable = path(QStringLiteral("ttyUSB7"));
    f.SetPortName(cable);
    for (const bool chinese : {true, false}) {
        // Toggles the language only when it differs, so each pass checks one language whatever the
        // start-up language was.
        if (chinese != f.languageChinese()) f.nLanguClick();
        ui.clear();
        ui.confirmAnswers.push_back(true);
        f.nReadClick();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], f.PortErrorText + QLatin1Char('\n') + QString(f.portTexts.help.noDevice).arg(cable) +
                                      QLatin1Char(' ') + f.portTexts.help.vanished);
        // Only the English help text names the Find Radio button.
        EXPECT_EQ(ui.messages[0].contains(QStringLiteral("Find Radio")), !chinese);
    }
}

TEST_F(RadioLink, RefusedConfirmationNeverOpensThePort) {
    startRadio({});
    // With the port held elsewhere, any attempt to open it would show the port error.
    TMSComm other;
    other.setDevicePath(radio->device());
    other.setPortOpen(true);
    TForm1 &f = startForm();
    f.Grid->SetCells(1, 3, QStringLiteral("446.00000"));
    f.SetCurrentFileName(QStringLiteral("keep.KT128"));

    // Both confirmations are refused, so neither command may clear the grid, drop the file name or
    // show progress.
    ui.confirmAnswers = {false, false};
    f.nReadClick();
    f.nWriteClick();

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(f.Grid->Cells(1, 3), QStringLiteral("446.00000"));
    EXPECT_EQ(f.currentFileName, QStringLiteral("keep.KT128"));
    EXPECT_EQ(f.Memo6->text(), QString());
}

TEST_F(RadioLink, ConfirmationTextsFollowTheReadButton) {
    startRadio({});
    TForm1 &f = startForm();
    ui.confirmAnswers = {false, false};
    f.nReadClick();
    // With the read button's caption no longer the Chinese one, the next confirmation uses the
    // English button texts, while its caption and question still come from the write button.
    f.toolRead->setText(QStringLiteral("Read"));  // any caption but the Chinese one
    f.nWriteClick();

    ASSERT_EQ(ui.confirmations.size(), 2u);
    const ConfirmRequest &read = ui.confirmations[0];
    EXPECT_EQ(read.caption, QString::fromUtf8("读取数据"));
    EXPECT_EQ(read.question, QString::fromUtf8("读取数据 ？ "));
    EXPECT_EQ(read.okText, QString::fromUtf8("继续"));
    EXPECT_EQ(read.cancelText, QString::fromUtf8("取消"));
    const ConfirmRequest &write = ui.confirmations[1];
    EXPECT_EQ(write.caption, f.toolWrite->text());
    EXPECT_EQ(write.question, f.toolWrite->text() + QString::fromUtf8(" ？ "));
    EXPECT_EQ(write.okText, QStringLiteral("Yes"));
    EXPECT_EQ(write.cancelText, QStringLiteral("Cancel"));
}

TEST_F(RadioLink, PulledCableEndsTheReadLikeAMissingReplyAndCloseWaitsForIt) {
    // The radio stalls on request 40 (channel 39); the test pulls the cable meanwhile.
    startRadio({QStringLiteral("--model"), QStringLiteral("U"), QStringLiteral("--fault"),
                QStringLiteral("slow:5000@40")});
    TForm1 &f = startForm();
    f.show();
    ui.confirmAnswers.push_back(true);
    bool pulled = false;
    // Starts true so that the check below fails if the watch never got as far as trying to close.
    bool closedDuringTransfer = true;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Waits until request 40, the stalled one, has been logged, then tries to close the window
        // and kills the radio, once only.
        if (pulled || radioLog().size() < 40) return;
        closedDuringTransfer = f.close();
        // Killing the radio process ends its side of the pseudo-terminal while the read is waiting
        // for a reply.
        radio->signal(SIGKILL);
        pulled = true;
    });
    watch.start(5);

    f.nReadClick();

    ASSERT_TRUE(pulled);
    EXPECT_FALSE(closedDuringTransfer) << "closing is refused while the transfer runs";
    // Losing the radio mid-reply is reported with the read's R4 code and the undo hint, and
    // progress stops at 39 finished requests.
    ASSERT_EQ(ui.messages,
              std::vector<QString>{f.LinkErrorText + QStringLiteral(" -- R4\n") + f.undoTexts.readUndoHint});
    EXPECT_EQ(f.Memo6->text(), progress(39));
    expectIdle(f);
    EXPECT_TRUE(f.close()) << "closing works again once the transfer has ended";
}

// ---------------------------------------------------------------------------------------------
// Port dialog

class PortDialog : public FormFixture {
protected:
    QString iniCom() const { return IniFile(dir.filePath(QStringLiteral("system.ini")))
                                 .ReadString(QStringLiteral("sys"), QStringLiteral("com"), QStringLiteral("<none>")); }
};

TEST_F(PortDialog, AcceptedChoiceBecomesThePortEverywhere) {
    // This radio only has to exist so that its device path can be chosen and listed.
    RadioProcess radio({QStringLiteral("--no-pacing")});
    ASSERT_TRUE(radio.started());
    // The other section and the language key are checked at the end to show that saving a port
    // rewrites only com.
    writeFile(QStringLiteral("system.ini"), "[sys]\r\nlanguage=Multi_ch.ini\r\ncom=COM4\r\n[other]\r\nkeep=1\r\n");
    TForm1 &f = start();
    const struct {
        QString choice;
        int commPort;
    } choices[] = {{QStringLiteral("COM12"), 12}, {radio.device(), 12}, {QStringLiteral("COM3"), 3}};
    for (const auto &c : choices) {
        ui.portAnswers.push_back(c.choice);
        f.nCommClick();
        // Each choice must reach the form's port name, the label in Memo2, the comm control and
        // system.ini.
        EXPECT_EQ(f.PortName(), c.choice);
        EXPECT_EQ(f.Memo2->text(), c.choice);
        EXPECT_EQ(f.MSComm.CommPort(), c.commPort);
        EXPECT_EQ(f.MSComm.devicePath(), c.choice.startsWith(QLatin1Char('/')) ? c.choice
                                                                               : QStringLiteral("/dev/ttyS%1").arg(c.commPort - 1));
        EXPECT_EQ(iniCom(), c.choice);
    }
    EXPECT_TRUE(ui.messages.empty());
    const IniFile ini(dir.filePath(QStringLiteral("system.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("other"), QStringLiteral("keep"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("sys"), QStringLiteral("language"), QString()), QStringLiteral("Multi_ch.ini"));

    ASSERT_EQ(ui.portRequests.size(), 3u);
    const PortRequest &first = ui.portRequests[0];
    EXPECT_EQ(first.current, QStringLiteral("COM4"));
    EXPECT_EQ(first.title, f.PortTitleText);
    EXPECT_EQ(first.okText, f.sbtOk->text());
    EXPECT_EQ(first.cancelText, f.sbtCancel->text());
    ASSERT_FALSE(first.ports.isEmpty());
    EXPECT_EQ(first.ports[0], QStringLiteral("COM1"));
    EXPECT_EQ(first.ports.count(QStringLiteral("COM1")), 1);
    EXPECT_TRUE(first.ports.contains(radio.device())) << "a running virtual radio is offered";
}

TEST_F(PortDialog, CancelledOrUnusableChoiceChangesNothing) {
    writeFile(QStringLiteral("system.ini"), "[sys]\r\ncom=COM2\r\n");
    TForm1 &f = start();
    const QByteArray iniBefore = readFile(QStringLiteral("system.ini"));
    // nullopt is a cancel. The empty text, the non-numeric COMx, the bare ttyUSB0 and COM0 are all
    // refused.
    const std::optional<QString> answers[] = {std::nullopt, QString(), QStringLiteral("COMx"),
                                              QStringLiteral("ttyUSB0"), QStringLiteral("COM0")};
    for (const auto &answer : answers) {
        ui.clear();
        ui.portAnswers.push_back(answer);
        f.nCommClick();
        EXPECT_EQ(f.PortName(), QStringLiteral("COM2"));
        EXPECT_EQ(f.Memo2->text(), QStringLiteral("COM2"));
        EXPECT_EQ(f.MSComm.CommPort(), 2);
        EXPECT_EQ(readFile(QStringLiteral("system.ini")), iniBefore);
        // A cancel says nothing; a choice that cannot be used says why.
        EXPECT_EQ(ui.messages.size(), answer ? 1u : 0u);
        // The empty answer gets a message, but there is no name to look for in it.
        if (answer && !answer->isEmpty()) {
            EXPECT_TRUE(ui.messages[0].contains(*answer));
        }
    }
}

TEST_F(PortDialog, UnwritableSettingsFileKeepsTheChoiceForThisRunAndSaysSo) {
    TForm1 &f = start();
    // A folder in the place of system.ini cannot be written over, even by root.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("system.ini"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("system.ini")));
    ui.portAnswers.push_back(QStringLiteral("COM7"));
    f.nCommClick();
    EXPECT_EQ(f.PortName(), QStringLiteral("COM7"));
    EXPECT_EQ(f.MSComm.CommPort(), 7);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("system.ini")));
}

TEST_F(PortDialog, DescribesThePortsFindsTheRadioAndKeepsACableByItsStableName) {
    RadioProcess radio({QStringLiteral("--model"), QStringLiteral("P"), QStringLiteral("--no-pacing")});
    ASSERT_TRUE(radio.started());
    // The fake machine's system replaces the form's port system, so the listed ports and their
    // descriptions come from it; it is built around the running radio's device.
    FakeMachine m(radio.device());
    TForm1 &f = start();
    f.portSystem = m.system;
    const QString cable = m.dev("ttyUSB0");
    // The by-id entry the fake machine provides for ttyUSB0.
    const QString stable = m.system.byIdDir() + QStringLiteral("/usb-FTDI_FT232R_USB_UART_A10K3XYZ-if00-port0");

    ui.portAnswers.push_back(cable);
    f.nCommClick();
    // Choosing the plain cable device stores the stable by-id name instead, in the form, in
    // system.ini and in the comm control.
    EXPECT_EQ(f.PortName(), stable) << "a USB cable is kept by its stable name";
    EXPECT_EQ(iniCom(), stable);
    EXPECT_EQ(f.MSComm.devicePath(), stable);
    ASSERT_EQ(ui.portRequests.size(), 1u);
    const PortRequest request = ui.portRequests[0];
    // Ports come in this order: COM1, the cable, ttyACM0, then the virtual radio, each with its
    // description at the same index.
    EXPECT_EQ(request.ports, (QStringList{"COM1", cable, m.dev("ttyACM0"), m.radio}));
    EXPECT_EQ(request.descriptions,
              (QStringList{"", "FTDI FT232R USB UART (0403:6001)", "(1546:01a7)", f.portTexts.description.virtualRadio}));
    EXPECT_TRUE(request.details.value(1).contains(stable));
    EXPECT_EQ(request.findText, f.portTexts.find);

    // Find Radio: the virtual radio is the one port that answers with a known model.
    ASSERT_TRUE(bool(request.find));
    const PortFindResult found = request.find();
    // Index 3 is the fourth port, the virtual radio; the third, ttyACM0, has no device behind it.
    EXPECT_EQ(found.select, 3);
    EXPECT_EQ(found.summary, QString(f.portTexts.findOne).arg(QStringLiteral("KT610P"), m.radio));
    ASSERT_EQ(found.outcomes.size(), 4);
    EXPECT_EQ(found.outcomes[2], f.portTexts.probe.noDevice);
    EXPECT_EQ(found.outcomes[3], QString(f.portTexts.probe.found).arg(QStringLiteral("KT610P")));

    // The kept stable name is the cable the dialog offers next time.
    ui.portAnswers.push_back(std::nullopt);
    f.nCommClick();
    ASSERT_EQ(ui.portRequests.size(), 2u);
    // The dialog is offered the plain device again, resolved back from the stored stable name.
    EXPECT_EQ(ui.portRequests[1].current, cable);

    // The same start-up takes the stable name back from system.ini.
    ui.clear();
    // A new form started in the same folder reads the stable name back from system.ini without any
    // message.
    TForm1 &again = start();
    EXPECT_EQ(again.PortName(), stable);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(PortDialogWidget, FindRadioShowsEveryOutcomeAndSelectsTheOnlyRadio) {
    // Ports, descriptions and details are parallel lists matched by index; Button3, Find Radio,
    // stays hidden until setFind gives a probe.
    Tcomm dialog({QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")}, nullptr,
                 {QString(), QStringLiteral("FTDI FT232R USB UART (0403:6001)"), QString()},
                 {QStringLiteral("/dev/ttyS0; read/write"), QStringLiteral("stable name X"), QString()});
    EXPECT_FALSE(dialog.Button3->isVisibleTo(&dialog)) << "no Find Radio without a probe";
    // The combo box shows the name with its description, but SelectedPort returns the name alone.
    EXPECT_EQ(dialog.ComboBox1->itemText(1), QStringLiteral("/dev/ttyUSB0  —  FTDI FT232R USB UART (0403:6001)"));
    dialog.SelectPort(QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(dialog.SelectedPort(), QStringLiteral("/dev/ttyUSB0")) << "the name alone is the choice";
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("stable name X"));

    int probes = 0;
    // outcomes[i] belongs to port i, and select 2 picks the third port.
    PortFindResult answer{{QStringLiteral("no answer"), QStringLiteral("held"), QStringLiteral("KT610V found")}, 2,
                          QStringLiteral("KT610V found on /dev/ttyUSB1 and selected.")};
    dialog.setFind(QStringLiteral("Find Radio"), [&] {
        ++probes;
        return answer;
    });
    dialog.show();
    // Find Radio becomes visible once a probe is set.
    ASSERT_TRUE(dialog.Button3->isVisible());
    QTest::mouseClick(dialog.Button3, Qt::LeftButton);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(dialog.SelectedPort(), QStringLiteral("/dev/ttyUSB1"));
    // A port's label shows its details, then its probe outcome after an arrow; ttyUSB1 has no
    // details, so only the outcome shows.
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("→ KT610V found"));
    EXPECT_EQ(dialog.Label3->text(), answer.summary);
    dialog.SelectPort(QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("stable name X\n→ held"));

    answer.select = -1;  // none or several: the user's selection stays
    QTest::mouseClick(dialog.Button3, Qt::LeftButton);
    EXPECT_EQ(dialog.SelectedPort(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_TRUE(dialog.isVisible()) << "Find Radio does not close the dialog";
    // Nothing is cut off: the labels get the height their text needs at their width.
    for (QLabel *label : {dialog.Label2, dialog.Label3})
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->objectName().toStdString();
    dialog.close();
}

TEST(PortDialogWidget, PreselectsTheCurrentPortAndReportsTheChoice) {
    // With no current port given, the first is preselected, and SelectPort matches names without
    // regard to case.
    Tcomm dialog({QStringLiteral("COM1"), QStringLiteral("COM3"), QStringLiteral("COM4")});
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_EQ(dialog.SelectedPort(), QStringLiteral("COM1"));
    dialog.SelectPort(QStringLiteral("com4"));
    EXPECT_EQ(dialog.SelectedPort(), QStringLiteral("COM4"));
    dialog.SelectPort(QStringLiteral("COM9"));
    EXPECT_EQ(dialog.SelectedPort(), QString()) << "a port not listed leaves nothing selected";

    dialog.show();
    dialog.ComboBox1->setFocus();
    // Moving the selection and then pressing Button2 cancels: Accepted stays false and the dialog
    // hides.
    QTest::keyClick(dialog.ComboBox1, Qt::Key_Down);
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // The port list cannot be typed into.
    EXPECT_FALSE(dialog.ComboBox1->isEditable());
}

TEST(ConfirmationWidget, OnlyTheOkButtonConfirms) {
    {
        // Each case uses a fresh dialog so that one click's result cannot carry into the next.
        TfrmShow dialog;
        dialog.show();
        QTest::mouseClick(dialog.sbtOk, Qt::LeftButton);
        EXPECT_TRUE(dialog.Confirmed);
        EXPECT_FALSE(dialog.isVisible());
    }
    {
        TfrmShow dialog;
        dialog.show();
        QTest::mouseClick(dialog.sbtCancel, Qt::LeftButton);
        EXPECT_FALSE(dialog.Confirmed);
    }
    {
        TfrmShow dialog;
        dialog.show();
        dialog.close();  // the close box
        EXPECT_FALSE(dialog.Confirmed);
    }
}

}  // namespace
