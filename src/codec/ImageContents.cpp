/*
 * Converts between a raw MemoryImage and the ImageContents the command line works on, and applies
 * a channel edit the way the window does. DecodeImage fills a local copy and assigns contents only
 * once every piece has decoded. It also stores upper-case copies of the raw pieces in kept, and
 * EncodeImage encodes over them so that bytes the rows and panel cannot show are written back.
 */
#include "codec/ImageContents.h"

#include "codec/ChannelCodec.h"

#include <algorithm>

bool DecodeImage(const MemoryImage &image, ImageContents &contents, QString *error) {
    auto fail = [&](const QString &why) {
        if (error) *error = why;
        return false;
    };
    // Built apart from contents, so any failure leaves the caller's contents unchanged.
    ImageContents out;
    out.modelIndex = ModelIndexFromIdent(image.ident);
    if (out.modelIndex < 0) return fail(QStringLiteral("identification block: the model code names no KT610 variant"));
    out.panel.modelIndex = out.modelIndex;

    QStringList scanChannels;
    for (int n = 1; n <= kChannelCount; ++n) {
        const QString &record = image.records[n - 1];
        // A record beginning with FF is an unused channel, whatever follows.
        if (record.startsWith(QLatin1String("FF"), Qt::CaseInsensitive)) continue;
        QString why;
        ChannelRow row;
        switch (DecodeChannelRecord(record, row, &why)) {
        case DecodeStatus::Ok:
            out.rows[n - 1] = row;
            // Only decoded rows whose scan flag is Yes are offered as priority channels.
            if (row[6] == QLatin1String("Yes")) scanChannels << QString::number(n);
            break;
        case DecodeStatus::Unused:
            break;
        case DecodeStatus::Malformed:
            return fail(QStringLiteral("channel %1: %2").arg(n).arg(why));
        }
    }
    // The priority list keeps its items sorted as text, the none entry first.
    std::sort(scanChannels.begin(), scanChannels.end());
    // The old list is replaced outright: value(0) keeps the none entry (an empty text if the list
    // was empty), followed by the sorted channels. Text order puts "10" before "9".
    out.panel.items[7] = QStringList{out.panel.items[7].value(0)} + scanChannels;

    for (int b = 1; b <= kSettingsBlockCount; ++b) {
        QString why;
        if (!DecodeSettingsBlockText(b, image.blocks[b - 1], out.panel, &why))
            return fail(QStringLiteral("settings block %1: %2").arg(b).arg(why));
    }
    // The kept copies are taken only after every block has decoded.
    for (int b = 1; b <= kSettingsBlockCount; ++b)
        out.kept.blocks[b - 1] = image.blocks[b - 1].toUpper();
    for (int n = 1; n <= kChannelCount; ++n)
        out.kept.records[n - 1] = image.records[n - 1].toUpper();
    out.kept.ident = image.ident.toUpper();
    contents = out;
    return true;
}

MemoryImage EncodeImage(const ImageContents &contents) {
    MemoryImage image;
    // Block 0 is always rebuilt from the model; the kept ident is not used.
    image.ident = IdentBlockText(contents.modelIndex);
    for (int b = 1; b <= kSettingsBlockCount; ++b)
        image.blocks[b - 1] = EncodeSettingsBlockOver(b, contents.panel, contents.kept.blocks[b - 1]);
    for (int n = 1; n <= kChannelCount; ++n)
        image.records[n - 1] = EncodeChannelRowOver(contents.rows[n - 1], contents.kept.records[n - 1]);
    return image;
}

void StoreChannelRow(ImageContents &c, int channel, const ChannelRow &row) {
    // A channel outside 1..kChannelCount is ignored without any report.
    if (channel < 1 || channel > kChannelCount) return;
    c.rows[channel - 1] = row;
    SettingsPanel &p = c.panel;
    const bool used = !row[0].isEmpty();
    if (used) {
        const bool narrow = row[5] == QLatin1String("Narrow");
        // A policy of 0 with a Narrow row, or 1 with a Wide row, becomes 2.
        if ((p.index[5] == 0 && narrow) || (p.index[5] == 1 && !narrow)) p.index[5] = 2;
    }

    QStringList &list = p.items[7];
    const QString number = QString::number(channel);
    // The search starts at 1 so that the none entry is never matched.
    const int at = list.indexOf(number, 1);
    const bool inScan = used && row[6] == QLatin1String("Yes");
    if (at < 0 && inScan) {
        // The selected text is saved before sorting so the selection follows its channel. With
        // [none, 12, 5] and "5" selected at index 2, adding 3 gives [none, 12, 3, 5], and the
        // selection moves to index 3.
        const QString selected = p.selectedText(7);
        list.append(number);
        QStringList channels = list.mid(1);
        std::sort(channels.begin(), channels.end());
        list = QStringList{list.first()} + channels;
        if (p.index[7] > 0) p.index[7] = int(list.indexOf(selected));
    } else if (at >= 0 && !inScan) {
        list.removeAt(at);
        // Removing the selected channel selects none. Removing an entry before the selection
        // shifts the index down by one.
        if (p.index[7] == at)
            p.index[7] = 0;
        else if (p.index[7] > at)
            --p.index[7];
        // Fewer than three items means the none entry plus at most one channel, so the scan
        // function index is set to 0.
        if (list.size() < 3) p.index[6] = 0;
    }
}
