#include "window/datafile/WindowImage.h"

#include "window/Unit1.h"
#include "codec/SettingsCodec.h"

#include <QComboBox>

MemoryImage MemoryImageOfWindow(const TForm1 &form) {
    MemoryImage image;
    image.ident = IdentBlockText(form.ComboBox1->currentIndex());
    for (int n = 1; n <= kSettingsBlockCount; ++n) image.blocks[n - 1] = form.EncodeSettingsBlock(n);
    for (int n = 1; n <= kChannelCount; ++n) image.records[n - 1] = form.EncodeChannel(n);
    return image;
}
