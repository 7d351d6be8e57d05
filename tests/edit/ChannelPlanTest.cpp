/*
 * Checks the channel plan operations on small tables. Insert, remove, move and sort each return a
 * Rearrangement: an order giving, for each new channel, the old channel it takes, plus the
 * selection and count to show afterwards. ApplyRearrangement then carries whole records, and the
 * settings that name channels (the priority channel and the scan list), to their new places.
 * SetForChannels returns only the rows a column change alters. StoreChannelRows stores those rows
 * and keeps the bandwidth policy, scan list, priority channel and scan function in line with them.
 */
#include "edit/ChannelPlan.h"

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"
#include "support/ChannelRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Columns 0 and 2 get the same frequency text, power (column 4) is High, and band and scan land in
// columns 5 and 6, which later tests set and read. The Latin-1 copy in f lives until the row call
// returns, so both constData pointers stay valid through it.
ChannelRow simplex(const QString &mhz, const char *scan = "No", const char *band = "Wide") {
    const QByteArray f = mhz.toLatin1();
    return row(f.constData(), "No", f.constData(), "No", "High", band, scan, "No", "No");
}

// A table with channel n at the frequency 400 + n MHz, for the channels listed.
ChannelTable tableOf(std::initializer_list<int> channels) {
    ChannelTable t;
    for (int n : channels)
        t[n - 1] = simplex(QString::number(400.0 + n, 'f', 5));
    return t;
}

// The first entries of an order: which old channel each new channel 1..count holds.
QList<int> head(const ChannelOrder &o, int count) {
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << o.from[i];
    return out;
}

// An image decoded from records as a radio could hold them: channel n's record carries n in
// its tail byte, which no column shows, so a record can be followed to its new place.
ImageContents contentsWithChannels(const std::map<int, ChannelRow> &channels, int priority = 0, int scanFunction = 0) {
    ImageContents c;
    for (const auto &[n, r] : channels)
        StoreChannelRow(c, n, r);
    const QString selected = QString::number(priority);
    // The priority is stored as a list position. items[7] holds channel numbers as text after a
    // first entry, so the search starts at 1: priority 9 selects the entry "9", and 0 leaves index
    // 0.
    c.panel.index[7] = priority ? int(c.panel.items[7].indexOf(selected, 1)) : 0;
    // Index 6 carries the scan function; the priority tests pass 1 and later read it back as the
    // byte "01".
    c.panel.index[6] = scanFunction;
    MemoryImage image = EncodeImage(c);
    // Each record keeps its first 26 characters and gets n as two upper-case hex digits followed
    // by FFFF. Channel 3 thus ends in "03FFFF", which the record-moving test looks for.
    for (const auto &[n, r] : channels)
        image.records[n - 1] =
            image.records[n - 1].left(26) + QStringLiteral("%1FFFF").arg(n, 2, 16, QChar('0')).toUpper();
    ImageContents decoded;
    // ASSERT_* cannot be used in a function that returns a value, so a failed decode is only
    // flagged here. Decoding again makes the rows and panel come from the patched image.
    EXPECT_TRUE(DecodeImage(image, decoded));
    return decoded;
}

// Block 4 as the window would write it: priority channel (2 bytes) and scan function (1 byte).
QString priorityBytes(const ImageContents &c) { return EncodeImage(c).blocks[3].left(4); }
// Characters 4 and 5 of block 4 are byte 2. The tests see "01" while scanning is on and "FF" once
// fewer than two scan channels remain.
QString scanFunctionByte(const ImageContents &c) { return EncodeImage(c).blocks[3].mid(4, 2); }

}  // namespace

