/*
 * Tests the command-line commands by calling RunCli in-process: first on data files only (show,
 * dump, diff, CSV export and import, help, moving, sorting and setting channels), then against a
 * virtual radio started through RadioProcess and reached at its device path (read, write, verify,
 * history, ports, detect), and last on outputs that cannot be saved or that alias an input. Plans
 * are built as ImageContents, encoded into data files in each test's temporary folder, and
 * compared as bytes. The virtual radio starts from such a file and saves its own image when
 * stopped, so a radio test compares the command's output, the source and what the radio ended
 * with. Each test points XDG_DATA_HOME into its own folder, so the radio history lands there.
 */
#include "cli/CliCommands.h"
#include "codec/ChannelCodec.h"
#include "codec/ImageContents.h"
#include "datafile/DataFileText.h"
#include "support/ChannelRows.h"
#include "support/FakePty.h"
#include "support/FullDisk.h"
#include "support/RadioProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CliRun {
    int code;
    QString out;
    QString err;
};

// Unlike the card tests, no program folder is given.
CliRun runCli(const QStringList &args) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = RunCli(args, CliStreams{o, e, false, {}});
    return {code, out, err};
}

// Two small channel plans that differ in one channel and two settings.
ImageContents planA() {
    ImageContents c;
    c.modelIndex = 0;
    c.rows[0] = row("446.12500", "CTS:067.0", "446.12500", "DTS-:754", "High", "Narrow", "Yes", "No", "Yes");
    c.rows[4] = row("462.56250", "DTS+:023", "467.56250", "CTS:254.1", "High", "Wide", "No", "No", "No");
    c.panel.index[4] = 5;
    return c;
}

// Channel 5 loses its transmit side and goes to low power, and two settings change; diff reports
// the settings as Scan cycle time and VOX.
ImageContents planB() {
    ImageContents c = planA();
    c.rows[4] = row("462.56250", "DTS+:023", "", "", "Low", "Wide", "No", "No", "No");
    c.panel.checked[3] = true;
    c.panel.index[9] = 0;
    return c;
}

// A radio programmed elsewhere: erased settings, codes and digits this tool would not write.
MemoryImage oddImage() {
    MemoryImage m;
    m.ident = IdentBlockText(0);
    m.blocks.fill(QString(16, QLatin1Char('F')));
    m.blocks[5] = QStringLiteral("FF563412300505FF");
    // Every record starts empty before the three odd ones are set, so only channels 1 to 3 are
    // used.
    m.records.fill(kEmptyRecord);
    m.records[0] = QStringLiteral("00256144002561449989FFFF29FFFFFF");
    m.records[1] = QStringLiteral("002561A400256144FFFF08C009123456");
    m.records[2] = QStringLiteral("FF25614400256144700654C729FFFFFF");
    return m;
}

class CliFiles : public ::testing::Test {
protected:
    // Every run keeps its radio history in this test's own folder.
    void SetUp() override {
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", oldDataHome_); }
    // The history folder the commands are expected to use under the redirected data home.
    QString historyFolder() const { return dir.filePath(QStringLiteral("data/xkt610/history")); }
    QByteArray oldDataHome_;
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // This overload encodes an ImageContents; the one taking a MemoryImage below writes its bytes
    // as given.
    QString write(const char *name, const ImageContents &c) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FormatDataFile(EncodeImage(c)).toLatin1());
        return path(name);
    }
    // A missing or unreadable file reads as empty, so comparing it with real contents fails.
    QByteArray readAll(const QString &p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString write(const char *name, const MemoryImage &m) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FormatDataFile(m).toLatin1());
        return path(name);
    }
};

