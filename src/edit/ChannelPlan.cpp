/*
 * Computes channel rearrangements as a ChannelOrder that maps each new position to an old channel,
 * without touching the table. Insert, remove, move and sort each build such an order, plus the
 * selection and count for the step. ApplyRearrangement then moves rows and kept records together
 * and renumbers the priority list through newNumber. Bulk column edits return only the rows that
 * change, which StoreChannelRows stores in the order ScanListFirst gives.
 */
#include "edit/ChannelPlan.h"

#include "datafile/ChannelCsv.h"

#include <algorithm>
#include <limits>

ChannelOrder::ChannelOrder() {
    for (int i = 0; i < kChannelCount; ++i)
        from[i] = i + 1;
}

// Compares against a freshly built identity order, so an order that ends where it started counts
// as no change.
bool ChannelOrder::isIdentity() const { return from == ChannelOrder().from; }

// Linear search of from; a channel that no position names was removed and gives 0.
int ChannelOrder::newNumber(int channel) const {
    for (int i = 0; i < kChannelCount; ++i)
        if (from[i] == channel) return i + 1;
    return 0;
}

namespace {

// Used means the first cell, the receive frequency, is non-empty.
bool used(const ChannelTable &table, int channel) { return !table[channel - 1][0].isEmpty(); }

// The selected channels within 1..128, ascending, each once.
QList<int> cleanSelection(const QList<int> &selected) {
    QList<int> out;
    for (int n : selected)
        if (n >= 1 && n <= kChannelCount && !out.contains(n)) out << n;
    std::sort(out.begin(), out.end());
    return out;
}

// A receive frequency as a number for sorting; texts that are no number (hex digits a damaged
// record shows) sort after every number, among themselves by their text.
struct FrequencyKey {
    double mhz;
    QString text;
    bool operator<(const FrequencyKey &o) const { return mhz != o.mhz ? mhz < o.mhz : text < o.text; }
};

FrequencyKey frequencyKey(const QString &text) {
    bool ok = false;
    const double mhz = text.toDouble(&ok);
    // A failed parse gives infinity, so such texts sort after every number and compare by their
    // text among themselves.
    return {ok ? mhz : std::numeric_limits<double>::infinity(), text};
}

}  // namespace

// With at = 5, from[4] = 0 gives a new empty channel and from[n-1] = n-1 for n 6..128, so old 5
// becomes 6 and old 127 becomes 128; old 128 would be lost, hence the refusal when it is used. The
// selection is set before that check, so a refused insert still names its channel.
Rearrangement InsertChannel(const ChannelTable &table, int at) {
    Rearrangement r;
    if (at < 1 || at > kChannelCount) {
        r.refused = true;
        return r;
    }
    r.selection = {at};
    if (used(table, kChannelCount)) {
        r.refused = true;
        return r;
    }
    for (int n = at; n <= kChannelCount; ++n)
        r.order.from[n - 1] = n == at ? 0 : n - 1;
    r.count = 1;
    return r;
}

// Packs the remaining channels to the front in their order and fills the tail with 0, empty
// channels; removing 3 and 5 gives from = 1,2,4,6,…,128,0,0. A selection with no valid channel
// returns the identity order, so changes() is false.
Rearrangement RemoveChannels(const ChannelTable &, const QList<int> &selected) {
    Rearrangement r;
    const QList<int> gone = cleanSelection(selected);
    if (gone.isEmpty()) return r;
    int to = 0;
    for (int n = 1; n <= kChannelCount; ++n)
        if (!gone.contains(n)) r.order.from[to++] = n;
    while (to < kChannelCount)
        r.order.from[to++] = 0;
    r.selection = {gone.first()};
    r.count = int(gone.size());
    return r;
}

Rearrangement MoveChannels(const ChannelTable &, const QList<int> &selected, int by) {
    Rearrangement r;
    const QList<int> chosen = cleanSelection(selected);
    std::array<bool, kChannelCount> marked{};
    for (int n : chosen)
        marked[n - 1] = true;
    // The marks travel with the channels, so later iterations see where the selection now is.
    auto swap = [&](int i, int j) {
        std::swap(r.order.from[i], r.order.from[j]);
        std::swap(marked[i], marked[j]);
    };
    // Each selected channel swaps with an unselected neighbour; a selected neighbour is part of
    // the same group, which then moves as a whole, or stays as a whole at the table's end.
    if (by < 0) {
        // Moving up scans from the top and moving down from the bottom, so once a group's first
        // channel swaps, the next finds an unselected neighbour again: moving 4 and 5 up leaves
        // positions 3, 4 and 5 holding 4, 5 and 3.
        for (int i = 1; i < kChannelCount; ++i)
            if (marked[i] && !marked[i - 1]) swap(i - 1, i);
    } else {
        for (int i = kChannelCount - 2; i >= 0; --i)
            if (marked[i] && !marked[i + 1]) swap(i, i + 1);
    }
    // The new selection is wherever the marks ended; count includes only channels that actually
    // moved, so a group at the table's edge gives 0.
    for (int i = 0; i < kChannelCount; ++i)
        if (marked[i]) {
            r.selection << i + 1;
            if (r.order.from[i] != i + 1) ++r.count;
        }
    return r;
}

