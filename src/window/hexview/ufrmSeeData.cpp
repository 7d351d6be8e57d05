#include "window/hexview/ufrmSeeData.h"

#include "hexview/HexDump.h"
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"
#include "window/datafile/WindowImage.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The longest line of the dump: a row label and sixteen byte pairs, 55 characters.
const QString kWidestLine = QStringLiteral("0x0800: FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");

// A font is fixed-pitch when it draws every character of the dump equally wide; measured, since
// a family name may resolve to any font on this system.
bool drawsFixedPitch(const QFontMetrics &metrics) {
    // Runs of one character, since a line's width adds up fractions that single advances round.
    const int advance = metrics.horizontalAdvance(QString(16, QLatin1Char('0')));
    for (const QChar c : QStringLiteral(" :x0123456789ABCDEF-W"))
        if (metrics.horizontalAdvance(QString(16, c)) != advance) return false;
    return advance > 0;
}

} // namespace

QFont DumpFont(int textWidth) {
    // Fixedsys draws 8 × 16 pixels; elsewhere the largest fixed-pitch font of at most 16 pixels
    // whose longest line fits, so that every column shows without scrolling.
    const QStringList families = {
        QStringLiteral("Fixedsys"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
        QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), QStringLiteral("monospace")};
    for (int pixels = 16; pixels >= 8; --pixels) {
        for (const QString &family : families) {
            QFont font(family);
            font.setStyleHint(QFont::TypeWriter);
            font.setPixelSize(pixels);
            const QFontMetrics metrics(font);
            if (drawsFixedPitch(metrics) && metrics.horizontalAdvance(kWidestLine) <= textWidth) return font;
        }
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(8);
    return font;
}

TfrmSeeData::TfrmSeeData(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSeeData"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(508, 585);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, QColor(221, 221, 240));
    Memo1->setPalette(palette);
    // The text's width: the client area less the frame, the vertical scroll bar and the
    // document's margins, and one pixel for the cursor at a line's end.
    const int textWidth = 508 - 2 * Memo1->frameWidth() -
                          Memo1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Memo1->verticalScrollBar()) -
                          2 * int(Memo1->document()->documentMargin()) - 1;
    Memo1->setFont(DumpFont(textWidth));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void TfrmSeeData::showEvent(QShowEvent *event) {
    if (const QScreen *s = screen()) move(CentredOnScreen(size(), s->availableGeometry()));
    QDialog::showEvent(event);
}

void TForm1::nSeeDataClick() { ui().showHexView(Hint(nSeeData), HexDumpText(MemoryImageOfWindow(*this))); }

void TForm1::BindHexViewEvents() {
    connect(nSeeData, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nSeeDataClick(); }); });
}
