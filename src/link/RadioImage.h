#pragma once

#include "codec/ImageContents.h"
#include "link/Transfer.h"

#include <functional>

// The whole radio read into values, with no window to fill: for the command line and for
// comparing the window with the radio.
struct RadioImageRead {
    TransferResult result;   // the read's own outcome and code (R1..R9, model error)
    QString contentsError;   // set when the read succeeded but the image cannot be taken apart
    ImageContents contents;  // the radio as the window would show it after a read
    MemoryImage image;       // what the window would hold, save and write after a read

    bool ok() const { return result.ok() && contentsError.isEmpty(); }
};

// Runs the read sequence on an open port. Every record and block that passed the frame checks is
// taken in; the whole image is then decoded as the window decodes it, keeping every byte, so
// contents the decoders refuse are a contents error (`contentsError`), never a link failure.
RadioImageRead ReadRadioImage(LinkPort &port, const std::function<void()> &pump = {},
                              const std::function<void(int done)> &progress = {});
