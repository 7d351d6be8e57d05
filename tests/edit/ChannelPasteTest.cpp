#include "edit/ChannelPaste.h"

#include "support/ChannelRows.h"

#include <gtest/gtest.h>

namespace {

ChannelRow simplex(const char *mhz, const char *scan = "No", const char *band = "Wide") {
    return row(mhz, "No", mhz, "No", "High", band, scan, "No", "No");
}

QList<int> channelsOf(const ChannelPaste &p) {
    QList<int> out;
    for (const auto &c : p.channels)
        out << c.first;
    return out;
}

}  // namespace

TEST(ChannelPaste, RowsFillTheChannelsFromTheFirstOneDownInTheirOrder) {
    std::array<ChannelRow, kChannelCount> table;
    table[0] = simplex("446.10000");   // channel 1
    table[9] = simplex("446.20000");   // channel 10
    table[11] = simplex("446.30000");  // channel 12, pasted over with the very same row
    const QList<ChannelRow> rows{simplex("440.00000"), simplex("441.00000"), simplex("446.30000")};

    const ChannelPaste p = PlaceChannels(table, rows, 10);
    ASSERT_TRUE(p.fits());
    EXPECT_EQ(channelsOf(p), QList<int>({10, 11, 12}));
    EXPECT_EQ(p.channels[0].second, rows[0]);
    EXPECT_EQ(p.channels[2].second, rows[2]);
    // Only a used channel that would change is worth a question.
    EXPECT_EQ(p.replaced, QList<int>({10}));

    // Channels 1 and 10 pasted at channel 1: channel 1 gets its own row back and channel 2
    // was empty, so nothing is replaced.
    const ChannelPaste back = PlaceChannels(table, {table[0], table[9]}, 1);
    EXPECT_EQ(channelsOf(back), QList<int>({1, 2}));
    EXPECT_TRUE(back.replaced.isEmpty());
}

TEST(ChannelPaste, RowsThatRunPastTheLastChannelPlaceNothing) {
    std::array<ChannelRow, kChannelCount> table;
    const QList<ChannelRow> three{simplex("440.00000"), simplex("441.00000"), simplex("442.00000")};
    const ChannelPaste atEnd = PlaceChannels(table, three, 126);
    EXPECT_TRUE(atEnd.fits());
    EXPECT_EQ(channelsOf(atEnd), QList<int>({126, 127, 128}));

    const ChannelPaste past = PlaceChannels(table, three, 127);
    EXPECT_FALSE(past.fits());
    EXPECT_EQ(past.room(), 2);
    EXPECT_EQ(past.count, 3);
    EXPECT_TRUE(past.channels.isEmpty());

    ImageContents contents;
    const ImageContents before = contents;
    ApplyChannelPaste(contents, past);
    EXPECT_EQ(contents.rows, before.rows);
}

TEST(ChannelPaste, ApplyingKeepsTheSettingsInStepAsStoringDoes) {
    // Channels 5 and 6 in the scan list, scan function on, bandwidth policy all wide.
    ImageContents c;
    c.panel.index[5] = 0;
    for (int n : {5, 6})
        StoreChannelRow(c, n, simplex("446.00000", "Yes"));
    c.panel.index[6] = 1;
    c.panel.index[7] = 2;  // channel 6 is the priority channel (items: none, 5, 6)
    ASSERT_EQ(c.panel.selectedText(7), QStringLiteral("6"));

    // Channel 6 leaves the scan list, channel 7 joins it, channel 8 is narrow. Stored in the
    // copy's order the list would drop to one channel on the way and switch the scan off.
    const QList<ChannelRow> rows{simplex("440.00000"), simplex("441.00000", "Yes"),
                                 simplex("442.00000", "No", "Narrow")};
    ApplyChannelPaste(c, PlaceChannels(c.rows, rows, 6));
    EXPECT_EQ(c.rows[5], rows[0]);
    EXPECT_EQ(c.rows[6], rows[1]);
    EXPECT_EQ(c.rows[7], rows[2]);
    EXPECT_EQ(c.panel.items[7].mid(1), QStringList({QStringLiteral("5"), QStringLiteral("7")}));
    EXPECT_EQ(c.panel.index[7], 0);  // the priority channel left the scan list
    EXPECT_EQ(c.panel.index[6], 1);  // two channels still scan
    EXPECT_EQ(c.panel.index[5], 2);  // a narrow channel makes "all wide" optional
}
