#pragma once

#include "codec/ImageContents.h"
#include "codec/MemoryImage.h"

#include <QList>

#include <array>
#include <utility>

// Copied channels put back into the table. The rows fill the channels from the first one on,
// in the order they were copied; the channels they were copied from play no part, so a copy
// can go anywhere and its source never changes.
struct ChannelPaste {
    int first = 1;  // the channel the first row goes to
    int count = 0;  // rows to paste
    // Target channel and row, in the copy's order; empty when the rows do not fit.
    QList<std::pair<int, ChannelRow>> channels;
    // Used channels whose row the paste changes, ascending: the ones to ask about.
    QList<int> replaced;

    int room() const { return kChannelCount - first + 1; }  // channels from the first one on
    bool fits() const { return count <= room(); }
};

// Places rows at firstChannel (1..128) and below in table. Rows that would run past channel
// 128 place nothing at all, so a paste is never half done.
ChannelPaste PlaceChannels(const std::array<ChannelRow, kChannelCount> &table, const QList<ChannelRow> &rows,
                           int firstChannel);

// Stores a paste that fits as storing from the channel editor does (bandwidth policy, priority
// list and scan function kept in step), channels in the scan list first so the scan function
// is not switched off on the way. A paste that does not fit changes nothing.
void ApplyChannelPaste(ImageContents &contents, const ChannelPaste &paste);