// Importing over a base file changes only the records of the CSV's locations, here 10 and 11
// (records 9 and 10), and reports how the wattages were mapped.
TEST_F(CliFiles, ImportCsvKeepsTheBaseFilesOtherBytesAndNamesTheWattages) {
    const QString base = write("odd.KT128", oddImage());
    QFile in(path("in.csv"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // Power is given in watts; the report must say which level each wattage became.
    in.write("Location,Frequency,Power\n10,446.1,5.0W\n11,446.2,1W\n");
    in.close();
    const CliRun r =
        runCli({QStringLiteral("import-csv"), path("in.csv"), path("out.KT128"), QStringLiteral("--base"), base});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(
        r.out.contains(QStringLiteral("Power was given in watts: 5 W is stored as High power, 1 W as Low power.")))
        << r.out.toStdString();
    QFile out(path("out.KT128"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const DataFileParse parse = ParseDataFile(out.readAll());
    ASSERT_TRUE(parse.ok());
    MemoryImage expected = oddImage();
    // The two imported records are copied from the result, so the comparison below checks every
    // other byte of the base.
    expected.records[9] = parse.image.records[9];
    expected.records[10] = parse.image.records[10];
    EXPECT_EQ(parse.image, expected) << "only the imported channels change";
    EXPECT_EQ(parse.image.records[9].mid(24, 2), QStringLiteral("3F"));   // high power
    EXPECT_EQ(parse.image.records[10].mid(24, 2), QStringLiteral("37"));  // low power
    // show must also read the odd base file itself without failing.
    const CliRun shown = runCli({QStringLiteral("show"), base});
    EXPECT_EQ(shown.code, kExitOk) << shown.err.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("999"))) << shown.out.toStdString();
}

// The whole output is compared, so a change of column width or label text fails it; only used
// channels are listed.
TEST_F(CliFiles, ShowDescribesModelChannelsAndSettings) {
    const CliRun r = runCli({QStringLiteral("show"), write("a.KT128", planA())});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const QString expected =
        QStringLiteral("Model: KT610U (400-470 MHz)\n"
                       "\n"
                       "Channels:\n"
                       " Ch  RX MHz    RX tone    TX MHz    TX tone    Power Band   Scan Busy lock Beat shift\n"
                       "  1  446.12500 CTS:067.0  446.12500 DTS-:754   High  Narrow Yes  No        Yes\n"
                       "  5  462.56250 DTS+:023   467.56250 CTS:254.1  High  Wide   No   No        No\n"
                       "\n"
                       "Settings:\n"
                       "  Monitor key: Monitor Momentary\n"
                       "  Time-out timer: 60 s\n"
                       "  Squelch level: 5\n"
                       "  Bandwidth: Optional\n"
                       "  Prompt tone: on\n"
                       "  Battery save: off\n"
                       "  Scan function: Off\n"
                       "  Priority channel: none\n"
                       "  Scan reply channel: First Scan Channal\n"
                       "  Scan cycle time: 2.5 s\n"
                       "  Scan dwell time: 2.5 s\n"
                       "  VOX: off\n"
                       "  VOX gain: 4\n"
                       "  VOX delay: 2.0 s\n"
                       "  DTMF: off\n"
                       "  DTMF code: 12345\n"
                       "  DTMF transmission time: 50 ms\n"
                       "  DTMF pause time: 50 ms\n"
                       "  DTMF lead-in time: 300 ms\n");
    EXPECT_EQ(r.out, expected);
}

TEST_F(CliFiles, DumpPrintsTheHexViewLines) {
    const CliRun r = runCli({QStringLiteral("dump"), write("a.KT128", planA())});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    // 140 lines each ending in a newline split into 141 pieces, the last empty.
    ASSERT_EQ(lines.size(), 141);  // 140 lines and the final line end
    EXPECT_EQ(lines[2], QStringLiteral("0x0000: 00 00 31 35 38 56 52 4A"));
    // The view holds 16 bytes a line: 0x0010 is at index 12 and 0x0050 four lines later at index
    // 16.
    EXPECT_EQ(lines[12], QStringLiteral("0x0010: 00 25 61 44 00 25 61 44 70 06 54 C7 29 FF FF FF"));
    EXPECT_EQ(lines[16], QStringLiteral("0x0050: 50 62 25 46 50 62 75 46 23 80 41 25 3F FF FF FF"));
}

TEST_F(CliFiles, DiffNamesTheChangedChannelAndSettings) {
    const QString a = write("a.KT128", planA());
    const QString b = write("b.KT128", planB());
    // A file compared with itself exits 0 and says so.
    const CliRun same = runCli({QStringLiteral("diff"), a, a});
    EXPECT_EQ(same.code, kExitOk);
    EXPECT_EQ(same.out, QStringLiteral("no differences\n"));

    const CliRun r = runCli({QStringLiteral("diff"), a, b});
    // Differences give exit status 1, apart from the file and usage error codes.
    EXPECT_EQ(r.code, 1);
    // %1 and %2 become the two file paths; empty transmit fields read as "-".
    const QString expected =
        QStringLiteral("channel 5\n"
                       "  %1: 462.56250 DTS+:023   467.56250 CTS:254.1  High  Wide   No   No        No\n"
                       "  %2: 462.56250 DTS+:023   -         -          Low   Wide   No   No        No\n"
                       "setting Scan cycle time\n"
                       "  %1: 2.5 s\n"
                       "  %2: Off\n"
                       "setting VOX\n"
                       "  %1: off\n"
                       "  %2: on\n")
            .arg(a, b);
    EXPECT_EQ(r.out, expected);
}

TEST_F(CliFiles, FileAndUsageErrorsHaveTheirExitStatus) {
    QFile bad(path("bad.KT128"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // A one-line file that does not parse as a data file.
    bad.write("0000333538\r\n");
    bad.close();
    struct Case {
        QStringList args;
        int code;
        const char *errorPart;
    } cases[] = {
        {{QStringLiteral("show"), path("missing.KT128")}, kExitFile, "no such file"},
        {{QStringLiteral("show"), path("bad.KT128")}, kExitFile, "bad.KT128"},
        {{QStringLiteral("show")}, kExitUsage, "expected 1 file argument"},
        {{QStringLiteral("read"), QStringLiteral("--out"), path("x.KT128")}, kExitUsage, "--port is required"},
        {{QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("COMx"), QStringLiteral("--out"),
          path("x.KT128")},
         kExitUsage,
         "not a port name"},
        {{QStringLiteral("frobnicate")}, kExitUsage, "unknown command"},
        {{QStringLiteral("dump"), QStringLiteral("--fast"), path("a.KT128")}, kExitUsage, "unknown option --fast"},
        {{}, kExitUsage, "usage"},
    };
    // Each case must give its exit code and an error naming its part.
    for (const Case &c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.errorPart))) << r.err.toStdString();
    }
    // The refused read must not leave its output behind.
    EXPECT_FALSE(QFile::exists(path("x.KT128")));
}

// Each command's help exits OK and starts with its own usage line.
TEST_F(CliFiles, HelpForTheProgramAndEachCommand) {
    EXPECT_EQ(runCli({QStringLiteral("--help")}).code, kExitOk);
    for (const char *command : {"ports", "detect", "read", "write", "verify", "dump", "show", "diff", "export-csv",
                                "import-csv", "history", "move", "sort", "set"}) {
        const CliRun r = runCli({QString::fromLatin1(command), QStringLiteral("--help")});
        EXPECT_EQ(r.code, kExitOk);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: xkt610-cli ") + QString::fromLatin1(command)))
            << r.out.toStdString();
    }
}

// Exporting gives the exact CSV bytes; importing changes channel 5 and adds channel 12 on top of
// the base.
TEST_F(CliFiles, ExportAndImportCsv) {
    const QString a = write("a.KT128", planA());
    const CliRun exported = runCli({QStringLiteral("export-csv"), a, path("a.csv")});
    ASSERT_EQ(exported.code, kExitOk) << exported.err.toStdString();
    QFile csv(path("a.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(),
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
              "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
              "1,,446.125000,,0.000000,Cross,88.5,67.0,754,RN,023,DTCS->Tone,NFM,5.00,,High,BeatShift,,,,\r\n"
              "5,,462.562500,split,467.562500,Cross,254.1,88.5,023,NN,023,Tone->DTCS,FM,5.00,S,High,,,,,\r\n");

    // Channel 5 changed, channel 12 added in the scan list, the rest of the base file kept.
    QFile in(path("in.csv"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // Duplex off clears the transmit side, shown as "-", and Skip S takes the channel out of the
    // scan list.
    in.write("Location,Frequency,Duplex,Power,Skip\n5,462.5625,off,Low,S\n12,446.1,,High,\n");
    in.close();
    const CliRun imported =
        runCli({QStringLiteral("import-csv"), path("in.csv"), path("out.KT128"), QStringLiteral("--base"), a});
    ASSERT_EQ(imported.code, kExitOk) << imported.err.toStdString();
    const CliRun diff = runCli({QStringLiteral("diff"), a, path("out.KT128")});
    EXPECT_EQ(diff.code, 1);
    const QStringList lines = diff.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With empty pieces dropped, each changed channel gives a header and one line per file: 2
    // channels, 6 lines.
    ASSERT_EQ(lines.size(), 6) << diff.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("channel 5"));
    EXPECT_TRUE(
        lines[2].endsWith(QStringLiteral("462.56250 No         -         -          Low   Wide   No   No        No")))
        << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("channel 12"));

    // A row outside the band refuses the import: nothing is written.
    ASSERT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
    in.write("Location,Frequency\n5,446.1\n6,146.1\n");
    in.close();
    const CliRun refused = runCli({QStringLiteral("import-csv"), path("in.csv"), path("refused.KT128"),
                                   QStringLiteral("--model"), QStringLiteral("U")});
    EXPECT_EQ(refused.code, kExitFile);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("line 3: frequency \"146.1\""))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("refused.KT128")));
    // For the V model it is the other row that lies outside the band.
    EXPECT_EQ(runCli({QStringLiteral("import-csv"), path("in.csv"), path("v.KT128"), QStringLiteral("--model"),
                      QStringLiteral("V")})
                  .code,
              kExitFile);
}

