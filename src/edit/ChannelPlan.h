#pragma once

#include "codec/ImageContents.h"
#include "codec/MemoryImage.h"

#include <QList>

#include <array>
#include <utility>

// Arranging the channel plan: inserting, removing, moving and sorting channels, and setting one
// column for many channels at once. The operations look at the table and say what to do; the
// Apply functions do it to an image's contents, so the window and the command line share them.

using ChannelTable = std::array<ChannelRow, kChannelCount>;

// A new arrangement of the channels: from[i] is the channel (1..128) whose row and record become
// channel i + 1, or 0 for a new empty channel. A channel no entry names is removed.
struct ChannelOrder {
    std::array<int, kChannelCount> from{};

    ChannelOrder();  // every channel stays where it is
    bool isIdentity() const;
    // The channel's number after the rearrangement; 0 when it is removed.
    int newNumber(int channel) const;
};

struct Rearrangement {
    ChannelOrder order;
    QList<int> selection;  // the channels to select afterwards, ascending
    bool refused = false;  // the table has no room for it (an insert with channel 128 used)
    int count = 0;         // channels inserted, removed, moved or sorted (the step's name counts them)

    bool changes() const { return !refused && !order.isIdentity(); }
};

// An empty channel at `at` (1..128); the channels from there on move down by one. Refused when
// channel 128 is used, since it would fall off the end.
Rearrangement InsertChannel(const ChannelTable &table, int at);

// The selected channels go; the channels below them move up and empty channels come in at the end.
Rearrangement RemoveChannels(const ChannelTable &table, const QList<int> &selected);

// Each selected channel moves one place up (by = -1) or down (by = +1), taking its neighbour's
// place, which moves past the whole group. A group already at the first (last) channel stays.
Rearrangement MoveChannels(const ChannelTable &table, const QList<int> &selected, int by);

// The used channels among the selected ones sorted by receive frequency (equal frequencies keep
// their order) and packed into the selected places from the first one on, the empty places after
// them. With a single channel selected the range is the whole table: all used channels are
// sorted from channel 1 on.
Rearrangement SortByFrequency(const ChannelTable &table, const QList<int> &selected);

// Rearranges rows and the records kept from the last load together, so every byte of a channel
// goes with it. The priority list follows its channels to their new numbers (sorted as text again),
// the priority channel included; a removed channel leaves the list as storing an empty channel
// does: a removed priority channel selects the none entry, and fewer than two channels left in
// the scan list switch the scan function off. Returns whether a channel of the scan list was
// removed and fewer than two are left (the window then disables the scan controls).
bool ApplyRearrangement(ImageContents &contents, const ChannelOrder &order);

// The columns that "set for the selected channels" changes, with their two texts.
enum class ChannelField { Power, Bandwidth, Scan, BusyLock, BeatShift };

// Column index in a ChannelRow (4 for power ... 8 for beat shift).
int ColumnOfField(ChannelField field);
// The two texts the column may hold: "High"/"Low", "Wide"/"Narrow", "Yes"/"No".
QStringList TextsOfField(ChannelField field);

// The used selected channels whose column would change, with their new rows, ascending. Empty
// channels are never touched.
QList<std::pair<int, ChannelRow>> SetForChannels(const ChannelTable &table, const QList<int> &selected,
                                                 ChannelField field, const QString &value);

// Stores rows as the channel editor's OK does (bandwidth policy, priority list and scan function
// in step), channels entering the scan list first so the scan function is not switched off on
// the way.
void StoreChannelRows(ImageContents &contents, const QList<std::pair<int, ChannelRow>> &rows);