// Each case runs one operation on its own table and checks three things: the expected head of the
// new order, the selection to show afterwards, and the count the operation reports.
TEST(ChannelPlan, EachRearrangementPlacesTheChannels) {
    const struct {
        const char *what;
        ChannelTable table;
        std::function<Rearrangement(const ChannelTable &)> op;
        QList<int> head;  // old channel per new channel 1..head.size(), 0 = new empty one
        QList<int> selection;
        int count;
    } cases[] = {
        {"insert in the middle",
         tableOf({1, 2, 3, 4, 5}),
         [](auto &t) { return InsertChannel(t, 3); },
         {1, 2, 0, 3, 4, 5, 6},
         {3},
         1},
        {"insert at the first channel",
         tableOf({1, 127}),
         [](auto &t) { return InsertChannel(t, 1); },
         {0, 1, 2},
         {1},
         1},
        {"remove two apart",
         tableOf({1, 2, 3, 4, 5}),
         [](auto &t) {
             // The order of the list does not matter. Channels 2 and 4 go, 3 and 5 close up to
             // places 2 and 3, and new channel 4 takes old channel 6. The selection lands on 2,
             // the lowest place removed, and the count is the two channels removed.
             return RemoveChannels(t, {4, 2});
         },
         {1, 3, 5, 6},
         {2},
         2},
        {"move a group up",
         tableOf({1, 2, 3, 4, 5}),
         [](auto &t) {
             // Channel 2 drops below the group, giving 1, 3, 4, 2, 5, and the group stays selected
             // at its new places 2 and 3.
             return MoveChannels(t, {3, 4}, -1);
         },
         {1, 3, 4, 2, 5},
         {2, 3},
         2},
        {"move up with a group at the top",
         tableOf({1, 2, 3, 4, 5}),
         [](auto &t) {
             // Channels 1 and 2 cannot rise and stay where they are, while 5 swaps with 4. All
             // three stay selected, and count 1 is the one selected channel that moved.
             return MoveChannels(t, {1, 2, 5}, -1);
         },
         {1, 2, 3, 5, 4},
         {1, 2, 4},
         1},
        {"move two apart down",
         tableOf({1, 2, 3, 4, 5}),
         [](auto &t) {
             // Each selected channel swaps with the one below it: 2 with 3 and 4 with 5.
             return MoveChannels(t, {2, 4}, +1);
         },
         {1, 3, 2, 5, 4},
         {3, 5},
         2},
        {"move empty channels too", tableOf({1}), [](auto &t) { return MoveChannels(t, {1}, +1); }, {2, 1, 3}, {2}, 1},
        {"sort the selection into its own places",
         [] {
             // Selected places 2, 3, 5 and 6 hold 446.5, empty, 446.1 and 445.0. Sorted, they
             // refill those same places as channels 6, 5, 2, 3, so unselected channel 4 never
             // moves.
             ChannelTable t;
             t[1] = simplex("446.50000");
             t[3] = simplex("401.00000");  // not selected: stays
             t[4] = simplex("446.10000");
             t[5] = simplex("445.00000");
             return t;
         }(),
         [](auto &t) {
             // Count 3 matches the three used channels that change place (6, 5 and 2); empty
             // channel 3 moves too but is not counted.
             return SortByFrequency(t, {2, 3, 5, 6});
         },
         {1, 6, 5, 4, 2, 3, 7},
         {2, 3, 5, 6},
         3},
        {"sort everything from one row",
         [] {
             // With one row selected the whole table is sorted. 440.0 comes first, then the two
             // equal 446.2 channels in their old order (1, then 10), then the lettered channel 7,
             // then the empty channels in their old order.
             ChannelTable t;
             t[0] = simplex("446.20000");
             t[3] = simplex("440.00000");
             t[9] = simplex("446.20000");  // the same frequency: stays after channel 1
             t[6] = simplex("A45.00000");  // a damaged record's letters sort last
             return t;
         }(),
         [](auto &t) { return SortByFrequency(t, {9}); },
         {4, 1, 10, 7, 2, 3, 5, 6, 8},
         {9},
         4},
    };
    // Beyond the listed head, the whole order must stay a permutation, so no old channel is copied
    // into two places.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Rearrangement r = c.op(c.table);
        EXPECT_FALSE(r.refused);
        EXPECT_TRUE(r.changes());
        EXPECT_EQ(head(r.order, int(c.head.size())), c.head);
        EXPECT_EQ(r.selection, c.selection);
        EXPECT_EQ(r.count, c.count);
        // Every old channel that is not removed lands exactly once.
        QList<int> seen;
        for (int f : r.order.from)
            if (f > 0) {
                EXPECT_FALSE(seen.contains(f)) << f;
                seen << f;
            }
    }
}

TEST(ChannelPlan, RemovingFillsTheEndWithEmptyChannelsAndInsertingDropsTheLastEmptyOne) {
    // Removing two channels shifts channel 128 up to 126 and pads new channels 127 and 128 with
    // empty ones.
    const Rearrangement removed = RemoveChannels(tableOf({1, 2, 128}), {1, 2});
    EXPECT_EQ(removed.order.from[125], 128);
    EXPECT_EQ(removed.order.from[126], 0);
    EXPECT_EQ(removed.order.from[127], 0);

    // Inserting at 1 pushes 127 down to 128, so the empty old channel 128 has no new number.
    const Rearrangement inserted = InsertChannel(tableOf({1, 127}), 1);
    EXPECT_EQ(inserted.order.from[127], 127);
    EXPECT_EQ(inserted.order.newNumber(128), 0);
}

