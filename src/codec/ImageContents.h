#pragma once

#include "codec/MemoryImage.h"
#include "codec/SettingsCodec.h"

#include <QString>

#include <array>

// A memory image taken apart as the window takes it in: the model, the 128 channel rows and the
// settings panel (with English item lists). Used where there is no window: the command line.
struct ImageContents {
    int modelIndex = 0;
    std::array<ChannelRow, kChannelCount> rows;  // an unused channel is nine empty texts
    SettingsPanel panel = DefaultSettingsPanel(true);
    // The image as it was decoded, kept so that encoding writes back every byte the rows and the
    // panel cannot show, and every field nobody changed, as it came. Empty pieces: nothing kept.
    MemoryImage kept;
};

// Decodes an image the way reading the radio or opening a file does: the model from block 0,
// every used record into its row (the priority list gains the channels in the scan list,
// sorted as text), then blocks 1..6. False, with a reason naming the piece, for a model code
// that names no variant or a record or block the decoders refuse.
bool DecodeImage(const MemoryImage &image, ImageContents &contents, QString *error = nullptr);

// The image the window would write for these contents (block 0 from the model): each record
// and block encoded over its kept piece (EncodeChannelRowOver, EncodeSettingsBlockOver), so an
// image decoded and encoded untouched comes back byte for byte, apart from block 0.
MemoryImage EncodeImage(const ImageContents &contents);

// Stores a row as the channel editor's OK does: the bandwidth policy turns optional when the
// row contradicts it, and the priority list gains or loses the channel with its scan flag (a
// removed priority channel selects the none entry; fewer than two channels left turn the scan
// function off). An empty row clears the channel and takes it out of the priority list too.
void StoreChannelRow(ImageContents &contents, int channel, const ChannelRow &row);
