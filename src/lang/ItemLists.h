#pragma once

#include <QString>
#include <QStringList>

// The settings panel's item lists in both interface languages. Each list has the same items,
// index for index, in either language, so an item index means the same setting in both.

enum class ItemList {
    MonitorKey,     // ComboBox2, rebuilt whole
    TimeOutOff,     // ComboBox3, item 0 only (the second values stay)
    Bandwidth,      // ComboBox5, rebuilt whole
    ScanFunction,   // ComboBox6, rebuilt whole
    PriorityNone,   // ComboBox7, item 0 only (the channel numbers stay)
    ScanReply,      // ComboBox8, rebuilt whole
    ScanCycleTime,  // ComboBox9: off, 0.3 .. 5.0 (49 items)
    ScanDwellTime,  // ComboBox10: off, 0.5 .. 5.0 (11 items)
    VoxDelay,       // ComboBox12: 0.5 .. 9.0 (18 items, no off)
};

// The items of a list in the given language; for the item-0-only lists, that one item.
QStringList LanguageItems(ItemList list, bool chinese);

// True for the lists of which only item 0 depends on the language.
bool ReplacesItemZeroOnly(ItemList list);

// Unit suffix of the time lists, with its leading blank: " 秒" or " s".
QString TimeSuffix(bool chinese);

// "2.5" + suffix for 25 tenths.
QString TimeItem(int tenths, const QString &suffix);

// The whole item list of settings list ComboBox n (2..12) in the given language: the
// language's items where the list has them, the numbers elsewhere (ComboBox3's 30..300,
// ComboBox4's 0..9, ComboBox11's 1..9). Empty for another n.
QStringList SettingsListItems(int n, bool chinese);
