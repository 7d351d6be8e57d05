// Key filters and the checks that run when the focus leaves an editor or DTMF field.
#include "window/Unit1.h"
#include "window/edit/EditEventFilter.h"
#include "edit/InputRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// ---------------------------------------------------------------------------------------------
// Key filters

void TForm1::ComboBox14KeyPress(QChar &key) {
    // A refused key is replaced by a null character through the reference, and every key filter
    // here reports a refusal the same way.
    if (!ToneKeyPasses(key)) key = QChar();
}

void TForm1::ComboBox15KeyPress(QChar &key) {
    if (!CodeKeyPasses(key)) key = QChar();
}

void TForm1::Edit1KeyPress(QChar &key) {
    if (!DtmfKeyPasses(key)) key = QChar();
}

void TForm1::Edit6KeyPress(QChar &key) {
    // Only a key the frequency filter accepts can go on to reset the editor below.
    if (!FrequencyKeyPasses(key)) {
        key = QChar();
        return;
    }
    if (key.unicode() < 0x20 || key.unicode() == 0x7F) return;  // editing keys start nothing
    // The first character typed into a cleared channel starts a fresh one.
    if (CheckBox5->isChecked()) ResetChannelEditor(EditorForm::Blank);
}

void TForm1::Edit7KeyPress(QChar &key) {
    if (!FrequencyKeyPasses(key)) {
        key = QChar();
        return;
    }
    if (key.unicode() < 0x20 || key.unicode() == 0x7F) return;  // editing keys start nothing
    // After the reset, Edit7 gets the focus back with nothing selected and the cursor at the end,
    // so the key being handled is added to its text instead of replacing a selection.
    if (CheckBox5->isChecked()) {
        ResetChannelEditor(EditorForm::Blank);
        Edit7->setFocus();
        Edit7->deselect();
        Edit7->end(false);
    }
    // Typing a transmit frequency ends transmit inhibit.
    if (CheckBox6->isChecked()) CheckBox6->setChecked(false);
}

// ---------------------------------------------------------------------------------------------
// Tone and code fields

namespace {

QString &sideText(TForm1 &f, QComboBox *box) {
    // Boxes 14, 15 and 16 hold the receive signalling and any other box writes the transmit text;
    // it is returned by reference, so callers assign into the form directly.
    return (box == f.ComboBox14 || box == f.ComboBox15 || box == f.ComboBox16) ? f.rxSignalling : f.txSignalling;
}

bool checkTone(TForm1 &f, EditEventFilter &filter, QComboBox *box) {
    const QString tone = CheckTone(box->currentText());
    // An empty result from CheckTone is the refusal: the box keeps the focus and shows its hint,
    // with its text left unselected.
    if (tone.isEmpty()) {
        filter.refuse(box, TForm1::Hint(box), false);
        return false;
    }
    // The checked form of the tone replaces what was typed, and that side's signalling becomes the
    // tone with the CTS: prefix.
    box->setEditText(tone);
    sideText(f, box) = QStringLiteral("CTS:") + tone;
    return true;
}

bool checkCode(TForm1 &f, EditEventFilter &filter, QComboBox *box, bool inverted) {
    const QString code = CheckCode(box->currentText());
    if (code.isEmpty()) {
        filter.refuse(box, TForm1::Hint(box), false);
        return false;
    }
    box->setEditText(code);
    // The inverted flag picks the DTS- prefix, which boxes 16 and 19 use, over DTS+.
    sideText(f, box) = (inverted ? QStringLiteral("DTS-:") : QStringLiteral("DTS+:")) + code;
    return true;
}

}  // namespace

bool TForm1::ComboBox14Exit() { return checkTone(*this, *editFilter_, ComboBox14); }
bool TForm1::ComboBox17Exit() { return checkTone(*this, *editFilter_, ComboBox17); }
bool TForm1::ComboBox15Exit() { return checkCode(*this, *editFilter_, ComboBox15, false); }
bool TForm1::ComboBox18Exit() { return checkCode(*this, *editFilter_, ComboBox18, false); }
bool TForm1::ComboBox16Exit() { return checkCode(*this, *editFilter_, ComboBox16, true); }
bool TForm1::ComboBox19Exit() { return checkCode(*this, *editFilter_, ComboBox19, true); }

// ---------------------------------------------------------------------------------------------
// Frequency fields

void TForm1::Edit6Exit() {
    // A simplex channel needs its frequency typed only once.
    if (Edit7->text().isEmpty() && !Edit6->text().isEmpty() && !CheckBox6->isChecked()) Edit7->setText(Edit6->text());
}

void TForm1::Edit7Exit() {
    // Unlike Edit6Exit, the copy back to the receive field does not look at transmit inhibit.
    if (Edit6->text().isEmpty() && !Edit7->text().isEmpty()) Edit6->setText(Edit7->text());
}

bool TForm1::AcceptFrequency(QLineEdit *field) {
    const FrequencyCheck check = CheckFrequency(field->text(), bandLow, bandHigh);
    if (check.verdict != FrequencyVerdict::Accepted) {
        // Both fields show Edit6's hint, and the text is selected unless the field was empty.
        editFilter_->refuse(field, Hint(Edit6), check.verdict != FrequencyVerdict::Empty);
        return false;
    }
    // An accepted frequency is rewritten in the form the check returns.
    field->setText(check.text);
    return true;
}

// ---------------------------------------------------------------------------------------------
// DTMF times: a bad value is replaced silently

void TForm1::Edit2Exit() { Edit2->setText(DtmfTimeText(Edit2->text(), 10, 500, QStringLiteral("50"))); }
void TForm1::Edit3Exit() { Edit3->setText(DtmfTimeText(Edit3->text(), 10, 500, QStringLiteral("50"))); }
// Edit4 takes the wider limits 50 and 700, with 300 as its replacement text.
void TForm1::Edit4Exit() { Edit4->setText(DtmfTimeText(Edit4->text(), 50, 700, QStringLiteral("300"))); }
