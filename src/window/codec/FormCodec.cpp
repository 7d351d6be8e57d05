#include "window/codec/FormCodec.h"

#include "window/Unit1.h"
#include "codec/ChannelCodec.h"
#include "codec/HexText.h"
#include "window/edit/PriorityList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace {

constexpr int kDtmfCodeMaxLength = 5;

QComboBox *list(const TForm1 &f, int n) {
    QComboBox *const lists[] = {nullptr,      f.ComboBox1,  f.ComboBox2, f.ComboBox3, f.ComboBox4,
                                f.ComboBox5,  f.ComboBox6,  f.ComboBox7, f.ComboBox8, f.ComboBox9,
                                f.ComboBox10, f.ComboBox11, f.ComboBox12};
    return lists[n];
}

QCheckBox *box(const TForm1 &f, int n) {
    QCheckBox *const boxes[] = {nullptr, f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4};
    return boxes[n];
}

QLineEdit *edit(const TForm1 &f, int n) {
    QLineEdit *const edits[] = {nullptr, f.Edit1, f.Edit2, f.Edit3, f.Edit4};
    return edits[n];
}

// The controls each block owns (block 0: all of them, and the bandwidth policy).
struct BlockControls {
    std::vector<int> lists, boxes, edits;
};

const BlockControls &controlsOf(int block) {
    static const BlockControls blocks[] = {
        {{2, 4, 3, 6, 7, 8, 9, 10, 11, 12, 5}, {1, 2, 3, 4}, {1, 4, 2, 3}},
        {{2, 4}, {}, {}},
        {{3}, {}, {}},
        {{}, {1, 2}, {}},
        {{6, 7, 8, 9, 10}, {}, {}},
        {{11, 12}, {3}, {}},
        {{}, {4}, {1, 4, 2, 3}},
    };
    return blocks[block];
}

}  // namespace

SettingsPanel ReadSettingsPanel(const TForm1 &form) {
    SettingsPanel p;
    p.modelIndex = form.ComboBox1->currentIndex();
    for (int n = 2; n <= 12; ++n) {
        const QComboBox *c = list(form, n);
        p.index[n] = c->currentIndex();
        for (int i = 0; i < c->count(); ++i)
            p.items[n] << c->itemText(i);
    }
    for (int n = 1; n <= 4; ++n) {
        p.checked[n] = box(form, n)->isChecked();
        p.edit[n] = edit(form, n)->text();
    }
    p.timeSuffix = form.timeSuffix;
    return p;
}

void WriteSettingsPanel(TForm1 &form, const SettingsPanel &panel, int block) {
    if (block < 0 || block > 6) return;
    const BlockControls &owned = controlsOf(block);
    for (int n : owned.lists)
        list(form, n)->setCurrentIndex(panel.index[n]);
    for (int n : owned.boxes)
        box(form, n)->setChecked(panel.checked[n]);
    for (int n : owned.edits) {
        QLineEdit *e = edit(form, n);
        // A radio's DTMF code may fill all six digits; the field, made for five, shows it whole
        // rather than cut (which would write back another code).
        if (n == 1) e->setMaxLength(std::max(kDtmfCodeMaxLength, int(panel.edit[n].size())));
        e->setText(panel.edit[n]);
    }
}

// ---- TForm1 bindings ----

QString TForm1::EncodeChannel(int row) const {
    if (row < 1 || row > kChannelCount) return QString();
    ChannelRow cells;
    for (int c = 0; c < kRowColumns; ++c)
        cells[c] = Grid->Cells(c + 1, row);
    return EncodeChannelRowOver(cells, keptImage.records[row - 1]);
}

bool TForm1::DecodeChannel(int row, const QString &record) {
    if (row < 1 || row > kChannelCount) return false;
    ChannelRow cells;
    // A record beginning with FF is an unused channel whatever follows (every load skips it).
    const bool unused = record.startsWith(QLatin1String("FF"), Qt::CaseInsensitive);
    const DecodeStatus status = unused && record.size() == 32 && hextext::isHex(record)
                                    ? DecodeStatus::Unused
                                    : DecodeChannelRecord(record, cells);
    if (status == DecodeStatus::Malformed) return false;
    // Kept as loaded: encoding starts from it, so what the row cannot show goes back unchanged.
    keptImage.records[row - 1] = record.toUpper();
    if (status == DecodeStatus::Unused) return true;
    for (int c = 0; c < kRowColumns; ++c)
        Grid->SetCells(c + 1, row, cells[c]);
    if (cells[6] == QLatin1String("Yes")) {
        AddPriorityChannel(ComboBox7, QString::number(row));
        // Scanning needs at least two channels besides the none entry.
        if (ComboBox7->count() >= 3) ComboBox6->setEnabled(true);
    }
    return true;
}

QString TForm1::EncodeSettingsBlock(int block) const {
    if (block < 1 || block > kSettingsBlockCount) return QString();
    return EncodeSettingsBlockOver(block, ReadSettingsPanel(*this), keptImage.blocks[block - 1]);
}

bool TForm1::DecodeSettingsBlock(int block, const QString &hex) {
    SettingsPanel panel = ReadSettingsPanel(*this);
    if (!DecodeSettingsBlockText(block, hex, panel)) return false;
    keptImage.blocks[block - 1] = hex.toUpper();
    if (block == 4) {
        // The scan function first, then the controls it enables, then the rest of the block.
        ComboBox6->setCurrentIndex(panel.index[6]);
        if (panel.index[6] > 0)
            for (QComboBox *c : {ComboBox6, ComboBox7, ComboBox8, ComboBox9, ComboBox10})
                c->setEnabled(true);
    }
    WriteSettingsPanel(*this, panel, block);
    return true;
}