// Both refused cases have channel 128 in use, which an insert would push off the end. The other
// cases are accepted but have nothing to do, so changes() is false.
TEST(ChannelPlan, WhatCannotOrNeedNotMoveChangesNothing) {
    const struct {
        const char *what;
        Rearrangement r;
        bool refused;
    } cases[] = {
        {"insert with channel 128 used", InsertChannel(tableOf({1, 128}), 5), true},
        {"insert with the table full of channels", InsertChannel(tableOf({128}), 128), true},
        {"move up the first channels", MoveChannels(tableOf({1, 2}), {1, 2}, -1), false},
        {"move down the last channel", MoveChannels(tableOf({128}), {128}, +1), false},
        {"sort what is sorted", SortByFrequency(tableOf({1, 2, 3}), {1}), false},
        {"remove nothing", RemoveChannels(tableOf({1}), {}), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.r.refused, c.refused);
        EXPECT_FALSE(c.r.changes());
    }
}

TEST(ChannelPlan, EveryByteOfAChannelMovesWithIt) {
    // Only channels 2 and 3 are used, with tails 02 and 03, so records can be matched byte for
    // byte.
    ImageContents c = contentsWithChannels({{2, simplex("446.00000")}, {3, simplex("447.00000")}});
    const MemoryImage before = EncodeImage(c);
    // Moving channel 3 up swaps the two records whole, tail included.
    ApplyRearrangement(c, MoveChannels(c.rows, {3}, -1).order);
    const MemoryImage after = EncodeImage(c);
    EXPECT_EQ(after.records[1], before.records[2]);
    EXPECT_EQ(after.records[2], before.records[1]);
    EXPECT_TRUE(after.records[1].endsWith(QLatin1String("03FFFF")));

    // Inserting at 1 shifts everything down. New channel 1 is the empty record and new channel 3
    // holds the first image's channel 3 record. With no priority channel set, the settings blocks
    // come through unchanged.
    ApplyRearrangement(c, InsertChannel(c.rows, 1).order);
    const MemoryImage inserted = EncodeImage(c);
    EXPECT_EQ(inserted.records[0], kEmptyRecord);
    EXPECT_EQ(inserted.records[2], before.records[2]);
    EXPECT_EQ(inserted.blocks, before.blocks);
}

