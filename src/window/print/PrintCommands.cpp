// File > Print… and File > Export PDF…: the channel card of the window.
#include "window/print/PrintCommands.h"

#include "datafile/SaveFile.h"
#include "print/CardPainter.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"
#include "window/codec/FormCodec.h"
#include "window/datafile/CsvWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

namespace {

// Suggests the data file's folder and base name with a pdf suffix: "/home/u/plan.KT128" gives
// "/home/u/plan.pdf", and "a.b.KT128" gives "a.b.pdf", since completeBaseName drops only the last
// suffix. No file gives an empty suggestion.
QString pdfSuggestion(const QString &dataFile) {
    if (dataFile.isEmpty()) return QString();
    const QFileInfo info(dataFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf");
}

const QString kPdfFilter = QStringLiteral("*.pdf");

}  // namespace

CardDocument CardOfWindow(const TForm1 &form) {
    ImageContents contents;
    // The model is taken as the index of the window's model list.
    contents.modelIndex = form.ComboBox1->currentIndex();
    contents.rows = ChannelRowsOfWindow(form);
    contents.panel = ReadSettingsPanel(form);
    // The time printed on the card is the time of this call.
    return BuildChannelCard(contents, form.cardTexts, form.currentFileName, QDateTime::currentDateTime());
}

QPageSize WindowPaperSize() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        const QPageSize size = printer.defaultPageSize();
        // Any other printer paper is passed over in favour of the system paper.
        if (size.id() == QPageSize::A4 || size.id() == QPageSize::Letter) return size;
    }
    return SystemPaperSize();
}

void TForm1::nExportPdfClick() {
    const std::optional<QString> chosen = ui().saveFileName(kPdfFilter, pdfSuggestion(currentFileName));
    if (!chosen) return;
    QString path = *chosen;
    // A suffix is added only when there is none: "card" becomes "card.pdf", while "card.txt" is
    // kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    // Made whole in memory first, so a failing disk leaves the file that was there.
    const QByteArray pdf = ChannelCardPdf(CardOfWindow(*this), CardPageLayout(WindowPaperSize()));
    const SaveOutcome saved = SaveFileWhole(path, pdf);
    if (!saved) {
        // On failure the message names the path and the reason the save gave.
        ui().message(cardWriteError.arg(path, saved.reason));
        return;
    }
    ui().message(QStringLiteral("OK"));
}

// The card is built before the dialog, so its title can be set as the document name.
void TForm1::nPrintClick() {
    const CardDocument card = CardOfWindow(*this);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(CardPageLayout(WindowPaperSize()));
    printer.setDocName(card.title);
    if (!ui().choosePrinter(printer)) return;
    // Rebuilt from the paper chosen in the dialog so the card's layout fits it, keeping the
    // orientation the user picked.
    QPageLayout layout = CardPageLayout(printer.pageLayout().pageSize());
    layout.setOrientation(printer.pageLayout().orientation());

    // Printing to a file is writing a file: it is made in memory and saved whole.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString path = printer.outputFileName();
        const SaveOutcome saved = SaveFileWhole(path, ChannelCardPdf(card, layout));
        if (!saved) {
            ui().message(cardWriteError.arg(path, saved.reason));
            return;
        }
        ui().message(QStringLiteral("OK"));
        return;
    }
    // Only for a real printer; PDF output to a file took the branch above.
    printer.setPageLayout(layout);
    try {
        // Painting failures come as std::runtime_error; other exceptions go on to the caller.
        PaintChannelCard(printer, card);
    } catch (const std::runtime_error &e) {
        ui().message(cardPrintError.arg(QString::fromUtf8(e.what())));
        return;
    }
    // Checked after painting, since a printer error can arise without any exception.
    if (printer.printerState() == QPrinter::Error) {
        ui().message(cardPrintError.arg(printer.printerName()));
        return;
    }
    ui().message(QStringLiteral("OK"));
}

void TForm1::BindPrintEvents() {
    // Both menu actions run their handlers through RunCommand rather than directly.
    connect(nPrint, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nPrintClick(); }); });
    connect(nExportPdf, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nExportPdfClick(); }); });
}
