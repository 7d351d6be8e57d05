// The channel card of 128 channels: how long making and writing it takes (goal < 1 s), against
// baselines measured in the same run on the same machine.
#include "BenchTiming.h"

#include "codec/ImageContents.h"
#include "datafile/DataFileText.h"
#include "datafile/SaveFile.h"
#include "lang/IniFile.h"
#include "lang/LanguageKeys.h"
#include "print/CardPainter.h"
#include "print/ChannelCard.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Every channel is used, so the card has all rows to lay out. The receive frequency rises by
// 0.5125 MHz per channel: n = 1 gives 400.51250 and n = 128 gives 465.60000. Power is High on odd
// channels and Low on even ones.
ImageContents fullPlan() {
    ImageContents c;
    for (int n = 1; n <= kChannelCount; ++n) {
        const QString rx = QString::number(400 + n * 0.5125, 'f', 5);
        c.rows[n - 1] = ChannelRow{rx,
                                   QStringLiteral("CTS:088.5"),
                                   rx,
                                   QStringLiteral("DTS-:754"),
                                   n % 2 ? QStringLiteral("High") : QStringLiteral("Low"),
                                   QStringLiteral("Wide"),
                                   QStringLiteral("Yes"),
                                   QStringLiteral("No"),
                                   QStringLiteral("No")};
    }
    return c;
}

// The card words come from the language file in the given folder (main passes the program's
// folder), Chinese or English by the flag.
CardTexts texts(const QString &langDir, bool chinese) {
    const IniFile file(langDir + QLatin1Char('/') +
                       QLatin1String(chinese ? kChineseLanguageFile : kEnglishLanguageFile));
    return CardTextsFromLanguage(ReadLanguageTexts(file), chinese);
}

// Baseline: a PDF of one page with one line of text, through the same writer and save.
QByteArray onePagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Writing into a QBuffer keeps the PDF in memory, and main then saves it with SaveFileWhole
    // just like the card, so the ratio leaves only the cost of building and painting the card.
    QPdfWriter writer(&buffer);
    writer.setPageLayout(CardPageLayout(QPageSize(QPageSize::A4)));
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("446.12500"));
    // end() finishes the PDF into `bytes` before they are returned.
    painter.end();
    return bytes;
}

// Wall time of one run, from start until it finishes or 60 s pass; a non-zero exit is reported on
// stderr, but its time is still returned.
double runProgram(const QString &program, const QStringList &args) {
    QProcess p;
    const double t0 = nowMs();
    p.start(program, args);
    p.waitForFinished(60000);
    const double ms = nowMs() - t0;
    if (p.exitCode() != 0)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return ms;
}

}  // namespace

int main(int argc, char **argv) {
    // Set before QGuiApplication is built, so painting and fonts work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString binDir = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    const ImageContents plan = fullPlan();
    const QString out = dir.filePath(QStringLiteral("card.pdf"));

    std::printf("channel card of 128 channels (goal: written in under 1 s)\n");
    for (bool chinese : {false, true}) {
        const CardTexts words = texts(binDir, chinese);
        int pages = 0;
        auto card = [&] {
            const CardDocument doc =
                BuildChannelCard(plan, words, QStringLiteral("plan.KT128"), QDateTime::currentDateTime());
            // `pages` receives the page count from ChannelCardPdf for the report line.
            SaveFileWhole(out, ChannelCardPdf(doc, CardPageLayout(QPageSize(QPageSize::A4)), &pages));
        };
        // The first card of a process also loads the fonts.
        const double first = timeRuns(1, card).median;
        const Figures again = timeRuns(10, card);
        const Figures base = timeRuns(10, [&] { SaveFileWhole(out, onePagePdf()); });
        std::printf("  %s, A4, %d pages: first %.1f ms, then median %.1f ms, worst %.1f ms\n",
                    chinese ? "Chinese" : "English", pages, first, again.median, again.worst);
        std::printf("    baseline, a one-line PDF page written the same way: median %.1f ms; ratio %.1f\n", base.median,
                    again.median / base.median);
    }

    // The whole command, as a user runs it, against `show` of the same file.
    const QString data = dir.filePath(QStringLiteral("plan.KT128"));
    // The plan is saved as a data file so that the command-line tool reads the same channels.
    SaveFileWhole(data, FormatDataFile(EncodeImage(plan)).toLatin1());
    const QString cli = binDir + QStringLiteral("/xkt610-cli");
    for (const char *language : {"eng", "ch"}) {
        std::vector<double> card, show;
        for (int i = 0; i < 5; ++i) {
            card.push_back(runProgram(cli, {"card", data, out, "--language", language}));
            show.push_back(runProgram(cli, {"show", data}));
        }
        // Five runs each, so after sorting, index 2 is the median.
        std::sort(card.begin(), card.end());
        std::sort(show.begin(), show.end());
        std::printf("  xkt610-cli card --language %s: median %.0f ms, worst %.0f ms\n", language, card[2], card.back());
        std::printf("    baseline, xkt610-cli show of the same file: median %.0f ms; ratio %.1f\n", show[2],
                    card[2] / show[2]);
    }
    return 0;
}
