#pragma once

#include "print/ChannelCard.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>

class QPagedPaintDevice;

// Paints the channel card on a paged device: a PDF writer or a printer, its page layout set.
// Needs a QGuiApplication (fonts). The table's rows come in groups of eight; a group is never
// split between pages, the header row repeats on each page, and the type is the largest that
// keeps the card within two pages (128 channels on A4 and on Letter). Returns the page count.
int PaintChannelCard(QPagedPaintDevice &device, const CardDocument &card);

// The page layout of a card: the paper upright, with 12 mm margins.
QPageLayout CardPageLayout(const QPageSize &paper);

// The card as PDF bytes, made in memory (a file is then written whole through the checked save
// path). *pages, when given, receives the page count.
QByteArray ChannelCardPdf(const CardDocument &card, const QPageLayout &layout, int *pages = nullptr);

// The system's default paper, A4 or Letter: $PAPERSIZE, then /etc/papersize (the paper library's
// system-wide choice), then the locale (Letter where the US measurement system is used).
// `paperFile` and `locale` are there for tests.
QPageSize SystemPaperSize();
QPageSize PaperSizeFrom(const QByteArray &environment, const QString &paperFile, const QLocale &locale);

// "a4" / "letter" (any case) as a page size; an invalid QPageSize for anything else.
QPageSize PaperSizeNamed(const QString &name);
