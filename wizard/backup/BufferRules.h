#pragma once
// What the buffer pages store for the state of their controls.

#include "model/SBufferOptions.h"

#include <optional>
#include <string>

struct BufferChoice {
    bool useBuffer = false; // "Use buffer mode ..."
    bool store = false;     // "Store" N records
    bool storeAll = false;  // "Store all records ..."
    std::string size;       // the text of the size box
};

// EveryStatement without the buffer; Batches with "Store" and a size of 1 to 10000 (none when the
// size is not such a number); WholeTable with "Store all", else EveryStatement. The size is 200
// unless the mode is Batches.
std::optional<SBufferOptions> BufferOptionsOf(const BufferChoice& choice);
