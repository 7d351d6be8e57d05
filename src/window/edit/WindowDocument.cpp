#include "window/edit/WindowDocument.h"

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"
#include "window/Unit1.h"
#include "window/datafile/WindowImage.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

std::array<QComboBox *, 5> scanControls(const TForm1 &f) {
    return {f.ComboBox6, f.ComboBox7, f.ComboBox8, f.ComboBox9, f.ComboBox10};
}

}  // namespace

DocumentState DocumentStateOfWindow(const TForm1 &form) {
    DocumentState s;
    s.image = MemoryImageOfWindow(form);
    s.kept = form.keptImage;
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
    LoadMemoryImage(form, state.image, nullptr, [&] {
        // The list as it stood (it may hold a channel cleared in the editor), so that block 4
        // selects the priority channel among the same items.
        QComboBox *list = form.ComboBox7;
        const QString none = list->itemText(0);
        list->clear();
        list->addItem(none);
        list->addItems(state.priorityChannels);
        list->setCurrentIndex(0);
    });
    // The decoders kept the image's own pieces; the encoders start from the pieces kept then.
    form.keptImage = state.kept;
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
    const DocumentState before = DocumentStateOfWindow(form);
    if (LoadMemoryImage(form, image)) return true;
    // A piece the decoders refuse: the window goes back to exactly what it held.
    ApplyDocumentState(form, before);
    return false;
}
