#pragma once

#include "codec/MemoryImage.h"

class TForm1;

// The memory image the window would write: block 0 from the model selector, blocks 1..6 and
// the 128 records encoded from the settings panel and the channel table as they stand now.
MemoryImage MemoryImageOfWindow(const TForm1 &form);
