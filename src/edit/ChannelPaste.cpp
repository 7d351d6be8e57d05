/*
 * Plans a paste of copied channel rows from a target channel on, noting which used channels would
 * change so the caller can ask first, then stores the plan.
 */
#include "edit/ChannelPaste.h"

#include "datafile/ChannelCsv.h"

ChannelPaste PlaceChannels(const std::array<ChannelRow, kChannelCount> &table, const QList<ChannelRow> &rows,
                           int firstChannel) {
    ChannelPaste paste;
    // An out-of-range start is clamped to 1..128. With first 120 and 10 rows, room is 9, fits() is
    // false and the plan stays empty.
    paste.first = qBound(1, firstChannel, kChannelCount);
    paste.count = int(rows.size());
    if (!paste.fits()) return paste;
    for (int i = 0; i < paste.count; ++i) {
        const int channel = paste.first + i;
        const ChannelRow &old = table[channel - 1];
        paste.channels.append({channel, rows[i]});
        // A channel is used when its first cell is non-empty; pasting an identical row does not
        // count as replacing it.
        if (!old[0].isEmpty() && old != rows[i]) paste.replaced << channel;
    }
    return paste;
}

void ApplyChannelPaste(ImageContents &contents, const ChannelPaste &paste) {
    if (!paste.fits()) return;
    for (const auto &[channel, row] : ScanListFirst(paste.channels))
        StoreChannelRow(contents, channel, row);
}
