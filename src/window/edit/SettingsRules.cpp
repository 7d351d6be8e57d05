// Rules that tie the radio-wide settings panel together.
#include "window/Unit1.h"

#include <QComboBox>
#include <QPushButton>

void TForm1::ComboBox1Change() {
    const int picked = ComboBox1->currentIndex();
    // Picking the variant already in use changes nothing, so there is nothing to ask.
    if (picked == RememberedModel()) return;
    const bool confirmed =
        ui().confirm(ConfirmRequest{windowTitle(), Hint(toolClear), sbtOk->text(), sbtCancel->text()});
    if (!confirmed) {
        ComboBox1->setCurrentIndex(RememberedModel());
        return;
    }
    SetRememberedModel(picked);
    ClearAllData();
    SetBandLimitsFromModel(picked);
}

void TForm1::ComboBox5Change() {
    const int policy = ComboBox5->currentIndex();
    if (policy != 0 && policy != 1) return;
    const QString text = policy == 0 ? QStringLiteral("Wide") : QStringLiteral("Narrow");
    for (int r = 1; r < Grid->RowCount(); ++r)
        if (!Grid->Cells(1, r).isEmpty()) Grid->SetCells(6, r, text);
}

void TForm1::ComboBox6Change() {
    const bool on = ComboBox6->currentIndex() > 0;
    for (QComboBox *c : {ComboBox7, ComboBox8, ComboBox9, ComboBox10})
        c->setEnabled(on);
}
