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

// Mode 0 without the buffer; mode 1 with "Store" and a size of 1 to 10000 (none when the size is
// not such a number); mode 2 with "Store all", else 0. The size is 200 unless the mode is 1.
std::optional<SBufferOptions> BufferOptionsOf(const BufferChoice& choice);