// Used channels are stable-sorted by frequency key, empty ones appended in range order, and the
// list written back into the range's positions. Range 2,5,9 with 5 empty, 150 at 2 and 140 at 9
// gives from[1] = 9, from[4] = 2, from[8] = 5.
Rearrangement SortByFrequency(const ChannelTable &table, const QList<int> &selected) {
    Rearrangement r;
    QList<int> range = cleanSelection(selected);
    if (range.size() <= 1) {
        range.clear();
        for (int n = 1; n <= kChannelCount; ++n)
            range << n;
    }
    QList<int> channels;
    for (int n : range)
        if (used(table, n)) channels << n;
    std::stable_sort(channels.begin(), channels.end(),
                     [&](int a, int b) { return frequencyKey(table[a - 1][0]) < frequencyKey(table[b - 1][0]); });
    // The empty channels of the range keep their kept records, in their order, after the used ones.
    for (int n : range)
        if (!used(table, n)) channels << n;
    for (int i = 0; i < range.size(); ++i)
        r.order.from[range[i] - 1] = channels[i];
    // count is the number of used channels in the range, including any already in their place.
    r.count = 0;
    for (int n : range)
        if (used(table, n)) ++r.count;
    // The selection is the cleaned input, so it is empty or a single channel when the whole table
    // was sorted.
    r.selection = cleanSelection(selected);
    return r;
}

// Rows and kept records are copied first because from may name any position, and writing in place
// would read rows already moved.
bool ApplyRearrangement(ImageContents &contents, const ChannelOrder &order) {
    const ChannelTable rows = contents.rows;
    const std::array<QString, kChannelCount> kept = contents.kept.records;
    for (int i = 0; i < kChannelCount; ++i) {
        const int f = order.from[i];
        contents.rows[i] = f > 0 ? rows[f - 1] : ChannelRow{};
        contents.kept.records[i] = f > 0 ? kept[f - 1] : QString();
    }

    SettingsPanel &p = contents.panel;
    QStringList &list = p.items[7];
    // The list holds the none entry first and channel numbers after it; index[7] selects one of
    // them, 0 meaning none.
    if (list.isEmpty()) return false;
    const QString priority = p.index[7] > 0 ? p.selectedText(7) : QString();
    QStringList channels;
    bool removed = false;
    // Each channel is mapped through newNumber; removed channels are dropped and noted.
    for (const QString &item : list.mid(1)) {
        const int n = order.newNumber(item.toInt());
        if (n > 0)
            channels << QString::number(n);
        else
            removed = true;
    }
    // Sorted as text, so "10" comes before "9".
    std::sort(channels.begin(), channels.end());
    list = QStringList{list.first()} + channels;
    if (!priority.isEmpty()) {
        const int n = order.newNumber(priority.toInt());
        // The priority channel is found again by its new number, searching past the none entry; a
        // removed one selects 0, the none entry.
        p.index[7] = n > 0 ? int(list.indexOf(QString::number(n), 1)) : 0;
    }
    // A list of none, 3, 7 with channel 7 removed leaves none, 3, size 2, so index[6] is set to 0
    // and true is returned.
    const bool scanOff = removed && list.size() < 3;
    if (scanOff) p.index[6] = 0;
    return scanOff;
}

int ColumnOfField(ChannelField field) {
    switch (field) {
    case ChannelField::Power:
        return 4;
    case ChannelField::Bandwidth:
        return 5;
    case ChannelField::Scan:
        return 6;
    case ChannelField::BusyLock:
        return 7;
    case ChannelField::BeatShift:
        return 8;
    }
    // Only reached for a value outside the enumerators, which falls back to the power column.
    return 4;
}

QStringList TextsOfField(ChannelField field) {
    switch (field) {
    case ChannelField::Power:
        return {QStringLiteral("High"), QStringLiteral("Low")};
    case ChannelField::Bandwidth:
        return {QStringLiteral("Wide"), QStringLiteral("Narrow")};
    default:
        return {QStringLiteral("Yes"), QStringLiteral("No")};
    }
}

// A value outside the field's two texts gives no rows at all; empty channels and channels already
// holding the value are skipped.
QList<std::pair<int, ChannelRow>> SetForChannels(const ChannelTable &table, const QList<int> &selected,
                                                 ChannelField field, const QString &value) {
    QList<std::pair<int, ChannelRow>> out;
    if (!TextsOfField(field).contains(value)) return out;
    const int column = ColumnOfField(field);
    for (int n : cleanSelection(selected)) {
        if (!used(table, n) || table[n - 1][column] == value) continue;
        ChannelRow row = table[n - 1];
        row[column] = value;
        out.append({n, row});
    }
    return out;
}

// Rows are stored one by one in the order ScanListFirst returns them.
void StoreChannelRows(ImageContents &contents, const QList<std::pair<int, ChannelRow>> &rows) {
    for (const auto &[channel, row] : ScanListFirst(rows))
        StoreChannelRow(contents, channel, row);
}
