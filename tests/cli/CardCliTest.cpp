// xkt610-cli card: the channel card of a data file as PDF. Run in-process under a QApplication
// (the card is painted with fonts), and once as the real program without a display.
#include "cli/CliCommands.h"
#include "codec/ImageContents.h"
#include "datafile/DataFileText.h"
#include "support/ChannelRows.h"
#include "support/FullDisk.h"
#include "support/PdfPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One in-process run: the exit code and the text written to standard output and to standard error.
struct CliRun {
    int code;
    QString out;
    QString err;
};

// `programFolder` holds the language files and system.ini the card reads.
CliRun runCli(const QStringList &args, const QString &programFolder = QStringLiteral(XKT_BIN_DIR)) {
    QString out, err;
    QTextStream o(&out), e(&err);
    // The program folder is where the run looks for system.ini and the language files.
    const int code = RunCli(args, CliStreams{o, e, false, programFolder});
    return {code, out, err};
}

// Model index 2 with two used channels, rows 0 and 63; the card numbers them from 1, so they show
// as channels 1 and 64.
ImageContents plan() {
    ImageContents c;
    c.modelIndex = 2;
    c.panel.modelIndex = 2;
    c.rows[0] = row("145.50000", "CTS:067.0", "145.50000", "DTS-:754", "High", "Narrow", "Yes", "No", "Yes");
    c.rows[63] = row("136.02500", "DTS+:023", "", "", "Low", "Wide", "No", "Yes", "No");
    c.panel.index[5] = 0;  // all wide
    return c;
}

// Each test gets a fresh temporary folder, and every path is resolved inside it.
class CardCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The plan is encoded and written as data file text; the default name is also the file name
    // the card is expected to show.
    QString writePlan(const char *name = "plan.KT128") {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FormatDataFile(EncodeImage(plan())).toLatin1());
        return path(name);
    }
    // A program folder of its own: the shipped language files and, when given, a system.ini.
    QString programFolder(const QByteArray &systemIni, bool languageFiles = true) {
        // The same folder is used on every call; QFile::copy does not overwrite, so a test that
        // calls this more than once removes the folder first.
        const QString folder = path("program");
        QDir().mkpath(folder);
        if (languageFiles)
            for (const char *name : {"Multi_ch.ini", "Multi_eng.ini"})
                QFile::copy(QStringLiteral(XKT_SOURCE_DIR "/lang/") + QLatin1String(name),
                            folder + QLatin1Char('/') + QLatin1String(name));
        // An empty systemIni writes no system.ini at all, which the no-language test relies on to
        // check the default.
        if (!systemIni.isEmpty()) {
            EXPECT_TRUE(pdf::save(folder + QStringLiteral("/system.ini"), systemIni));
        }
        return folder;
    }
};

// Each case names language and paper on the command line and checks the summary, the PDF text and
// the page shape.
TEST_F(CardCli, WritesTheCardInTheChosenLanguageAndPaper) {
    const QString in = writePlan();
    const struct {
        QStringList options;
        QString title, column, page, paper;
    } cases[] = {
        {{"--language", "eng", "--paper", "Letter"}, "Channel Card", "RX Freq", "Page 1 of 1", "Letter"},
        {{"--language", "ch", "--paper", "a4"},
         QString::fromUtf8("信道卡"),
         QString::fromUtf8("接收频率"),
         QString::fromUtf8("第 1 页，共 1 页"),
         "A4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // The same output path for every case; each run overwrites it.
        const QString out = path("card.pdf");
        const CliRun r = runCli(QStringList{"card", in, out} + c.options);
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        // The summary counts the 2 used channels and 1 page, then names the paper.
        EXPECT_TRUE(r.out.contains(QStringLiteral("2 channels, 1 page, ")) && r.out.contains(c.paper))
            << r.out.toStdString();
        // simplified collapses runs of spaces, so the card's columns read as single-spaced words;
        // channel 64's empty transmit columns disappear, which is why its expected row goes
        // straight from the receive tone to the power.
        const QString text = pdf::text(out).simplified();
        for (const QString &word :
             {c.title, c.column, c.page, QStringLiteral("plan.KT128"), QStringLiteral("KT610V (136-174 MHz)"),
              QStringLiteral("1 145.50000 CTS:067.0 145.50000 DTS-:754 High Narrow Yes No Yes"),
              QStringLiteral("64 136.02500 DTS+:023 Low Wide No Yes No")})
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
        const QImage page = pdf::page(out, 1);
        ASSERT_FALSE(page.isNull());
        // A small share of inked pixels is required, so a blank page fails.
        EXPECT_GT(pdf::ink(page), 0.005);
        // Height over width of the rendered page: about 1.414 for A4 (297 by 210 mm) and 1.294 for
        // Letter (11 by 8.5 in), within 0.01.
        EXPECT_NEAR(double(page.height()) / page.width(), c.paper == QLatin1String("A4") ? 1.414 : 1.294, 0.01);
    }
}

// With no --language option the language comes from system.ini in the program folder, and with no
// system.ini it is Chinese.
TEST_F(CardCli, WithoutLanguageOptionTheCardSpeaksTheWindowsLanguage) {
    const QString in = writePlan();
    const struct {
        QByteArray systemIni;
        QString title;
    } cases[] = {
        {"[sys]\r\nlanguage=Multi_eng.ini\r\n", "Channel Card"},
        {"[sys]\r\nlanguage=Multi_ch.ini\r\n", QString::fromUtf8("信道卡")},
        {"", QString::fromUtf8("信道卡")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.systemIni.toStdString());
        // Cleared before each case, so a system.ini from the previous case cannot remain and the
        // language files can be copied in again.
        QDir(path("program")).removeRecursively();
        const CliRun r = runCli({"card", in, path("card.pdf")}, programFolder(c.systemIni));
        ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
        EXPECT_TRUE(pdf::text(path("card.pdf")).contains(c.title));
    }
}

// The run still succeeds when the language file is missing: the error names the file and the card
// comes out in the built-in Chinese texts even though English was asked for.
TEST_F(CardCli, AMissingLanguageFileIsNamedAndTheBuiltInTextsAreUsed) {
    const QString in = writePlan();
    // A program folder with neither language files nor system.ini.
    const CliRun r = runCli({"card", in, path("card.pdf"), "--language", "eng"}, programFolder({}, false));
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Multi_eng.ini was not found"))) << r.err.toStdString();
    EXPECT_TRUE(pdf::text(path("card.pdf")).contains(QString::fromUtf8("信道卡")));
}

// Every refusal must give its exit code and message and leave no card file; the input's bytes are
// compared at the end.
TEST_F(CardCli, RefusalsWriteNothingAndExitAsTheOtherCommands) {
    const QString in = writePlan();
    // A file that does not parse, so the error must name it.
    ASSERT_TRUE(pdf::save(path("bad.KT128"), "not a data file\n"));
    const struct {
        QStringList args;
        int code;
        const char *says;
    } cases[] = {
        {{"card", in}, kExitUsage, "expected 2 file arguments"},
        {{"card", in, path("card.pdf"), "--language", "fr"}, kExitUsage, "--language must be ch or eng"},
        {{"card", in, path("card.pdf"), "--paper", "legal"}, kExitUsage, "--paper must be A4 or Letter"},
        {{"card", in, path("card.pdf"), "--colour"}, kExitUsage, "unknown option --colour"},
        {{"card", in, in}, kExitUsage, "is the input"},
        {{"card", path("missing.KT128"), path("card.pdf")}, kExitFile, "no such file"},
        {{"card", path("bad.KT128"), path("card.pdf")}, kExitFile, "bad.KT128"},
        {{"card", in, path("no/folder/card.pdf")}, kExitFile, "cannot be created"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        // One output path serves all cases; since none may succeed, it must never exist.
        EXPECT_FALSE(QFile::exists(path("card.pdf")));
    }
    QFile data(in);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), FormatDataFile(EncodeImage(plan())).toLatin1()) << "the input is untouched";
}

