/*
 * Tests of what the window does at start. StartupTest is parameterised by StartCase: it writes an
 * optional system.ini and checks the language, port name and serial settings the window takes from
 * it. Plain tests on the same fixture check the empty numbered table and default controls, the
 * system.ini written on first start, and when closing is allowed. ApplicationTest checks that an
 * exception escaping a handler or an event goes to the reporter set with
 * XktApplication::setExceptionReporter, and that the program carries on.
 */
#include "window/Application.h"
#include "support/FormFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QFrame>
#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <stdexcept>

namespace {

// The body goes under a [sys] section with CRLF line ends; each entry must bring its own line end.
QByteArray systemIni(const QByteArray &entries) { return "[sys]\r\n" + entries; }

struct StartCase {
    const char *name;
    QByteArray ini;  // empty: no system.ini
    bool chinese;
    // The port name the window should keep, as PortName() and Memo2 show it.
    const char *port;
    // The expected CommPort number; for a name that is not a path, the device is /dev/ttyS with
    // this number minus one.
    int commPort;
};

class StartupTest : public FormFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartupTest, ReadsLanguageAndPortFromSystemIni) {
    const StartCase &c = GetParam();
    // An empty ini writes no file at all, which is the NoFile case.
    if (!c.ini.isEmpty()) writeFile("system.ini", c.ini);
    TForm1 &f = start();
    EXPECT_EQ(f.languageChinese(), c.chinese);
    EXPECT_EQ(f.PortName(), QString::fromLatin1(c.port));
    EXPECT_EQ(f.Memo2->text(), QString::fromLatin1(c.port));
    EXPECT_EQ(f.MSComm.CommPort(), c.commPort);
    // A port given as a path is used as the device itself; otherwise the number maps down by one,
    // e.g. COM12 gives CommPort 12 and /dev/ttyS11.
    EXPECT_EQ(f.MSComm.devicePath(),
              c.port[0] == '/' ? QString::fromLatin1(c.port) : QStringLiteral("/dev/ttyS%1").arg(c.commPort - 1));
    EXPECT_EQ(f.MSComm.Settings(), QStringLiteral("9600,n,8,2"));
    EXPECT_EQ(f.MSComm.InputMode(), 1);
    EXPECT_FALSE(f.MSComm.PortOpen());
    EXPECT_TRUE(ui.messages.empty());
}

// The language file name is matched with its case, so multi_ch.ini does not choose Chinese. The
// port name is kept as written, yet COM123 gives port 12. An empty, bare or non-numeric COM falls
// back to COM1, and a device path leaves CommPort at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupTest,
    ::testing::Values(StartCase{"NoFile", QByteArray(), true, "COM1", 1},
                      StartCase{"English", systemIni("language=Multi_eng.ini\r\n"), false, "COM1", 1},
                      StartCase{"LanguageOtherCase", systemIni("language=multi_ch.ini\r\n"), false, "COM1", 1},
                      StartCase{"Com12", systemIni("com=COM12\r\n"), true, "COM12", 12},
                      StartCase{"Com123", systemIni("com=COM123\r\n"), true, "COM123", 12},
                      StartCase{"ComLowerCase", systemIni("com=com4\r\n"), true, "com4", 4},
                      StartCase{"ComEmpty", systemIni("com=\r\n"), true, "COM1", 1},
                      StartCase{"ComAlone", systemIni("com=COM\r\n"), true, "COM1", 1},
                      StartCase{"ComLetters", systemIni("com=COMx\r\n"), true, "COM1", 1},
                      StartCase{"DevicePath", systemIni("com=/dev/ttyUSB0\r\n"), true, "/dev/ttyUSB0", 1}),
    [](const ::testing::TestParamInfo<StartCase> &i) { return std::string(i.param.name); });

