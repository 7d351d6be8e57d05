// What the user sees of the window: captions, placement, the table's rows, the hex view's
// columns, texts that must fit their controls, and Qt's own texts in the interface language.
#include "hexview/HexDump.h"
#include "support/FormFixture.h"
#include "window/Application.h"
#include "window/ElidingLineEdit.h"
#include "window/datafile/WindowImage.h"
#include "window/hexview/ufrmSeeData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <iostream>

namespace {

class LookTest : public FormFixture {
protected:
    // A shown window in the given language (the shipped English file beside it).
    TForm1 &startIn(bool chinese) {
        if (!chinese) {
            installLanguageFile(QStringLiteral("Multi_eng.ini"));
            writeFile(QStringLiteral("system.ini"), "[sys]\r\nlanguage=Multi_eng.ini\r\n");
        }
        TForm1 &f = start();
        f.show();
        QApplication::processEvents();
        return f;
    }

    // Opens the channel editor on channel 1 for the given model.
    void openEditor(TForm1 &f, int model) {
        f.SetBandLimitsFromModel(model);
        f.Grid->SetRow(1);
        f.GridDblClick();
        QApplication::processEvents();
    }

    static bool hasQtChinese() {
        return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm"));
    }
};

int textWidth(const QWidget *w, const QString &text) { return w->fontMetrics().horizontalAdvance(text); }

// Every caption of a panel that would be cut off: labels measured against their text area,
// buttons against the room their own size hint asks for.
QStringList clippedTexts(const QWidget *panel) {
    QStringList clipped;
    for (const QLabel *l : panel->findChildren<QLabel *>()) {
        if (!l->isVisibleTo(panel) || l->text().isEmpty()) continue;
        if (textWidth(l, l->text()) > l->contentsRect().width())
            clipped << QStringLiteral("%1 (%2 > %3)")
                           .arg(l->text())
                           .arg(textWidth(l, l->text()))
                           .arg(l->contentsRect().width());
    }
    for (const QAbstractButton *b : panel->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(panel) || b->text().isEmpty()) continue;
        // The room beside a check box's or a radio button's indicator, or inside a button's margins.
        QStyleOptionButton option;
        option.initFrom(b);
        int room = b->width() - 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, b);
        if (qobject_cast<const QCheckBox *>(b))
            room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, b).width();
        if (qobject_cast<const QRadioButton *>(b))
            room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, b).width();
        const int need = textWidth(b, QString(b->text()).remove(QLatin1Char('&')));
        if (need > room) clipped << QStringLiteral("%1 (%2 > %3)").arg(b->text()).arg(need).arg(room);
    }
    for (const QGroupBox *g : panel->findChildren<QGroupBox *>()) {
        if (textWidth(g, g->title()) + 16 > g->width()) clipped << g->title();
    }
    for (const QComboBox *c : panel->findChildren<QComboBox *>()) {
        if (c->isEditable()) continue;
        // The drop-down arrow takes about a line's height of the box's width.
        const int room = c->width() - c->height() - 4;
        for (int i = 0; i < c->count(); ++i)
            if (textWidth(c, c->itemText(i)) > room)
                clipped
                    << QStringLiteral("%1 (%2 > %3)").arg(c->itemText(i)).arg(textWidth(c, c->itemText(i))).arg(room);
    }
    return clipped;
}

}  // namespace

// The window system appends the application's display name to every caption once one is set;
// the program only has a name, so captions read exactly as the window sets them.
TEST(ApplicationIdentity, NoDisplayNameIsAppendedToCaptions) {
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("XKT610"));
    QApplication::setApplicationName(QStringLiteral("probe"));
    const QString display = QGuiApplication::applicationDisplayName();
    QApplication::setApplicationName(QStringLiteral("XKT610"));
    EXPECT_EQ(display, QStringLiteral("probe")) << "a display name is set";
}

TEST(CentredOnScreen, CentresAndKeepsTheCaptionOnScreen) {
    struct Case {
        QSize window;
        QRect area;
        QPoint expected;
    } cases[] = {
        {{888, 659}, {0, 0, 1280, 1024}, {196, 182}},
        {{888, 659}, {0, 0, 1024, 768}, {68, 54}},
        {{888, 659}, {100, 30, 1920, 1050}, {616, 225}},  // a panel at the left and the top
        {{888, 659}, {0, 0, 800, 600}, {0, 0}},           // larger than the screen
    };
    for (const Case &c : cases)
        EXPECT_EQ(CentredOnScreen(c.window, c.area), c.expected) << c.area.width();
}

TEST_F(LookTest, MainWindowStartsCentredWithItsCaption) {
    TForm1 &f = start();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("KP610  Ver 1.04"));
    EXPECT_EQ(f.pos(), CentredOnScreen(f.size(), QGuiApplication::primaryScreen()->availableGeometry()));
}

TEST_F(LookTest, TableRowsAre18PixelsApart) {
    for (const bool chinese : {true, false}) {
        TForm1 &f = startIn(chinese);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(f.Grid->rowHeight(r), 18) << r;
        EXPECT_EQ(f.Grid->rowViewportPosition(10) - f.Grid->rowViewportPosition(0), 180);
        form.reset();
    }
}

