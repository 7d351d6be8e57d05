#include "print/CardPainter.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kGroupRows = 8;
// Type sizes tried, largest first, until the card fits two pages.
constexpr double kPointSizes[] = {10, 9.5, 9, 8.5, 8, 7.5, 7.25, 7, 6.5, 6};
constexpr int kMostPages = 2;

QFont cardFont(bool chinese, double points, bool bold = false) {
    QFont f;
    // WenQuanYi Micro Hei first: a TrueType font whose every glyph has one character, so the PDF's
    // text reads back as written. Noto Sans CJK draws as well, but its Latin digits and the
    // ideographs it shares with the radicals read back wrong (a search for "文件" fails).
    // A Chinese card takes the Chinese forms of the ideographs; an English one is Latin first.
    if (chinese)
        f.setFamilies(
            {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    else
        f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    // No ligatures: "Off" must read back as O, f, f, not as one "ﬀ".
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Where everything goes for one type size, in device units.
struct Plan {
    double points = 0;
    QFont body, bold, title;
    double row = 0;  // height of a table row and a line of text
    double pad = 0;  // space at either side of a cell
    double gap = 0;  // space between blocks and between groups of rows
    double titleHeight = 0;
    double headerHeight = 0;  // the title, the model/file/date lines and the settings, with gaps
    double footerHeight = 0;
    std::vector<double> columnWidths;
    std::vector<int> pageOfGroup;  // page index of each group of rows
    int pages = 1;
    bool fitsWidth = true;
    std::vector<std::vector<int>> settingsColumns;                     // indexes of the settings groups per column
    std::vector<double> settingsX, settingsWidth, settingsLabelWidth;  // per column
    double settingsHeight = 0;
};

double settingsColumnHeight(const CardDocument &card, const std::vector<int> &groups, double row, double gap) {
    double h = 0;
    for (int g : groups)
        h += (1 + static_cast<double>(card.settings[g].lines.size())) * row + gap;
    return h;
}

Plan planFor(const CardDocument &card, QPaintDevice &device, double points) {
    Plan p;
    p.points = points;
    const double k = device.logicalDpiY() / 72.0;
    p.body = cardFont(card.chinese, points);
    p.bold = cardFont(card.chinese, points, true);
    p.title = cardFont(card.chinese, points * 1.6, true);
    const QFontMetricsF fm(p.body, &device);
    const QFontMetricsF fb(p.bold, &device);
    // Rows by the type size, not by the font's own line height: the Chinese fonts' is half as
    // tall again as the Latin ones', and would cost a columnWidth page.
    p.row = points * k * 1.3;
    p.pad = points * 0.5 * k;
    p.gap = p.row * 0.3;
    p.titleHeight = QFontMetricsF(p.title, &device).height() * 1.2;

    // Columns as wide as their widest text; the rest of the line is shared out among them.
    const int columns = static_cast<int>(card.columns.size());
    p.columnWidths.assign(columns, 0);
    for (int c = 0; c < columns; ++c)
        p.columnWidths[c] = fb.horizontalAdvance(card.columns[c]);
    for (const QStringList &r : card.rows)
        for (int c = 0; c < columns && c < r.size(); ++c)
            p.columnWidths[c] = std::max(p.columnWidths[c], fm.horizontalAdvance(r[c]));
    double total = 0;
    for (double &w : p.columnWidths)
        total += (w += 2 * p.pad);
    const double width = device.width();
    p.fitsWidth = total <= width;
    if (p.fitsWidth && columns > 0)
        for (double &w : p.columnWidths)
            w += (width - total) / columns;

    // The settings in four columns: the one-line keys group above VOX, then options, scan, DTMF.
    const int groups = static_cast<int>(card.settings.size());
    p.settingsColumns = {{}, {}, {}, {}};
    static const int columnOfGroup[] = {0, 1, 2, 0, 3};
    for (int g = 0; g < groups; ++g)
        p.settingsColumns[columnOfGroup[std::min(g, 4)]].push_back(g);
    for (const auto &column : p.settingsColumns)
        p.settingsHeight = std::max(p.settingsHeight, settingsColumnHeight(card, column, p.row, p.gap));
    // Each column as wide as its longest label and value, so that nothing is cut short.
    double settingsTotal = 0;
    for (const auto &column : p.settingsColumns) {
        double label = 0, value = 0, title = 0;
        for (int g : column) {
            title = std::max(title, fb.horizontalAdvance(card.settings[g].title));
            for (const auto &line : card.settings[g].lines) {
                label = std::max(label, fm.horizontalAdvance(line.first + QStringLiteral(": ")));
                value = std::max(value, fm.horizontalAdvance(line.second));
            }
        }
        p.settingsLabelWidth.push_back(label);
        p.settingsWidth.push_back(std::max(title, p.pad + label + value) + 2 * p.pad);
        settingsTotal += p.settingsWidth.back();
    }
    if (settingsTotal > width) p.fitsWidth = false;
    double x = 0;
    for (double &w : p.settingsWidth) {
        w += std::max(0.0, width - settingsTotal) / p.settingsWidth.size();
        p.settingsX.push_back(x);
        x += w;
    }

    const double headerLines = (card.header.size() + 1) / 2;
    p.headerHeight = p.titleHeight + headerLines * p.row + p.gap * 2 + p.settingsHeight + p.gap;
    p.footerHeight = p.row * 1.2;

    // Groups of rows onto pages: a group that does not fit below the last starts a new page.
    const double height = device.height();
    int page = 0;
    double y = p.headerHeight + p.row * 1.2;  // below the table's header row
    bool pageEmpty = true;
    const int rows = static_cast<int>(card.rows.size());
    for (int first = 0; first < rows; first += kGroupRows) {
        const double groupHeight = std::min(kGroupRows, rows - first) * p.row;
        if (!pageEmpty && y + groupHeight > height - p.footerHeight) {
            ++page;
            y = p.row * 1.2;
        }
        p.pageOfGroup.push_back(page);
        pageEmpty = false;
        y += groupHeight + p.gap;
    }
    p.pages = page + 1;
    return p;
}

Plan choosePlan(const CardDocument &card, QPaintDevice &device) {
    Plan last;
    for (double points : kPointSizes) {
        Plan p = planFor(card, device, points);
        if (p.fitsWidth && p.pages <= kMostPages) return p;
        last = std::move(p);
    }
    return last;
}

void drawCell(QPainter &painter, const QRectF &box, double pad, const QString &text, Qt::Alignment align) {
    painter.drawText(box.adjusted(pad, 0, -pad, 0), static_cast<int>(align | Qt::AlignVCenter), text);
}

class CardPainter {
public:
    CardPainter(QPagedPaintDevice &device, const CardDocument &card, Plan plan)
        : device_(device), card_(card), p_(std::move(plan)), painter_(&device) {
        if (!painter_.isActive()) throw std::runtime_error("the page cannot be painted");
        width_ = device.width();
        height_ = device.height();
    }

    int paint() {
        double y = paintHeader();
        int page = 0;
        if (card_.rows.empty()) {
            painter_.setFont(p_.body);
            drawCell(painter_, QRectF(0, y, width_, p_.row), 0, card_.noChannels, Qt::AlignLeft);
        } else {
            y = paintTableHeader(y);
        }
        const int rows = static_cast<int>(card_.rows.size());
        for (int g = 0, first = 0; first < rows; ++g, first += kGroupRows) {
            if (p_.pageOfGroup[g] != page) {
                paintFooter(page);
                device_.newPage();
                page = p_.pageOfGroup[g];
                y = paintTableHeader(0);
            }
            y = paintGroup(first, std::min(first + kGroupRows, rows), g % 2 == 1, y) + p_.gap;
        }
        paintFooter(page);
        return p_.pages;
    }

private:
    double paintHeader() {
        painter_.setPen(Qt::black);
        painter_.setFont(p_.title);
        drawCell(painter_, QRectF(0, 0, width_, p_.titleHeight), 0, card_.title, Qt::AlignLeft);
        double y = p_.titleHeight;
        // The model, the file, the date and the count in two columns.
        const double half = width_ / 2;
        for (size_t i = 0; i < card_.header.size(); ++i) {
            const QRectF box(i % 2 ? half : 0, y + static_cast<double>(i / 2) * p_.row, half, p_.row);
            paintPair(box, card_.header[i].first, card_.header[i].second, -1);
        }
        y += static_cast<double>((card_.header.size() + 1) / 2) * p_.row + p_.gap;
        painter_.setPen(QPen(Qt::darkGray, 0));
        painter_.drawLine(QPointF(0, y), QPointF(width_, y));
        y += p_.gap;

        for (size_t c = 0; c < p_.settingsColumns.size(); ++c) {
            const double x = p_.settingsX[c];
            const double columnWidth = p_.settingsWidth[c];
            const double labelWidth = p_.settingsLabelWidth[c];
            double cy = y;
            for (int g : p_.settingsColumns[c]) {
                const CardSettingsGroup &group = card_.settings[g];
                painter_.setPen(Qt::black);
                painter_.setFont(p_.bold);
                drawCell(painter_, QRectF(x, cy, columnWidth - p_.pad, p_.row), 0, group.title, Qt::AlignLeft);
                cy += p_.row;
                for (const auto &[label, value] : group.lines) {
                    paintPair(QRectF(x + p_.pad, cy, columnWidth - 2 * p_.pad, p_.row), label, value, labelWidth);
                    cy += p_.row;
                }
                cy += p_.gap;
            }
        }
        return y + p_.settingsHeight + p_.gap;
    }

    // "label: value"; the value starts at labelWidth when that is given (a column of values).
    void paintPair(const QRectF &box, const QString &label, const QString &value, double labelWidth) {
        const QFontMetricsF fm(p_.body, &device_);
        painter_.setFont(p_.body);
        painter_.setPen(Qt::darkGray);
        const QString shownLabel = fm.elidedText(label + QStringLiteral(": "), Qt::ElideRight,
                                                 labelWidth < 0 ? box.width() / 2 : labelWidth + p_.pad);
        drawCell(painter_, box, 0, shownLabel, Qt::AlignLeft);
        const double x = labelWidth < 0 ? fm.horizontalAdvance(shownLabel) : labelWidth;
        painter_.setPen(Qt::black);
        const QString shownValue = fm.elidedText(value, Qt::ElideRight, box.width() - x);
        drawCell(painter_, box.adjusted(x, 0, 0, 0), 0, shownValue, Qt::AlignLeft);
    }

    double paintTableHeader(double y) {
        const double h = p_.row * 1.2;
        painter_.fillRect(QRectF(0, y, width_, h), QColor(0xDD, 0xDD, 0xDD));
        painter_.setPen(Qt::black);
        painter_.setFont(p_.bold);
        double x = 0;
        for (int c = 0; c < card_.columns.size(); ++c) {
            drawCell(painter_, QRectF(x, y, p_.columnWidths[c], h), p_.pad, card_.columns[c], Qt::AlignLeft);
            x += p_.columnWidths[c];
        }
        painter_.drawLine(QPointF(0, y + h), QPointF(width_, y + h));
        return y + h;
    }

    double paintGroup(int first, int end, bool shaded, double y) {
        const double h = (end - first) * p_.row;
        if (shaded) painter_.fillRect(QRectF(0, y, width_, h), QColor(0xF2, 0xF2, 0xF2));
        painter_.setPen(Qt::black);
        painter_.setFont(p_.body);
        for (int r = first; r < end; ++r, y += p_.row) {
            double x = 0;
            const QStringList &cells = card_.rows[r];
            for (int c = 0; c < card_.columns.size() && c < cells.size(); ++c) {
                drawCell(painter_, QRectF(x, y, p_.columnWidths[c], p_.row), p_.pad, cells[c],
                         c == 0 ? Qt::AlignRight : Qt::AlignLeft);
                x += p_.columnWidths[c];
            }
        }
        painter_.setPen(QPen(Qt::gray, 0));
        painter_.drawLine(QPointF(0, y), QPointF(width_, y));
        return y;
    }

    void paintFooter(int page) {
        const QRectF box(0, height_ - p_.row, width_, p_.row);
        painter_.setFont(p_.body);
        painter_.setPen(Qt::darkGray);
        drawCell(painter_, box, 0, card_.footer, Qt::AlignLeft);
        drawCell(painter_, box, 0, QString(card_.pageText).arg(page + 1).arg(p_.pages), Qt::AlignRight);
    }

    QPagedPaintDevice &device_;
    const CardDocument &card_;
    Plan p_;
    QPainter painter_;
    double width_ = 0;
    double height_ = 0;
};

QPageSize paperOfName(QString name) {
    name = name.trimmed().toLower();
    if (name == QLatin1String("a4")) return QPageSize(QPageSize::A4);
    if (name == QLatin1String("letter")) return QPageSize(QPageSize::Letter);
    return QPageSize();
}

}  // namespace

int PaintChannelCard(QPagedPaintDevice &device, const CardDocument &card) {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw std::logic_error("painting a channel card needs a QGuiApplication");
    CardPainter painter(device, card, choosePlan(card, device));
    return painter.paint();
}

QPageLayout CardPageLayout(const QPageSize &paper) {
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

QByteArray ChannelCardPdf(const CardDocument &card, const QPageLayout &layout, int *pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(layout);
        writer.setCreator(QStringLiteral("XKT610"));
        writer.setTitle(card.title);
        const int painted = PaintChannelCard(writer, card);
        if (pages) *pages = painted;
    }
    return bytes;
}

QPageSize PaperSizeNamed(const QString &name) { return paperOfName(name); }

QPageSize PaperSizeFrom(const QByteArray &environment, const QString &paperFile, const QLocale &locale) {
    QPageSize size = paperOfName(QString::fromLocal8Bit(environment));
    if (size.isValid()) return size;
    QFile file(paperFile);
    if (file.open(QIODevice::ReadOnly)) {
        // The first line that is no comment names the paper.
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QString text = QString::fromLocal8Bit(line).trimmed();
            if (text.isEmpty() || text.startsWith(QLatin1Char('#'))) continue;
            size = paperOfName(text);
            if (size.isValid()) return size;
            break;
        }
    }
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

QPageSize SystemPaperSize() {
    return PaperSizeFrom(qgetenv("PAPERSIZE"), QStringLiteral("/etc/papersize"), QLocale::system());
}
