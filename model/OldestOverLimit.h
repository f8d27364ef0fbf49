#pragma once
// The program's own saves stay within the limits its reads keep (DataFileKinds.h): what it adds to
// its files by itself, run after run (a run to a backup history, a log file to a log list), would
// in time take a file over its kind's limit, and the next read would refuse it whole. Before such a
// save the oldest items are dropped instead.

#include "model/ElementCounter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// How many of the first (oldest) items to drop so that a file that writes `others` elements besides
// them (VERSION and what else it holds) stays within mostElements; all of them when even the
// others alone do not fit.
template <class Item>
std::size_t OldestItemsOverLimit(const std::vector<Item>& items, std::int64_t others,
                                 std::int64_t mostElements) {
    std::int64_t elements = others;
    for (const Item& item : items)
        elements += ElementsOfItem(item);
    std::size_t dropped = 0;
    while (elements > mostElements && dropped < items.size())
        elements -= ElementsOfItem(items[dropped++]);
    return dropped;
}