// The dump's lines are 55 characters; all 16 columns show in the 508-pixel client area without
// scrolling sideways.
TEST_F(LookTest, HexViewShowsEveryColumnWithoutScrolling) {
    TForm1 &f = start();
    TfrmSeeData view;
    view.Memo1->setPlainText(HexDumpText(MemoryImageOfWindow(f)));
    view.show();
    QApplication::processEvents();
    const QFontMetrics metrics(view.Memo1->font());
    const QString line = view.Memo1->toPlainText().split(QLatin1Char('\n')).at(139);
    ASSERT_EQ(line.size(), 55);
    const int room = view.Memo1->viewport()->width() - 2 * int(view.Memo1->document()->documentMargin());
    std::cout << "hex view: " << QFontInfo(view.Memo1->font()).family().toStdString() << " "
              << view.Memo1->font().pixelSize() << " px, line " << metrics.horizontalAdvance(line) << " of " << room
              << " px\n";
    EXPECT_EQ(view.width(), 508);
    EXPECT_LE(metrics.horizontalAdvance(line), room);
    EXPECT_EQ(view.Memo1->horizontalScrollBar()->maximum(), 0);
    // Fixed pitch, measured: the columns line up.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("0x00A0: FF")),
              metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWW")));
    EXPECT_GE(view.Memo1->font().pixelSize(), 12);
}

// Where the window asks for Arial it gets Liberation Sans, which has Arial's widths, and the
// editor's title fits its 336 pixels for every model in both languages.
TEST_F(LookTest, EditorTitleFitsForEveryModelInBothLanguages) {
    for (const bool chinese : {true, false}) {
        TForm1 &f = startIn(chinese);
        EXPECT_EQ(QFontInfo(f.lblTitle->font()).family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(QFontInfo(f.lblTitle->font()).pixelSize(), 17);
        for (int model = 0; model < 3; ++model) {
            openEditor(f, model);
            const QString title = f.lblTitle->text();
            ASSERT_TRUE(title.endsWith(QStringLiteral(" MHz >"))) << title.toStdString();
            const int width = textWidth(f.lblTitle, title);
            std::cout << "editor title \"" << title.toStdString() << "\": " << width << " of "
                      << f.lblTitle->contentsRect().width() << " px\n";
            EXPECT_LE(width, f.lblTitle->contentsRect().width()) << title.toStdString();
            f.sbtCancelClick();
        }
        form.reset();
    }
}

TEST_F(LookTest, SettingsPanelAndEditorCaptionsFitInBothLanguages) {
    for (const bool chinese : {true, false}) {
        TForm1 &f = startIn(chinese);
        openEditor(f, 0);
        f.CheckBox5->setChecked(false);  // the editing state: every control enabled and shown
        EXPECT_EQ(clippedTexts(f.Panel2).join(QStringLiteral("; ")).toStdString(), "")
            << (chinese ? "Chinese" : "English");
        EXPECT_EQ(clippedTexts(f.panelDataEdit).join(QStringLiteral("; ")).toStdString(), "")
            << (chinese ? "Chinese" : "English");
        f.sbtCancelClick();
        form.reset();
    }
}

// Standard buttons and Qt's dialogs speak the interface's language.
TEST_F(LookTest, QtStandardButtonsFollowTheInterfaceLanguage) {
    if (!hasQtChinese()) GTEST_SKIP() << "Qt's Chinese translations (qt6-translations-l10n) are not installed";
    TForm1 &f = start();
    auto texts = [] {
        QMessageBox box;
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        return QStringList{box.addButton(QMessageBox::Yes)->text(), buttons.button(QDialogButtonBox::Cancel)->text()};
    };
    const QStringList chinese = texts();
    EXPECT_TRUE(chinese[0].contains(QString::fromUtf8("是"))) << chinese[0].toStdString();
    EXPECT_TRUE(chinese[1].contains(QString::fromUtf8("取消"))) << chinese[1].toStdString();
    f.nLanguClick();
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("&Yes"), QStringLiteral("Cancel")}));
    f.nLanguClick();
    EXPECT_EQ(texts(), chinese);
}

// A long device path: the field shows its beginning and its end, the whole path as its hint.
TEST_F(LookTest, PortFieldShowsBothEndsOfALongPathAndTheWholePathAsHint) {
    TForm1 &f = startIn(true);
    const QString path = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    f.SetPortName(path);
    EXPECT_EQ(f.Memo2->text(), path);
    EXPECT_EQ(f.Memo2->toolTip(), path);
    const QString shown = f.Memo2->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/de"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("rt0"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(textWidth(f.Memo2, shown), f.Memo2->width());
    f.SetPortName(QStringLiteral("COM1"));
    EXPECT_EQ(f.Memo2->shownText(), QStringLiteral("COM1"));
    EXPECT_EQ(f.Memo2->toolTip(), QStringLiteral("COM1"));
}
