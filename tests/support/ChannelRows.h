#pragma once

#include "codec/MemoryImage.h"

#include <initializer_list>

// A channel row from its cell texts, column 1 first; missing columns stay empty.
inline ChannelRow row(std::initializer_list<const char *> cells) {
    ChannelRow r;
    int i = 0;
    for (const char *c : cells)
        if (i < kRowColumns) r[i++] = QString::fromUtf8(c);
    return r;
}

// The same with the nine texts as arguments.
template <typename... Texts> ChannelRow row(const char *first, Texts... rest) {
    static_assert(sizeof...(rest) == kRowColumns - 1, "a channel row has nine cells");
    return row({first, rest...});
}