// StoreChannelRow also updates the settings that depend on the channels: the bandwidth policy at
// index 5, the priority list at 7 and the scan function at 6.
TEST(StoreChannelRow, KeepsPriorityListAndBandwidthPolicyInStep) {
    ImageContents c;
    c.panel.index[5] = 0;  // all wide
    StoreChannelRow(c, 5, row("446.1", "No", "446.1", "No", "High", "Wide", "Yes", "No", "No"));
    EXPECT_EQ(c.panel.index[5], 0);
    // A narrow channel next to a wide one moves the policy from all wide to index 2, and the
    // priority list then holds the scan channels after its first entry, here 12 then 5.
    StoreChannelRow(c, 12, row("446.1", "No", "446.1", "No", "High", "Narrow", "Yes", "No", "No"));
    EXPECT_EQ(c.panel.index[5], 2);
    EXPECT_EQ(c.panel.items[7].mid(1), (QStringList{QStringLiteral("12"), QStringLiteral("5")}));
    c.panel.index[7] = 2;  // channel 5 is the priority channel
    c.panel.index[6] = 1;
    // Taking channel 12 out of the scan list keeps "5" selected as priority, following the entry
    // rather than its position.
    StoreChannelRow(c, 12, row("446.1", "No", "446.1", "No", "High", "Wide", "No", "No", "No"));
    EXPECT_EQ(c.panel.selectedText(7), QStringLiteral("5"));
    EXPECT_EQ(c.panel.index[6], 0);       // fewer than two channels left: scan off
    // Clearing the priority channel resets the priority to the first entry and leaves the list
    // with that entry alone.
    StoreChannelRow(c, 5, ChannelRow{});  // cleared
    EXPECT_EQ(c.panel.index[7], 0);
    EXPECT_EQ(c.panel.items[7].size(), 1);
}

// ---- against the virtual radio ----

class CliRadio : public CliFiles {
protected:
    // The radio's own image, saved when it stops.
    QByteArray radioImage(RadioProcess &radio, const QString &saved) {
        radio.stop();
        return readAll(saved);
    }
};

// For each model the read must give, byte for byte, both the radio's saved image and the file it
// started from.
TEST_F(CliRadio, ReadEachVariantGivesTheRadiosImage) {
    const char *variants[] = {"U", "P", "V"};
    for (int model = 0; model < 3; ++model) {
        ImageContents plan = planA();
        plan.modelIndex = model;
        if (model != 0) plan.rows = {};  // the rows above are in the U band only
        const QString source = write("source.KT128", plan);
        const QString saved = path("saved.KT128");
        // The radio starts from the source file and saves its image to saved when stopped.
        RadioProcess radio({QStringLiteral("--image"), source, QStringLiteral("--no-pacing"),
                            QStringLiteral("--turnaround"), QStringLiteral("0"), QStringLiteral("--save"), saved});
        ASSERT_TRUE(radio.started());
        const QString out = path("out.KT128");
        const CliRun r =
            runCli({QStringLiteral("read"), QStringLiteral("--port"), radio.device(), QStringLiteral("--out"), out});
        ASSERT_EQ(r.code, kExitOk) << variants[model] << r.err.toStdString();
        EXPECT_EQ(readAll(out), radioImage(radio, saved)) << variants[model];
        EXPECT_EQ(readAll(out), readAll(source)) << variants[model];
    }
}