// The same test runs once for each way a full disk can be made.
class CardCliFullDisk : public CardCli, public ::testing::WithParamInterface<FullDiskWay> {};

TEST_P(CardCliFullDisk, AFullDiskKeepsTheOldCardAndExitsThree) {
    FullDisk disk(GetParam());
    XKT_REQUIRE_FULL_DISK(disk);
    const QString in = writePlan();
    // An older card is put in place before the disk is filled, so there is something that must
    // survive.
    disk.put(QStringLiteral("card.pdf"), "%PDF-old");
    ASSERT_TRUE(disk.fill());
    const CliRun r = runCli({"card", in, disk.filePath(QStringLiteral("card.pdf")), "--language", "eng"});
    EXPECT_EQ(r.code, kExitFile);
    EXPECT_TRUE(r.err.contains(QStringLiteral("could not be saved")) && r.err.contains(NoSpaceReason()) &&
                r.err.contains(QStringLiteral("the file that was there is unchanged")))
        << r.err.toStdString();
    // The old bytes remain and the folder holds no other file, so no temporary file is left
    // behind.
    EXPECT_EQ(disk.read(QStringLiteral("card.pdf")), "%PDF-old");
    EXPECT_EQ(QDir(disk.dir()).entryList(QDir::Files), QStringList{QStringLiteral("card.pdf")});
}

INSTANTIATE_TEST_SUITE_P(Ways, CardCliFullDisk, XKT_FULL_DISK_WAYS);

// The program's help lists the card command's synopsis, and the command's own help succeeds and
// mentions /etc/papersize.
TEST_F(CardCli, HelpNamesTheCommandAndItsOptions) {
    const CliRun all = runCli({"--help"});
    EXPECT_TRUE(all.out.contains(QStringLiteral("card FILE.KT128 OUT.pdf [--language ch|eng] [--paper A4|Letter]")));
    const CliRun one = runCli({"card", "--help"});
    EXPECT_EQ(one.code, kExitOk);
    EXPECT_TRUE(one.out.contains(QStringLiteral("usage: xkt610-cli card")) &&
                one.out.contains(QStringLiteral("/etc/papersize")))
        << one.out.toStdString();
}

// The real program paints the card without any display, whatever platform the caller names.
TEST_F(CardCli, TheProgramWritesACardWithoutADisplay) {
    const QString in = writePlan();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both display variables are removed while the platform is forced to xcb, so the program
    // succeeds only if it needs no display.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Points the user's configuration into the temporary folder, so the real user's settings are
    // not read.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
    QProcess cli;
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(XKT_BIN_DIR "/xkt610-cli"), {"card", in, path("card.pdf"), "--language", "eng"});
    // Asserted, so a hung program fails here after 60 seconds instead of checking a missing file.
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_TRUE(pdf::text(path("card.pdf")).contains(QStringLiteral("145.50000")));
}

}  // namespace
