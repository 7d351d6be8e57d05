/*
 * Captures the window's state into plain vectors and strings, so a test can compare two moments
 * with == and read a short summary when they differ. The constructor reads every control in a
 * single pass. operator== compares every field. gtest finds PrintTo by argument lookup (both are
 * in the global namespace) and prints it instead of raw bytes. PrintTo counts used rows rather
 * than listing every cell.
 */
#pragma once

#include "window/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <ostream>
#include <vector>

// Everything undo promises to bring back, read from the window's controls themselves: every
// cell, every settings control with its enabled state, the priority list, the model selector and
// its remembered model, the band limits and the file name.
struct WindowPicture {
    // Row-major, rows 1..kChannelCount and columns 1..kRowColumns, so the header row and column 0
    // are left out; each row starts at a multiple of kRowColumns.
    std::vector<QString> cells;
    // Current indexes of ComboBox2..ComboBox12, in that order; enabled holds one entry per list at
    // the same position.
    std::vector<int> lists;
    std::vector<bool> checks, enabled;
    std::vector<QString> edits;
    // Every item of ComboBox7, not just the chosen one, so entries added or dropped are noticed.
    QStringList priority;
    int model = -1, remembered = -1, low = 0, high = 0;
    QString file;

    explicit WindowPicture(const TForm1 &f) {
        for (int r = 1; r <= kChannelCount; ++r)
            for (int c = 1; c <= kRowColumns; ++c)
                cells.push_back(f.Grid->Cells(c, r));
        for (QComboBox *c : {f.ComboBox2, f.ComboBox3, f.ComboBox4, f.ComboBox5, f.ComboBox6, f.ComboBox7, f.ComboBox8,
                             f.ComboBox9, f.ComboBox10, f.ComboBox11, f.ComboBox12}) {
            lists.push_back(c->currentIndex());
            // isEnabledTo(Panel2) ignores whether Panel2 or the window above it is disabled, so
            // only the list's own state is recorded.
            enabled.push_back(c->isEnabledTo(f.Panel2));
        }
        for (QCheckBox *c : {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4})
            checks.push_back(c->isChecked());
        for (QLineEdit *e : {f.Edit1, f.Edit2, f.Edit3, f.Edit4})
            edits.push_back(e->text());
        for (int i = 0; i < f.ComboBox7->count(); ++i)
            priority << f.ComboBox7->itemText(i);
        model = f.ComboBox1->currentIndex();
        remembered = f.RememberedModel();
        low = f.bandLow;
        high = f.bandHigh;
        file = f.currentFileName;
    }

    bool operator==(const WindowPicture &o) const {
        // Every field takes part, so EXPECT_EQ on two pictures fails on any single difference.
        return cells == o.cells && lists == o.lists && checks == o.checks && enabled == o.enabled && edits == o.edits &&
               priority == o.priority && model == o.model && remembered == o.remembered && low == o.low &&
               high == o.high && file == o.file;
    }
    bool operator!=(const WindowPicture &o) const { return !(*this == o); }
};

inline void PrintTo(const WindowPicture &p, std::ostream *os) {
    int used = 0;
    // A row counts as used when its first cell is not empty: indexes 0, kRowColumns, 2*kRowColumns
    // and so on.
    for (std::size_t i = 0; i < p.cells.size(); i += kRowColumns)
        used += !p.cells[i].isEmpty();
    *os << "model " << p.model << "/" << p.remembered << " band " << p.low << "-" << p.high << ", " << used
        << " used rows, lists";
    for (int i : p.lists)
        *os << ' ' << i;
    *os << ", enabled";
    for (bool b : p.enabled)
        *os << ' ' << b;
    *os << ", priority " << p.priority.join(QLatin1Char(',')).toStdString() << ", edits";
    for (const QString &e : p.edits)
        *os << ' ' << e.toStdString();
    *os << ", file " << p.file.toStdString();
}