// A radio programmed elsewhere is read and then written to a fresh U radio; the second radio must
// end with the original bytes, including those the tool does not model.
TEST_F(CliRadio, ARadioProgrammedElsewhereReadsAndWritesBackUnchanged) {
    const QString source = write("source.KT128", oddImage());
    const QString saved = path("saved.KT128");
    {
        RadioProcess radio({QStringLiteral("--image"), source, QStringLiteral("--no-pacing"),
                            QStringLiteral("--turnaround"), QStringLiteral("0"), QStringLiteral("--save"), saved});
        ASSERT_TRUE(radio.started());
        const CliRun r = runCli({QStringLiteral("read"), QStringLiteral("--port"), radio.device(),
                                 QStringLiteral("--out"), path("out.KT128")});
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
        EXPECT_EQ(readAll(path("out.KT128")), readAll(source));
    }
    RadioProcess radio({QStringLiteral("--model"), QStringLiteral("U"), QStringLiteral("--no-pacing"),
                        QStringLiteral("--turnaround"), QStringLiteral("0"), QStringLiteral("--save"), saved});
    ASSERT_TRUE(radio.started());
    const CliRun w = runCli({QStringLiteral("write"), QStringLiteral("--port"), radio.device(), path("out.KT128")});
    ASSERT_EQ(w.code, kExitOk) << w.err.toStdString();
    EXPECT_EQ(radioImage(radio, saved), readAll(source));
}

// The backup must hold what the radio had before the write, and with --verify the command reports
// a match.
TEST_F(CliRadio, WriteWithBackupAndVerify) {
    const QString before = write("before.KT128", planA());
    const QString plan = write("plan.KT128", planB());
    const QString saved = path("saved.KT128");
    RadioProcess radio({QStringLiteral("--image"), before, QStringLiteral("--no-pacing"),
                        QStringLiteral("--turnaround"), QStringLiteral("0"), QStringLiteral("--save"), saved});
    ASSERT_TRUE(radio.started());
    const CliRun r = runCli({QStringLiteral("write"), QStringLiteral("--port"), radio.device(), plan,
                             QStringLiteral("--backup"), path("old.KT128"), QStringLiteral("--verify")});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("the radio matches"))) << r.out.toStdString();
    EXPECT_EQ(readAll(path("old.KT128")), readAll(before));
    EXPECT_EQ(radioImage(radio, saved), readAll(plan));
}

// A radio whose contents differ from the plan fails verify with the radio exit code and lists the
// differences, channel 5 first.
TEST_F(CliRadio, VerifyReportsAChangedChannel) {
    RadioProcess radio({QStringLiteral("--image"), write("radio.KT128", planA()), QStringLiteral("--no-pacing"),
                        QStringLiteral("--turnaround"), QStringLiteral("0")});
    ASSERT_TRUE(radio.started());
    const CliRun r =
        runCli({QStringLiteral("verify"), QStringLiteral("--port"), radio.device(), write("plan.KT128", planB())});
    EXPECT_EQ(r.code, kExitRadio);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("channel 5\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("setting VOX"))) << r.out.toStdString();
}

// Each case starts a radio with one injected fault; the command must fail with the radio exit
// code, its error must contain the expected text, and no output file may appear.
TEST_F(CliRadio, FailuresNameTheirCodeExitOneAndLeaveNoFile) {
    struct Case {
        const char *fault;
        const char *command;
        const char *expected;
    } cases[] = {
        {"no-reply@1", "read", "-- R"},
        {"bad-checksum@5", "read", "-- R"},
        {"no-reply@135", "read", "-- R"},
        {"unknown-model@1", "read", "model code"},
        {"unknown-model@1", "write", "nothing was written"},
        // A write that stopped half-way says what the radio holds now.
        {"no-reply@3", "write",
         "-- w4\nThe radio now holds the new contents up to channel 1, and from channel 2 on it may still hold "
         "its old contents. Writing again completes it."},
        {"bad-checksum@2", "write", "-- w5\nFrom channel 1 on, the radio may still hold its old contents."},
        {"wrong-address@133", "write",
         "-- w9\nThe radio now holds the new contents up to settings block 3, all channels included, and from "
         "settings block 4 on it may still hold its old settings."},
    };
    const QString plan = write("plan.KT128", planA());
    for (const Case &c : cases) {
        RadioProcess radio({QStringLiteral("--model"), QStringLiteral("U"), QStringLiteral("--no-pacing"),
                            QStringLiteral("--turnaround"), QStringLiteral("0"), QStringLiteral("--fault"),
                            QString::fromLatin1(c.fault)});
        ASSERT_TRUE(radio.started());
        const QString out = path("out.KT128");
        QStringList args{QString::fromLatin1(c.command), QStringLiteral("--port"), radio.device()};
        // A read needs an output file, while a write takes the plan file.
        if (QLatin1String(c.command) == QLatin1String("read"))
            args << QStringLiteral("--out") << out;
        else
            args << plan;
        const CliRun r = runCli(args);
        EXPECT_EQ(r.code, kExitRadio) << c.fault;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.expected))) << c.fault << ": " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.fault;
    }
}