TEST_F(StartupTest, StartsWithNumberedEmptyTableAndDefaults) {
    TForm1 &f = start();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("KP610  Ver 1.04"));
    EXPECT_EQ(f.size(), QSize(888, 659));
    // 129 rows are the header row plus channels 1 to 128, and 10 columns are the number column
    // plus the nine channel fields.
    EXPECT_EQ(f.Grid->RowCount(), 129);
    EXPECT_EQ(f.Grid->ColCount(), 10);
    const int widths[10] = {43, 86, 67, 76, 62, 58, 48, 48, 57, 45};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(f.Grid->columnWidth(c), widths[c]) << c;
    // Row n shows its own number in column 0, and all nine data cells start empty.
    for (int n = 1; n <= 128; ++n) {
        ASSERT_EQ(f.Grid->Cells(0, n), QString::number(n));
        for (int c = 1; c <= 9; ++c) ASSERT_TRUE(f.Grid->Cells(c, n).isEmpty());
    }
    EXPECT_EQ(f.Panel2->width(), 251);
    EXPECT_EQ(f.bandLow, 400);
    EXPECT_EQ(f.bandHigh, 470);
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(f.RememberedModel(), 0);
    EXPECT_TRUE(f.currentFileName.isEmpty());
    EXPECT_EQ(f.Memo1->text(), QStringLiteral("Ver 1.04"));
    EXPECT_TRUE(f.Memo6->text().isEmpty());
    EXPECT_FALSE(f.panelDataEdit->isVisibleTo(&f));
    EXPECT_FALSE(f.ProgressBar1->isVisibleTo(&f));
    EXPECT_FALSE(f.N4->menuAction()->isVisible());
    EXPECT_EQ(f.ComboBox2->currentIndex(), 1);
    EXPECT_EQ(f.ComboBox9->currentIndex(), 23);
    EXPECT_EQ(f.ComboBox12->currentIndex(), 3);
}

TEST_F(StartupTest, WritesSystemIniOnFirstStart) {
    start();
    const QByteArray ini = readFile("system.ini");
    EXPECT_TRUE(ini.contains("[sys]")) << ini.constData();
    // On first start the window writes Chinese as the language, which matches the NoFile case
    // above.
    EXPECT_TRUE(ini.contains("language=Multi_ch.ini")) << ini.constData();
}

TEST_F(StartupTest, ClosingClosesNothingWhenNoPortIsOpenAndIsAlwaysAllowed) {
    TForm1 &f = start();
    EXPECT_TRUE(f.FormCloseQuery());
}

TEST_F(StartupTest, ClosingIsRefusedWhileATransferRuns) {
    TForm1 &f = start();
    {
        // TransferGuard marks a transfer as running only for its scope; after the closing brace,
        // closing is allowed again.
        TransferGuard running(f);
        EXPECT_FALSE(f.FormCloseQuery());
    }
    EXPECT_TRUE(f.FormCloseQuery());
}

TEST(ApplicationTest, ExceptionEscapingAHandlerIsReportedAndTheProgramGoesOn) {
    QStringList reported;
    XktApplication::setExceptionReporter([&](const QString &m) { reported << m; });
    QObject target;
    QObject::connect(&target, &QObject::objectNameChanged, [] {
        // RunHandler catches the exception and passes its what() text to the reporter, so
        // setObjectName returns normally and the test goes on.
        RunHandler([] { throw std::invalid_argument("'x' is not a valid integer value"); });
    });
    target.setObjectName(QStringLiteral("changed"));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.first(), QStringLiteral("'x' is not a valid integer value"));

    // An exception thrown while an event is delivered is caught by the application itself.
    class Thrower : public QObject {
    public:
        // sendEvent delivers at once, so this throw escapes into the application's own event
        // delivery, which must report it as the second message.
        bool event(QEvent *) override { throw std::runtime_error("from an event"); }
    } thrower;
    QEvent ev(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &ev);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported.last(), QStringLiteral("from an event"));
}

}  // namespace
