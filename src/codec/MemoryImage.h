#pragma once

#include <QString>

#include <array>

// The values that travel between the window, the radio, data files and the hex view.
//
// Hex text is upper-case hex digit pairs, first byte first. A channel row is the nine cell
// texts of columns 1..9 of the channel table (index 0 = column 1, receive frequency).

constexpr int kChannelCount = 128;
constexpr int kSettingsBlockCount = 6;
constexpr int kRowColumns = 9;

using ChannelRow = std::array<QString, kRowColumns>;

struct MemoryImage {
    QString ident;                                   // block 0, 16 hex digits
    std::array<QString, kSettingsBlockCount> blocks; // blocks 1..6, 16 hex digits each
    std::array<QString, kChannelCount> records;      // channels 1..128, 32 hex digits each

    bool operator==(const MemoryImage &o) const {
        return ident == o.ident && blocks == o.blocks && records == o.records;
    }
    bool operator!=(const MemoryImage &o) const { return !(*this == o); }
};