// History is empty before any transfer; after one read and one write it lists both, newest first,
// with model, channel count and the path of the kept copy.
TEST_F(CliRadio, ReadAndWriteKeepCopiesThatHistoryLists) {
    const CliRun none = runCli({QStringLiteral("history")});
    EXPECT_EQ(none.code, kExitOk);
    EXPECT_EQ(none.out, QStringLiteral("no copies in %1\n").arg(historyFolder()));

    RadioProcess radio({QStringLiteral("--image"), write("radio.KT128", planA()), QStringLiteral("--no-pacing"),
                        QStringLiteral("--turnaround"), QStringLiteral("0")});
    ASSERT_TRUE(radio.started());
    const QString out = path("out.KT128");
    ASSERT_EQ(
        runCli({QStringLiteral("read"), QStringLiteral("--port"), radio.device(), QStringLiteral("--out"), out}).code,
        kExitOk);
    ImageContents plan = planB();
    // A third used channel, so the write's copy counts 3 channels against the read's 2 and the two
    // lines cannot be mixed up.
    plan.rows[9] = plan.rows[0];
    const QString planFile = write("plan.KT128", plan);
    const CliRun written = runCli({QStringLiteral("write"), QStringLiteral("--port"), radio.device(), planFile});
    ASSERT_EQ(written.code, kExitOk) << written.err.toStdString();
    EXPECT_FALSE(written.err.contains(QStringLiteral("warning"))) << written.err.toStdString();

    const CliRun r = runCli({QStringLiteral("history")});
    ASSERT_EQ(r.code, kExitOk);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    // Newest first, even when both fell into the same second.
    const QRegularExpression line(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  (read |write)  (KT610.)  +(\\d+) channels +(\\S+)$"));
    const QRegularExpressionMatch w = line.match(lines[0]), rd = line.match(lines[1]);
    ASSERT_TRUE(w.hasMatch()) << lines[0].toStdString();
    ASSERT_TRUE(rd.hasMatch()) << lines[1].toStdString();
    EXPECT_EQ(w.captured(1), QStringLiteral("write"));
    EXPECT_EQ(w.captured(2), QStringLiteral("KT610U"));
    EXPECT_EQ(w.captured(3), QStringLiteral("3"));
    EXPECT_EQ(rd.captured(1), QStringLiteral("read "));
    EXPECT_EQ(rd.captured(3), QStringLiteral("2"));
    // The copies are the images themselves, as data files.
    EXPECT_EQ(readAll(rd.captured(4)), readAll(out));
    EXPECT_EQ(readAll(w.captured(4)), readAll(planFile));
    EXPECT_TRUE(rd.captured(4).startsWith(historyFolder() + QLatin1Char('/')));
}

// A plain file where the data folder should be stops the history from being kept; the transfer
// still succeeds with one warning.
TEST_F(CliRadio, AHistoryThatCannotBeKeptWarnsOnceAndTheTransferStillSucceeds) {
    // A file where the data folder should be.
    QFile blocker(dir.filePath(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString saved = path("saved.KT128");
    RadioProcess radio({QStringLiteral("--image"), write("radio.KT128", planA()), QStringLiteral("--no-pacing"),
                        QStringLiteral("--turnaround"), QStringLiteral("0"), QStringLiteral("--save"), saved});
    ASSERT_TRUE(radio.started());
    const CliRun r = runCli(
        {QStringLiteral("read"), QStringLiteral("--port"), radio.device(), QStringLiteral("--out"), path("out.KT128")});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.err.count(QStringLiteral("warning: no copy was kept in the radio history")), 1) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("out.KT128")));

    // A backup read and a write in one run: still a single warning.
    const QString plan = write("plan.KT128", planB());
    // Backup and write are two radio transfers in one run, yet they give a single warning.
    const CliRun w = runCli({QStringLiteral("write"), QStringLiteral("--port"), radio.device(), plan,
                             QStringLiteral("--backup"), path("old.KT128")});
    EXPECT_EQ(w.code, kExitOk) << w.err.toStdString();
    EXPECT_EQ(w.err.count(QStringLiteral("warning")), 1) << w.err.toStdString();
    EXPECT_EQ(radioImage(radio, saved), readAll(plan));
}

// COM1 is listed first and exactly once, and the radio's link path appears among the ports.
TEST_F(CliRadio, PortsListsWhatThePortDialogOffers) {
    RadioProcess radio({QStringLiteral("--model"), QStringLiteral("U"), QStringLiteral("--no-pacing"),
                        QStringLiteral("--link"), path("radio")});
    ASSERT_TRUE(radio.started());
    const CliRun r = runCli({QStringLiteral("ports")});
    ASSERT_EQ(r.code, kExitOk);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Other tests may start and stop radios meanwhile, so only what this test owns is compared.
    EXPECT_EQ(lines.count(QStringLiteral("COM1")), 1);
    EXPECT_EQ(lines.value(0), QStringLiteral("COM1"));
    EXPECT_TRUE(lines.contains(path("radio"))) << r.out.toStdString();
}

TEST_F(CliRadio, PortsLongDescribesTheSamePortsInTheSameOrder) {
    RadioProcess radio({QStringLiteral("--no-pacing"), QStringLiteral("--link"), path("radio")});
    ASSERT_TRUE(radio.started());
    const CliRun plain = runCli({QStringLiteral("ports")});
    const CliRun described = runCli({QStringLiteral("ports"), QStringLiteral("--long")});
    ASSERT_EQ(described.code, kExitOk);
    QStringList names;
    QString radioLine;
    // Index of the first virtual radio line; it stays -1 when there is none.
    int realPorts = -1;  // the machine's own ports come first, the running virtual radios after them
    for (const QString &line : described.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        names << line.section(QLatin1Char('\t'), 0, 0);
        if (names.last() == path("radio")) radioLine = line;
        if (realPorts < 0 && line.section(QLatin1Char('\t'), 1).startsWith(QLatin1String("virtual radio")))
            realPorts = int(names.size()) - 1;
    }
    // Radios of other tests may come and go between the two runs; the machine's ports may not.
    const QStringList plainNames = plain.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // At least one of the machine's ports must come before the first radio.
    ASSERT_GT(realPorts, 0);
    EXPECT_EQ(names.value(0), QStringLiteral("COM1"));
    // Only the first realPorts names are compared: with COM1 and ttyS0 before a radio, realPorts
    // is 2 and those two names must match the plain listing.
    EXPECT_EQ(names.mid(0, realPorts), plainNames.mid(0, realPorts));
    EXPECT_EQ(radioLine, path("radio") + QStringLiteral("\tvirtual radio; read/write"));
}

