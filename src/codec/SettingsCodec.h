#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The radio-wide settings panel as plain values, and its conversion to and from the six 8-byte
// settings blocks (16 hex digits each). Also the identification block (block 0).

// State of the settings panel. Arrays are indexed by the control's number, so index[7] is
// ComboBox7's selection and edit[2] is Edit2's text; the unused low slots stay at their
// initial values.
struct SettingsPanel {
    int modelIndex = 0;                 // ComboBox1
    std::array<int, 13> index;          // ComboBox2..ComboBox12: item index, -1 = no selection
    std::array<QStringList, 13> items;  // ComboBox2..ComboBox12: item texts
    std::array<bool, 5> checked{};      // CheckBox1..CheckBox4
    std::array<QString, 5> edit;        // Edit1..Edit4
    QString timeSuffix;                 // unit suffix of the time lists ComboBox9, 10, 12

    SettingsPanel() { index.fill(-1); }

    // Text of ComboBox n's selected item; empty without a selection.
    QString selectedText(int n) const {
        const int i = index[n];
        return i >= 0 && i < items[n].size() ? items[n][i] : QString();
    }

    bool operator==(const SettingsPanel &o) const {
        return modelIndex == o.modelIndex && index == o.index && items == o.items && checked == o.checked &&
               edit == o.edit && timeSuffix == o.timeSuffix;
    }
    bool operator!=(const SettingsPanel &o) const { return !(*this == o); }
};

// The panel with the item lists of the given language (English or Chinese), the priority list
// holding only its none entry, and the default selections of the window's "load defaults".
SettingsPanel DefaultSettingsPanel(bool english = false);

// Block n (1..6) of the panel: always 16 upper-case hex digits (empty for another n).
//
// A list without a selection (left by decoding a value that names none of its items) writes a
// value that again names no item, so that the block decodes back to the same panel: "00" for
// every list except the monitor key, where 00 is the momentary monitor and "FF" is written.
// Two lists have no such value: the squelch level writes "00" (level 0), and the priority list
// writes "FFFF" (its none entry), as it does for the none entry itself.
// Edit texts the field rules would not let through are read the way those rules read them: a
// DTMF code keeps only its hex digits (the digits typed, and letters read from a radio), a DTMF time that is not 0-999 counts as the field's default
// (lead-in 300 ms, transmission and pause 50 ms).
QString EncodeSettingsBlockText(int block, const SettingsPanel &panel);

// Sets the fields of block n (1..6) in panel from hex (either case). Returns false, with a
// short English reason in *error and panel unchanged, only when n is not 1..6 or hex is not 16
// hex digits: whatever a radio holds is taken in. A value that names no item of its list
// (a squelch level or VOX gain that is no decimal digit, a time-out that is not decimal
// included) leaves that list at -1; a DTMF time that is not decimal gives an empty text. The
// DTMF code is what follows the leading F filler, up to all six nibbles, letters A-F kept, so
// a radio's code survives a read and a write unchanged.
// Decoding block 4 does not touch the enabled state of the scan controls: the window does that.
bool DecodeSettingsBlockText(int block, const QString &hex, SettingsPanel &panel, QString *error = nullptr);

// Encodes block n over kept, the block as it was loaded (read from a radio or a file), so that
// bytes the panel cannot show survive: a field is written from the panel only when its
// encoding differs from that of the panel kept decodes to; a list without a selection keeps
// its field; bytes that no control owns stay as loaded (an erased radio's FF stays FF).
// Without a kept block (not 16 hex digits, e.g. empty) this is EncodeSettingsBlockText.
QString EncodeSettingsBlockOver(int block, const SettingsPanel &panel, const QString &kept);

// ---- identification block (block 0): bytes 0-1 not interpreted, bytes 2-7 the model code ----

// "158VRJ", "258VRJ", "458VRJ" for model selector indexes 0, 1, 2; empty otherwise.
QString ModelCode(int modelIndex);

// The model selector index named by the first character of a model code ('1', '2', '4');
// -1 (a model error) for anything else.
int ModelIndexFromCodeChar(QChar first);

// The model selector index named by an identification block's byte 2 (hex digits 5-6):
// 0x31, 0x32 or 0x34. -1 (a model error) for any other value or a block that is not 16 hex
// digits. Bytes 3-7 are not looked at.
int ModelIndexFromIdent(const QString &identHex);

// True when bytes 2-7 of the identification block are exactly the model code of modelIndex:
// the check made before writing to a radio.
bool IdentMatchesModel(const QString &identHex, int modelIndex);

// The identification block as written into data files: 0000 followed by the model code's
// ASCII bytes, "000031353856524A" for index 0; empty for an unknown index.
QString IdentBlockText(int modelIndex);
