#include "window/edit/WindowDocument.h"

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"
#include "window/Unit1.h"
#include "window/datafile/WindowImage.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace {

std::array<QComboBox *, 5> scanControls(const TForm1 &f) {
    return {f.ComboBox6, f.ComboBox7, f.ComboBox8, f.ComboBox9, f.ComboBox10};
}

// The loading order of Open: everything emptied, the model, the records, then the blocks, since
// decoding block 4 looks the priority channel up among the channels the records entered.
// `beforeBlocks` runs between records and blocks.
void loadImage(TForm1 &f, const MemoryImage &image, int model, const std::function<void()> &beforeBlocks = {}) {
    f.ClearAllData();
    f.ComboBox1->setCurrentIndex(model);  // from code: no model-change question
    f.SetRememberedModel(model);
    f.SetBandLimitsFromModel(model);
    for (int n = 1; n <= kChannelCount; ++n) {
        const QString &record = image.records[n - 1];
        if (!record.startsWith(QLatin1String("FF"))) f.DecodeChannel(n, record);
    }
    if (beforeBlocks) beforeBlocks();
    for (int m = 1; m <= kSettingsBlockCount; ++m)
        f.DecodeSettingsBlock(m, image.blocks[m - 1]);
}

}  // namespace

DocumentState DocumentStateOfWindow(const TForm1 &form) {
    DocumentState s;
    s.image = MemoryImageOfWindow(form);
    s.modelIndex = form.ComboBox1->currentIndex();
    s.rememberedModel = form.RememberedModel();
    s.bandLow = form.bandLow;
    s.bandHigh = form.bandHigh;
    s.bandwidthPolicy = form.ComboBox5->currentIndex();
    for (int i = 1; i < form.ComboBox7->count(); ++i)
        s.priorityChannels << form.ComboBox7->itemText(i);
    s.prioritySelection = form.ComboBox7->currentIndex();
    const auto scan = scanControls(form);
    for (std::size_t i = 0; i < scan.size(); ++i)
        s.scanEnabled[i] = scan[i]->isEnabledTo(form.Panel2);
    s.fileName = form.currentFileName;
    for (int n = 1; n <= kChannelCount; ++n) {
        ChannelRow shown;
        for (int c = 0; c < kRowColumns; ++c)
            shown[c] = form.Grid->Cells(c + 1, n);
        ChannelRow decoded;
        const QString &record = s.image.records[n - 1];
        if (!record.startsWith(QLatin1String("FF")) && DecodeChannelRecord(record, decoded) != DecodeStatus::Ok)
            decoded = ChannelRow{};
        if (shown != decoded) s.rowTexts.insert(n, shown);
    }
    return s;
}

void ApplyDocumentState(TForm1 &form, const DocumentState &state) {
    const QString progress = form.Memo6->text();
    loadImage(form, state.image, state.modelIndex, [&] {
        // The list as it stood (it may hold a channel cleared in the editor), so that block 4
        // selects the priority channel among the same items.
        QComboBox *list = form.ComboBox7;
        const QString none = list->itemText(0);
        list->clear();
        list->addItem(none);
        list->addItems(state.priorityChannels);
        list->setCurrentIndex(0);
    });
    form.ComboBox7->setCurrentIndex(state.prioritySelection);
    form.SetRememberedModel(state.rememberedModel);
    form.bandLow = state.bandLow;
    form.bandHigh = state.bandHigh;
    form.ComboBox5->setCurrentIndex(state.bandwidthPolicy);  // from code: the rows stay as they are
    const auto scan = scanControls(form);
    for (std::size_t i = 0; i < scan.size(); ++i)
        scan[i]->setEnabled(state.scanEnabled[i]);
    for (auto it = state.rowTexts.cbegin(); it != state.rowTexts.cend(); ++it)
        for (int c = 0; c < kRowColumns; ++c)
            form.Grid->SetCells(c + 1, it.key(), it.value()[c]);
    form.SetCurrentFileName(state.fileName);
    form.Memo6->setText(progress);
}

bool LoadImageIntoWindow(TForm1 &form, const MemoryImage &image) {
    const int model = ModelIndexFromIdent(image.ident);
    if (model < 0) return false;
    // Everything is checked before the window gives up what it holds.
    for (const QString &record : image.records) {
        ChannelRow row;
        if (!record.startsWith(QLatin1String("FF")) && DecodeChannelRecord(record, row) == DecodeStatus::Malformed)
            return false;
    }
    SettingsPanel panel = DefaultSettingsPanel();
    for (int m = 1; m <= kSettingsBlockCount; ++m)
        if (!DecodeSettingsBlockText(m, image.blocks[m - 1], panel)) return false;
    loadImage(form, image, model);
    return true;
}