// detect probes each device given: a radio gives its model and device on stdout, a silent device
// gives "no answer" on stderr, none found exits with the radio code, and a bare name that is not a
// path is a usage error.
TEST_F(CliRadio, DetectNamesTheModelAndPortAndExitsByWhetherOneWasFound) {
    RadioProcess radio({QStringLiteral("--model"), QStringLiteral("P"), QStringLiteral("--no-pacing")});
    ASSERT_TRUE(radio.started());
    FakePty silent;
    const CliRun found = runCli({QStringLiteral("detect"), silent.device(), radio.device()});
    EXPECT_EQ(found.code, kExitOk);
    EXPECT_EQ(found.out, QStringLiteral("KT610P ") + radio.device() + QLatin1Char('\n'));
    EXPECT_EQ(found.err, silent.device() + QStringLiteral(": no answer\n"));

    const CliRun none = runCli({QStringLiteral("detect"), silent.device()});
    EXPECT_EQ(none.code, kExitRadio);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(runCli({QStringLiteral("detect"), QStringLiteral("ttyUSB0")}).code, kExitUsage);
}

// A device that cannot be opened is a radio failure rather than a file error.
TEST_F(CliRadio, APortThatCannotBeOpenedIsARadioFailure) {
    const CliRun r = runCli({QStringLiteral("read"), QStringLiteral("--port"), path("no-such-device"),
                             QStringLiteral("--out"), path("out.KT128")});
    EXPECT_EQ(r.code, kExitRadio);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot open port"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.KT128")));
}

// ---- outputs: full disks, unusable targets, outputs that are inputs ----

const QByteArray kOld = "the file that was there\r\n";

// True when any logged request starts with either of the two prefixes this test counts as writes.
bool anyWrite(const QStringList &requests) {
    for (const QString &r : requests)
        if (r.startsWith(QLatin1String("BB02")) || r.startsWith(QLatin1String("BB04"))) return true;
    return false;
}

class CliFullDisk : public CliRadio, public ::testing::WithParamInterface<FullDiskWay> {};

// Each of the three commands saves over a file holding kOld on a full disk; each must fail with
// the file code, give the reason and say the file is unchanged.
TEST_P(CliFullDisk, EverySavedFileKeepsTheOldOneSaysWhyAndExitsThree) {
    FullDisk disk(GetParam());
    XKT_REQUIRE_FULL_DISK(disk);
    const QString plan = write("plan.KT128", planA());
    QFile csv(path("in.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Location,Frequency\n1,446.1\n");
    csv.close();
    RadioProcess radio({QStringLiteral("--image"), plan, QStringLiteral("--no-pacing"), QStringLiteral("--turnaround"),
                        QStringLiteral("0")});
    ASSERT_TRUE(radio.started());

    struct Case {
        const char *target;
        QStringList args;
    } cases[] = {
        {"read.KT128", {"read", "--port", radio.device(), "--quiet", "--out", disk.filePath("read.KT128")}},
        {"import.KT128", {"import-csv", path("in.csv"), disk.filePath("import.KT128")}},
        {"export.csv", {"export-csv", plan, disk.filePath("export.csv")}},
    };
    for (const Case &c : cases)
        disk.put(QString::fromLatin1(c.target), kOld);
    ASSERT_TRUE(disk.fill());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.code, kExitFile);
        EXPECT_TRUE(r.err.contains(NoSpaceReason())) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("unchanged"))) << r.err.toStdString();
        EXPECT_EQ(disk.read(QString::fromLatin1(c.target)), kOld);
    }
    // Exactly the three old files remain, so no temporary file is left behind.
    EXPECT_EQ(QDir(disk.dir()).entryList(QDir::Files).size(), 3) << "no temporary file left behind";
}

// A backup that could not be saved whole leaves the radio untouched: its contents exist nowhere else.
TEST_P(CliFullDisk, WriteSendsNothingWhenTheBackupCannotBeSaved) {
    FullDisk disk(GetParam());
    XKT_REQUIRE_FULL_DISK(disk);
    const QString before = write("before.KT128", planA());
    const QString plan = write("plan.KT128", planB());
    const QString saved = path("saved.KT128"), log = path("requests.log");
    RadioProcess radio({QStringLiteral("--image"), before, QStringLiteral("--no-pacing"),
                        QStringLiteral("--turnaround"), QStringLiteral("0"), QStringLiteral("--save"), saved,
                        QStringLiteral("--log"), log});
    ASSERT_TRUE(radio.started());
    disk.put(QStringLiteral("old.KT128"), kOld);
    ASSERT_TRUE(disk.fill());

    const CliRun r =
        runCli({QStringLiteral("write"), QStringLiteral("--port"), radio.device(), plan, QStringLiteral("--backup"),
                disk.filePath(QStringLiteral("old.KT128")), QStringLiteral("--quiet")});
    EXPECT_EQ(r.code, kExitFile);
    EXPECT_TRUE(r.err.contains(NoSpaceReason())) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("nothing was written to the radio"))) << r.err.toStdString();
    EXPECT_EQ(disk.read(QStringLiteral("old.KT128")), kOld);
    const QStringList requests = LoggedRequests(log);
    // A non-empty log shows the backup read did reach the radio.
    EXPECT_FALSE(requests.isEmpty()) << "the backup was read";
    EXPECT_FALSE(anyWrite(requests)) << requests.join('\n').toStdString();
    EXPECT_EQ(radioImage(radio, saved), readAll(before));
}

INSTANTIATE_TEST_SUITE_P(Ways, CliFullDisk, XKT_FULL_DISK_WAYS);

