#pragma once

#include "codec/SettingsCodec.h"

#include <QString>

class TForm1;

// Moving the settings panel between the window's controls and a SettingsPanel value.

// Reads every control of the panel (ComboBox1..ComboBox12 with their items, CheckBox1..4,
// Edit1..4) and the time lists' unit suffix.
SettingsPanel ReadSettingsPanel(const TForm1 &form);

// Writes the selections, check states and edit texts of settings block `block` (1..6), or of
// all six blocks' controls plus ComboBox5 for block 0. Item lists and the model selector are
// never written. List selections run no change reaction; a check box that changes runs its
// reaction as a click would.
void WriteSettingsPanel(TForm1 &form, const SettingsPanel &panel, int block = 0);
