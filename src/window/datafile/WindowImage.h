#pragma once

#include "codec/MemoryImage.h"

#include <QString>

#include <functional>

class TForm1;

// The memory image the window would write: block 0 from the model selector, blocks 1..6 and
// the 128 records encoded from the settings panel and the channel table as they stand now,
// each over the piece kept from the last load.
MemoryImage MemoryImageOfWindow(const TForm1 &form);

// Puts a whole image into the window, as opening a data file does: all data cleared, the model
// of block 0 selected (with its band limits), the records, then blocks 1..6 (the priority
// channel is looked up among the channels the records entered). Afterwards
// MemoryImageOfWindow(form) gives image back, block 0 apart (it is rebuilt from the model).
// The current file name is left empty. False with *badLine (the data file's line number, 1 for
// block 0) when a piece cannot be taken; the window then holds what came before it.
// `beforeBlocks` runs between the records and the blocks (undo puts its priority list there).
bool LoadMemoryImage(TForm1 &form, const MemoryImage &image, int *badLine = nullptr,
                     const std::function<void()> &beforeBlocks = {});