// An output that cannot be made is found before the radio hears a single request.
TEST_F(CliRadio, AnOutputThatCannotBeMadeIsRefusedBeforeAnyWork) {
    const QString plan = write("plan.KT128", planA());
    QFile csv(path("in.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Location,Frequency\n1,446.1\n");
    csv.close();
    const QString missing = path("no/such/dir/x.KT128");
    const QString log = path("requests.log");
    RadioProcess radio({QStringLiteral("--model"), QStringLiteral("U"), QStringLiteral("--no-pacing"),
                        QStringLiteral("--turnaround"), QStringLiteral("0"), QStringLiteral("--log"), log});
    ASSERT_TRUE(radio.started());
    const QStringList cases[] = {
        {"read", "--port", radio.device(), "--out", missing},
        {"write", "--port", radio.device(), plan, "--backup", missing},
        {"export-csv", plan, missing},
        {"import-csv", path("in.csv"), missing},
        {"read", "--port", radio.device(), "--out", dir.path()},  // a folder is no file
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun r = runCli(args);
        EXPECT_EQ(r.code, kExitFile);
        EXPECT_TRUE(r.err.contains(QStringLiteral("cannot be created"))) << r.err.toStdString();
    }
    EXPECT_EQ(LoggedRequests(log), QStringList{}) << "the radio was asked something";
    // No part of the missing folder path is created.
    EXPECT_FALSE(QFileInfo::exists(path("no")));
}

// Writing an output over one of the command's own inputs would destroy the input; however the
// two names are spelled, the command refuses and changes nothing.
TEST_F(CliFiles, AnOutputThatIsAlsoAnInputIsRefused) {
    const QString plan = write("plan.KT128", planA());
    const QString base = write("base.KT128", planB());
    QFile csv(path("in.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Location,Frequency\n1,446.1\n");
    csv.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(plan, path("link.KT128")));
    // POSIX link makes a second name for the base file, so the paths differ while the file is the
    // same.
    ASSERT_EQ(::link(QFile::encodeName(base).constData(), QFile::encodeName(path("hard.KT128")).constData()), 0);
    const QByteArray planBytes = readAll(plan), baseBytes = readAll(base), csvBytes = readAll(path("in.csv"));

    const QStringList cases[] = {
        {"export-csv", plan, plan},
        {"export-csv", plan, path("sub/../plan.KT128")},
        {"export-csv", path("link.KT128"), plan},
        {"import-csv", path("in.csv"), path("in.csv")},
        {"import-csv", path("in.csv"), base, "--base", base},
        {"import-csv", path("in.csv"), path("hard.KT128"), "--base", base},
        {"write", "--port", path("no-such-device"), plan, "--backup", path("./plan.KT128")},
        {"read", "--port", plan, "--out", plan},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun r = runCli(args);
        EXPECT_EQ(r.code, kExitUsage);
        EXPECT_TRUE(r.err.contains(QStringLiteral("is the input"))) << r.err.toStdString();
    }
    EXPECT_EQ(readAll(plan), planBytes);
    EXPECT_EQ(readAll(base), baseBytes);
    EXPECT_EQ(readAll(path("in.csv")), csvBytes);
}

// The command line takes a CSV file by the window's rule: UTF-8 only.
TEST_F(CliFiles, ImportRefusesCsvThatIsNotUtf8) {
    QFile csv(path("latin1.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Location,Frequency,Comment\n1,446.1,caf\xE9\n");
    csv.close();
    const CliRun r = runCli({QStringLiteral("import-csv"), path("latin1.csv"), path("out.KT128")});
    EXPECT_EQ(r.code, kExitFile);
    EXPECT_TRUE(r.err.contains(QStringLiteral("not UTF-8"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.KT128")));
}

// A time-out value that names none of the list's items reads as such, without a unit.
TEST_F(CliFiles, ShowNamesATimeOutOutsideTheListInWords) {
    QStringList lines = FormatDataFile(EncodeImage(planA())).split(QStringLiteral("\r\n"));
    struct Case {
        const char *block2;
        const char *shown;
    } cases[] = {
        {"FFFFFFFFFFFFFFFF", "  Time-out timer: Off\n"},
        {"06FFFFFFFFFFFFFF", "  Time-out timer: 60 s\n"},
        {"25FFFFFFFFFFFFFF", "  Time-out timer: not one of the list's values\n"},
    };
    for (const Case &c : cases) {
        lines[2] = QString::fromLatin1(c.block2);
        QFile f(path("t.KT128"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(QStringLiteral("\r\n")).toLatin1());
        f.close();
        const CliRun r = runCli({QStringLiteral("show"), path("t.KT128")});
        ASSERT_EQ(r.code, kExitOk) << c.block2 << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.shown))) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral(") s"))) << r.out.toStdString();
    }
}

}  // namespace

// ---- arranging the channels of a file ----

namespace {

// Channels 2 (scan), 3 (scan, the priority channel), 4 and 6 (scan), scan function on; channel 4
// carries a tail byte no column shows.
MemoryImage arrangedPlan() {
    ImageContents c;
    const auto ch = [](const char *mhz, const char *scan) {
        return row(mhz, "No", mhz, "No", "High", "Wide", scan, "No", "No");
    };
    StoreChannelRow(c, 2, ch("446.20000", "Yes"));
    StoreChannelRow(c, 3, ch("446.10000", "Yes"));
    StoreChannelRow(c, 4, ch("440.00000", "No"));
    StoreChannelRow(c, 6, ch("441.00000", "Yes"));
    // The priority is set to the entry "3" wherever it falls in the list.
    c.panel.index[7] = int(c.panel.items[7].indexOf(QStringLiteral("3")));
    c.panel.index[6] = 1;
    MemoryImage m = EncodeImage(c);
    // Channel 4 is records[3]; after the first 26 characters its tail is replaced with bytes no
    // column shows.
    m.records[3] = m.records[3].left(26) + QStringLiteral("ABFFFF");
    return m;
}

}  // namespace

