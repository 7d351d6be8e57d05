#include "window/hexview/ufrmSeeData.h"

#include "hexview/HexDump.h"
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"
#include "window/datafile/WindowImage.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Fixedsys where it exists, otherwise the first fixed-pitch font found, so the columns line up.
QFont dumpFont() {
    QFont font;
    for (const QString &family :
         {QStringLiteral("Fixedsys"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
          QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Consolas"),
          QStringLiteral("Courier New"), QStringLiteral("monospace")}) {
        font = QFont(family);
        font.setStyleHint(QFont::TypeWriter);
        font.setPixelSize(16);
        if (QFontInfo(font).fixedPitch()) break;
    }
    return font;
}

} // namespace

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
    Memo1->setFont(dumpFont());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void TfrmSeeData::showEvent(QShowEvent *event) {
    if (const QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TForm1::nSeeDataClick() { ui().showHexView(Hint(nSeeData), HexDumpText(MemoryImageOfWindow(*this))); }

void TForm1::BindHexViewEvents() {
    connect(nSeeData, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nSeeDataClick(); }); });
}
