#include "window/datafile/WindowImage.h"

#include "codec/SettingsCodec.h"
#include "window/Unit1.h"

#include <QComboBox>

MemoryImage MemoryImageOfWindow(const TForm1 &form) {
    MemoryImage image;
    image.ident = IdentBlockText(form.ComboBox1->currentIndex());
    for (int n = 1; n <= kSettingsBlockCount; ++n) image.blocks[n - 1] = form.EncodeSettingsBlock(n);
    for (int n = 1; n <= kChannelCount; ++n) image.records[n - 1] = form.EncodeChannel(n);
    return image;
}

bool LoadMemoryImage(TForm1 &form, const MemoryImage &image, int *badLine, const std::function<void()> &beforeBlocks) {
    auto fail = [badLine](int line) {
        if (badLine) *badLine = line;
        return false;
    };
    const int model = ModelIndexFromIdent(image.ident);
    if (model < 0) return fail(1);
    form.ClearAllData();
    form.ComboBox1->setCurrentIndex(model);  // a selection from code asks no model-change question
    form.SetRememberedModel(model);
    form.SetBandLimitsFromModel(model);
    form.keptImage.ident = image.ident.toUpper();
    // Records first: decoding block 4 looks the priority channel up among the channels that
    // the records entered into the priority list.
    for (int n = 1; n <= kChannelCount; ++n)
        if (!form.DecodeChannel(n, image.records[n - 1])) return fail(n + 7);
    if (beforeBlocks) beforeBlocks();
    for (int n = 1; n <= kSettingsBlockCount; ++n)
        if (!form.DecodeSettingsBlock(n, image.blocks[n - 1])) return fail(n + 1);
    return true;
}
