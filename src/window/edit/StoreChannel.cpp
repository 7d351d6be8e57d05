// Storing the editor's channel into its row, clearing one channel or all of them.
#include "window/Unit1.h"
#include "window/edit/EditEventFilter.h"
#include "edit/InputRules.h"
#include "window/edit/PriorityList.h"
#include "window/edit/UndoableChange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A channel left the scan list: it can no longer be the priority channel, and with fewer than
// two scan channels left there is nothing to scan.
void removeFromScanList(TForm1 &f, int index) {
    QComboBox *list = f.ComboBox7;
    const bool wasPriority = list->currentIndex() == index;
    list->removeItem(index);
    if (wasPriority) list->setCurrentIndex(0);
    if (list->count() < 3) {
        f.ComboBox6->setCurrentIndex(0);
        for (QComboBox *c : {f.ComboBox6, f.ComboBox7, f.ComboBox8, f.ComboBox9, f.ComboBox10})
            c->setEnabled(false);
    }
}

// The radio buttons take a box's text unchecked, so a box the user left with a refused text and
// then selected again would carry it into the row: check the selected boxes once more.
bool checkSelectedSignalling(TForm1 &f, bool transmit) {
    if (transmit) {
        if (f.RadioButton6->isChecked()) return f.ComboBox17Exit();
        if (f.RadioButton7->isChecked()) return f.ComboBox18Exit();
        if (f.RadioButton8->isChecked()) return f.ComboBox19Exit();
    } else {
        if (f.RadioButton2->isChecked()) return f.ComboBox14Exit();
        if (f.RadioButton3->isChecked()) return f.ComboBox15Exit();
        if (f.RadioButton4->isChecked()) return f.ComboBox16Exit();
    }
    return true;
}

QString yesNo(const QCheckBox *box) { return box->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"); }

}  // namespace

void TForm1::sbtOkClick() {
    const int n = Edit5->text().toInt();
    if (n < 1 || n > Grid->RowCount() - 1) return;
    UndoableChange change(*this, CheckBox5->isChecked() ? ChangeKind::ClearChannel : ChangeKind::StoreChannel, n);

    // 1. The field the user is in is checked as leaving it would: OK takes no focus and Enter
    //    leaves it none either, and a message box on the way must not decide whether the
    //    frequency copy rule ran. A refusal ends this attempt with its message.
    if (!editFilter_->commitPendingEdit()) return;
    const int refusalsBefore = editFilter_->refusals();
    Edit6->setFocus();
    if (editFilter_->refusals() != refusalsBefore) return;

    // 2. Clear case.
    if (CheckBox5->isChecked()) {
        SetEditorMode(EditorMode::Close);
        StoreRow(n, ChannelRow{});
        return;
    }

    // 3. - 4. Frequencies, then the signalling boxes in use.
    if (!AcceptFrequency(Edit6)) return;
    const bool inhibit = CheckBox6->isChecked();
    if (!inhibit && !AcceptFrequency(Edit7)) return;
    if (!checkSelectedSignalling(*this, false)) return;
    if (!inhibit && !checkSelectedSignalling(*this, true)) return;

    // 5. - 7. The row, the bandwidth policy and the priority list. With transmit inhibited the
    //    transmit side stays empty, whatever reached Edit7 by other means than typing.
    if (inhibit) Edit7->clear();
    StoreRow(n, ChannelRow{Edit6->text(), rxSignalling, inhibit ? QString() : Edit7->text(),
                           inhibit ? QString() : txSignalling,
                           ComboBox13->currentIndex() == 1 ? QStringLiteral("Low") : QStringLiteral("High"),
                           CheckBox7->isChecked() ? QStringLiteral("Narrow") : QStringLiteral("Wide"),
                           yesNo(CheckBox8), yesNo(CheckBox10), yesNo(CheckBox9)});

    // 8.
    SetEditorMode(EditorMode::Close);
}

void TForm1::StoreRow(int n, const ChannelRow &row) {
    if (n < 1 || n > Grid->RowCount() - 1) return;
    for (int col = 1; col <= kRowColumns; ++col)
        Grid->SetCells(col, n, row[col - 1]);
    const QString c = QString::number(n);

    // An empty channel cannot stay in the scan list or be the priority channel.
    if (row[0].isEmpty()) {
        const int at = FindPriorityChannel(ComboBox7, c);
        if (at > 0) removeFromScanList(*this, at);
        return;
    }

    // A channel that contradicts a fixed bandwidth policy makes the policy optional.
    const bool narrow = row[5] == QLatin1String("Narrow");
    if ((ComboBox5->currentIndex() == 0 && narrow) || (ComboBox5->currentIndex() == 1 && !narrow))
        ComboBox5->setCurrentIndex(2);

    // The priority channel list follows the scan list.
    const bool scan = row[6] == QLatin1String("Yes");
    const int at = FindPriorityChannel(ComboBox7, c);
    if (at < 0) {
        if (scan) {
            AddPriorityChannel(ComboBox7, c);
            if (ComboBox7->count() > 2) ComboBox6->setEnabled(true);
        }
    } else if (!scan) {
        removeFromScanList(*this, at);
    }
}

void TForm1::CheckBox5Click() {
    if (CheckBox5->isChecked()) {
        ResetChannelEditor(EditorForm::Cleared);
    } else {
        ResetChannelEditor(EditorForm::Blank);
        Edit6->clear();
        Edit7->clear();
        Edit6->setFocus();
    }
}

void TForm1::CheckBox6Click() {
    if (!CheckBox6->isChecked()) return;
    Edit7->clear();
    RadioButton5->setChecked(true);
    txSignalling = QStringLiteral("No");
    for (QComboBox *box : {ComboBox17, ComboBox18, ComboBox19})
        box->setEnabled(false);
}

void TForm1::toolClearClick() {
    UndoableChange change(*this, ChangeKind::ClearAll);
    const bool confirmed =
        ui().confirm(ConfirmRequest{windowTitle(), Hint(toolClear), sbtOk->text(), sbtCancel->text()});
    if (!confirmed) return;
    ClearAllData();
    ComboBox1->setCurrentIndex(0);
    bandLow = 400;
    bandHigh = 470;
    SetRememberedModel(0);
}
