#pragma once

#include <QString>
#include <QStringList>

#include <array>

class IniFile;

// One text of the interface: its key in a language file and the built-in (Chinese) text used
// when the file, its section or the key is missing.
struct LanguageKey {
    const char *key;
    const char *defaultText;  // UTF-8
};

// The window's original 90 texts come first, in the order the language files have always
// listed them; the texts added since follow, group by group (CSV interchange, pasting, CSV
// problems, a write that stopped half-way, the radio history and the comparison with the radio,
// undo and unsaved work, finding the radio, arranging the channel plan).
constexpr int kOriginalLanguageKeyCount = 90;
constexpr int kLanguageKeyCount = 219;

// Section of the language files that holds the texts.
inline const char *const kLanguageSection = "String";
inline const char *const kChineseLanguageFile = "Multi_ch.ini";
inline const char *const kEnglishLanguageFile = "Multi_eng.ini";

// The keys in the order the window reads them.
const std::array<LanguageKey, kLanguageKeyCount> &LanguageKeys();

// Index of a key in LanguageKeys() (exact spelling), or -1.
int LanguageKeyIndex(const char *key);

QString LanguageDefault(int index);

// The text of every key, in table order: the file's value (also an empty one) or the default.
QStringList ReadLanguageTexts(const IniFile &file);