// Scan channels 3, 9 and 20, channel 9 the priority channel, the scan function carrier operated.
// Each case moves the priority channel or another one and reads block 4 as it would be written.
TEST(ChannelPlan, ThePriorityChannelFollowsItsChannel) {
    // Channel 30 is used but not in the scan list, so moving it must leave the list and the
    // priority alone.
    const std::map<int, ChannelRow> channels{{3, simplex("441.00000", "Yes")},
                                             {9, simplex("449.00000", "Yes")},
                                             {20, simplex("420.00000", "Yes")},
                                             {30, simplex("430.00000")}};
    const struct {
        const char *what;
        std::function<Rearrangement(const ChannelTable &)> op;
        const char *priority;  // block 4, bytes 0-1
        const char *scan;      // block 4, byte 2
        QStringList list;
    } cases[] = {
        {"the priority channel moves up",
         [](auto &t) { return MoveChannels(t, {9}, -1); },
         "0800",
         "01",
         {"20", "3", "8"}},
        {"the priority channel moves down",
         [](auto &t) { return MoveChannels(t, {9}, +1); },
         "0A00",
         "01",
         {"10", "20", "3"}},
        {"another scan channel moves past it",
         [](auto &t) { return MoveChannels(t, {10}, -1); },
         "0A00",
         "01",
         {"10", "20", "3"}},
        {"another scan channel moves",
         [](auto &t) { return MoveChannels(t, {3}, +1); },
         "0900",
         "01",
         {"20", "4", "9"}},
        {"a channel outside the scan list moves",
         [](auto &t) { return MoveChannels(t, {30}, -1); },
         "0900",
         "01",
         {"20", "3", "9"}},
        {"a channel is inserted above it",
         [](auto &t) { return InsertChannel(t, 1); },
         "0A00",
         "01",
         {"10", "21", "4"}},
        {"a channel is inserted below it",
         [](auto &t) { return InsertChannel(t, 15); },
         "0900",
         "01",
         {"21", "3", "9"}},
        {"a channel above it is removed",
         [](auto &t) { return RemoveChannels(t, {1}); },
         "0800",
         "01",
         {"19", "2", "8"}},
        {"the priority channel is removed", [](auto &t) { return RemoveChannels(t, {9}); }, "FFFF", "01", {"19", "3"}},
        {"two scan channels are removed",
         [](auto &t) {
             // Only channel 3 still scans, so the priority is cleared and the scan function drops
             // to FF.
             return RemoveChannels(t, {9, 20});
         },
         "FFFF",
         "FF",
         {"3"}},
        {"another two scan channels are removed",
         [](auto &t) {
             // Channel 9 survives as 8 and stays the priority channel, but one scan channel is too
             // few, so the scan function byte still becomes FF.
             return RemoveChannels(t, {3, 20});
         },
         "0800",
         "FF",
         {"8"}},
        {"all channels are sorted", [](auto &t) { return SortByFrequency(t, {1}); }, "0400", "01", {"1", "3", "4"}},
        {"the channels around it are sorted",
         [](auto &t) {
             // Places 3, 9 and 20 are refilled at 420, 441 and 449 MHz, so priority channel 9
             // moves to 20 ("1400") while the scan places stay the same. The full sort orders
             // channels 20, 30, 3 and 9 into places 1 to 4, which makes the priority 4.
             return SortByFrequency(t, {3, 9, 20});
         },
         "1400",
         "01",
         {"20", "3", "9"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh image, since ApplyRearrangement changes contents in place. "0900"
        // is channel 9 written low byte first.
        ImageContents contents = contentsWithChannels(channels, 9, 1);
        ASSERT_EQ(priorityBytes(contents), QStringLiteral("0900"));
        const Rearrangement r = c.op(contents.rows);
        ASSERT_TRUE(r.changes());
        ApplyRearrangement(contents, r.order);
        EXPECT_EQ(priorityBytes(contents), QLatin1String(c.priority));
        EXPECT_EQ(scanFunctionByte(contents), QLatin1String(c.scan));
        // items[7] lists channel numbers as text in string order, so "20" comes before "3".
        EXPECT_EQ(contents.panel.items[7].mid(1), c.list);
        // Whatever moved, the list still names exactly the channels in the scan list.
        QStringList scanning;
        for (int n = 1; n <= kChannelCount; ++n)
            if (contents.rows[n - 1][6] == QLatin1String("Yes")) scanning << QString::number(n);
        // Sorting the texts the same way lets the two lists compare entry by entry.
        std::sort(scanning.begin(), scanning.end());
        EXPECT_EQ(contents.panel.items[7].mid(1), scanning);
        // And the image decodes back to the same settings.
        ImageContents reread;
        // A round trip through encode and decode must select the same list entry, so the stored
        // priority index still points at the moved channel.
        ASSERT_TRUE(DecodeImage(EncodeImage(contents), reread));
        EXPECT_EQ(reread.panel.selectedText(7), contents.panel.selectedText(7));
    }
}

TEST(ChannelPlan, SettingAColumnChangesOnlyUsedSelectedChannelsThatDiffer) {
    // Channel 2 starts Low. Selecting 1 to 5 covers used channels 1, 2 and 4 and empty channels 3
    // and 5, and only used rows whose column would change come back.
    ChannelTable t = tableOf({1, 2, 4});
    t[1][4] = QStringLiteral("Low");
    const struct {
        ChannelField field;
        const char *value;
        QList<int> changed;
    } cases[] = {
        {ChannelField::Power, "Low", {1, 4}},            // 2 is low already, 3 is empty
        {ChannelField::Power, "High", {2}},              //
        {ChannelField::Bandwidth, "Narrow", {1, 2, 4}},  //
        {ChannelField::Scan, "Yes", {1, 2, 4}},          //
        {ChannelField::BusyLock, "No", {}},              // all are "No"
        {ChannelField::BeatShift, "Yes", {1, 2, 4}},     //
        {ChannelField::Power, "Yes", {}},                // not a power text
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in column " + std::to_string(ColumnOfField(c.field)));
        // The result pairs each changed channel number with its whole new row, in channel order.
        const auto rows = SetForChannels(t, {1, 2, 3, 4, 5}, c.field, QLatin1String(c.value));
        QList<int> changed;
        for (const auto &[n, r] : rows) {
            changed << n;
            // Nothing but the set column may differ from the row in t.
            ChannelRow expected = t[n - 1];
            expected[ColumnOfField(c.field)] = QLatin1String(c.value);
            EXPECT_EQ(r, expected);
        }
        EXPECT_EQ(changed, c.changed);
    }
}

TEST(ChannelPlan, SettingFollowsTheStoringRules) {
    // Scan channels 3 and 9, 9 the priority channel, scan on; bandwidth policy all wide.
    const std::map<int, ChannelRow> channels{
        {3, simplex("441.00000", "Yes")}, {9, simplex("449.00000", "Yes")}, {12, simplex("412.00000")}};

    ImageContents c = contentsWithChannels(channels, 9, 1);
    // Forcing all wide first makes the expected change to 2 come only from the stored narrow row.
    c.panel.index[5] = 0;
    StoreChannelRows(c, SetForChannels(c.rows, {3, 12}, ChannelField::Bandwidth, QStringLiteral("Narrow")));
    EXPECT_EQ(c.rows[2][5], QStringLiteral("Narrow"));
    EXPECT_EQ(c.rows[8][5], QStringLiteral("Wide"));  // not selected
    EXPECT_EQ(c.panel.index[5], 2);                   // a narrow channel makes "all wide" optional

    c = contentsWithChannels(channels, 9, 1);
    c.panel.index[5] = 1;  // all narrow, and the channels are wide
    // Only the power changes, yet the stored rows are wide, which is enough to move the policy off
    // all narrow.
    StoreChannelRows(c, SetForChannels(c.rows, {3, 12}, ChannelField::Power, QStringLiteral("Low")));
    EXPECT_EQ(c.panel.index[5], 2);  // storing a wide channel under "all narrow" makes it optional
    c.panel.index[5] = 0;
    StoreChannelRows(c, SetForChannels(c.rows, {3, 12}, ChannelField::Power, QStringLiteral("High")));
    EXPECT_EQ(c.panel.index[5], 0);  // wide channels under "all wide": the policy stays

    c = contentsWithChannels(channels, 9, 1);
    // Channel 12 joins the list, and the priority bytes still name channel 9.
    StoreChannelRows(c, SetForChannels(c.rows, {12}, ChannelField::Scan, QStringLiteral("Yes")));
    EXPECT_EQ(c.panel.items[7].mid(1), QStringList({"12", "3", "9"}));
    EXPECT_EQ(priorityBytes(c), QStringLiteral("0900"));

    StoreChannelRows(c, SetForChannels(c.rows, {9, 12}, ChannelField::Scan, QStringLiteral("No")));
    EXPECT_EQ(c.panel.items[7].mid(1), QStringList({"3"}));
    EXPECT_EQ(priorityBytes(c), QStringLiteral("FFFF"));   // the priority channel left the scan list
    EXPECT_EQ(scanFunctionByte(c), QStringLiteral("FF"));  // one channel left: nothing to scan
}

TEST(ChannelPlan, SettingTheScanListOnAndOffInOneGoKeepsTheScanFunction) {
    // Scan channels 3 and 9, scan on; channel 3 leaves and 12 joins in one step would drop the
    // list to one channel on the way if stored in channel order.
    ImageContents c = contentsWithChannels(
        {{3, simplex("441.00000", "Yes")}, {9, simplex("449.00000", "Yes")}, {12, simplex("412.00000")}}, 9, 1);
    QList<std::pair<int, ChannelRow>> rows = SetForChannels(c.rows, {3}, ChannelField::Scan, QStringLiteral("No"));
    // Both calls read the same unchanged rows, so the two lists hold independent changes that are
    // stored together.
    rows += SetForChannels(c.rows, {12}, ChannelField::Scan, QStringLiteral("Yes"));
    // The expected "01" shows the scan function is kept, although storing 3 before 12 one at a
    // time would pass through a list holding only channel 9.
    StoreChannelRows(c, rows);
    EXPECT_EQ(c.panel.items[7].mid(1), QStringList({"12", "9"}));
    EXPECT_EQ(scanFunctionByte(c), QStringLiteral("01"));
    EXPECT_EQ(priorityBytes(c), QStringLiteral("0900"));
}