// For each case, new channel i+1 must hold old channel from[i], or an empty record for 0, while
// the input file stays unchanged and the first six characters of block 4 match.
TEST_F(CliFiles, MoveSortAndSetWriteANewFileWithThePriorityChannelFollowing) {
    const MemoryImage plan = arrangedPlan();
    const QString in = write("plan.KT128", plan);
    const QByteArray inBytes = readAll(in);
    struct Case {
        QStringList args;
        const char *said;
        QList<int> from;     // the old channel of new channels 1..from.size(), 0 for an empty one
        const char *block4;  // priority channel and scan function
        int changedColumn;   // a column "set" changed on the used channels listed, or -1
        const char *value;
    } cases[] = {
        {{"move", in, path("out.KT128"), "--channels", "3-4", "--up"},
         "moved 2 of 2 channels up",
         {1, 3, 4, 2, 5, 6},
         "020001",
         -1,
         ""},
        {{"move", in, path("out.KT128"), "--channels", "2,3", "--down", "--by", "3"},
         "moved 2 of 2 channels down",
         {1, 4, 5, 6, 2, 3, 7},
         "060001",
         -1,
         ""},
        {{"move", in, path("out.KT128"), "--channels", "1-2", "--up"},
         "moved 0 of 2 channels up",
         {1, 2, 3, 4, 5, 6},
         "030001",
         -1,
         ""},
        {{"sort", in, path("out.KT128")},
         "sorted 4 channels by receive frequency",
         {4, 6, 3, 2, 1, 5, 7},
         "030001",
         -1,
         ""},
        {{"sort", in, path("out.KT128"), "--channels", "1-3,6"},
         "sorted 3 channels by receive frequency",
         {6, 3, 2, 4, 5, 1, 7},
         "020001",
         -1,
         ""},
        {{"set", in, path("out.KT128"), "--channels", "1-4", "--power", "LOW"},
         "changed 3 channels",
         {1, 2, 3, 4, 5, 6},
         "030001",
         4,
         "Low"},
        // Channel 6 alone is left in the scan list: no priority channel, no scan function.
        {{"set", in, path("out.KT128"), "--channels", "2-3", "--scan", "no"},
         "changed 2 channels",
         {1, 2, 3, 4, 5, 6},
         "FFFFFF",
         6,
         "No"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QFile::remove(path("out.KT128"));
        const CliRun r = runCli(c.args);
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QLatin1String(c.said))) << r.out.toStdString();
        EXPECT_EQ(readAll(in), inBytes);
        const DataFileParse out = ParseDataFile(readAll(path("out.KT128")));
        ASSERT_TRUE(out.ok());
        for (int i = 0; i < c.from.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // For set cases, records are compared by their row columns below rather than whole.
            if (c.changedColumn >= 0) continue;
            const QString expected = c.from[i] ? plan.records[c.from[i] - 1] : kEmptyRecord;
            EXPECT_EQ(out.image.records[i], expected);
        }
        if (c.changedColumn >= 0) {
            // The listed channels come from the case's own --channels value.
            const QList<int> listed = c.args.contains("1-4") ? QList<int>{1, 2, 3, 4} : QList<int>{2, 3};
            for (int n = 1; n <= 6; ++n) {
                const ChannelRow was = ChannelRowOfRecord(plan.records[n - 1]);
                ChannelRow expected = was;
                // Empty channels stay empty even when listed.
                if (!was[0].isEmpty() && listed.contains(n)) expected[c.changedColumn] = QLatin1String(c.value);
                EXPECT_EQ(ChannelRowOfRecord(out.image.records[n - 1]), expected) << n;
            }
            // The tail bytes of channel 4 survive the power change.
            EXPECT_TRUE(out.image.records[3].endsWith(QLatin1String("ABFFFF")));  // kept under the change
        }
        EXPECT_EQ(out.image.blocks[3].left(6), QLatin1String(c.block4));
    }
}

// Each bad argument must be refused with its code and message before any output exists, and the
// input must keep its bytes.
TEST_F(CliFiles, ArrangingRefusesBadArgumentsBeforeWritingAnything) {
    const QString in = write("plan.KT128", arrangedPlan());
    const QString out = path("out.KT128");
    struct Case {
        QStringList args;
        int code;
        const char *errorPart;
    } cases[] = {
        {{"move", in, out, "--channels", "3"}, kExitUsage, "one of --up and --down"},
        {{"move", in, out, "--channels", "3", "--up", "--down"}, kExitUsage, "one of --up and --down"},
        {{"move", in, out, "--up"}, kExitUsage, "--channels is required"},
        {{"move", in, out, "--channels", "0-3", "--up"}, kExitUsage, "not a list of channels"},
        {{"move", in, out, "--channels", "5-3", "--up"}, kExitUsage, "not a list of channels"},
        {{"move", in, out, "--channels", "1,129", "--up"}, kExitUsage, "not a list of channels"},
        {{"move", in, out, "--channels", "3", "--up", "--by", "0"}, kExitUsage, "--by must be"},
        {{"sort", in, out, "--channels", "x"}, kExitUsage, "not a list of channels"},
        {{"set", in, out}, kExitUsage, "at least one of --power"},
        {{"set", in, out, "--scan", "maybe"}, kExitUsage, "--scan must be yes or no"},
        {{"set", in, out, "--power", "high", "--bandwidth", "medium"},
         kExitUsage,
         "--bandwidth must be wide or narrow"},
        {{"sort", in, in}, kExitUsage, "is the input"},
        {{"sort", path("missing.KT128"), out}, kExitFile, "no such file"},
        {{"set", in, path("no/such/folder/out.KT128"), "--power", "low"}, kExitFile, "cannot be created"},
    };
    const QByteArray inBytes = readAll(in);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.errorPart))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    EXPECT_EQ(readAll(in), inBytes);
}
