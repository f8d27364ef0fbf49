#pragma once
// A back-quoted name in a text: the server's definitions, a table named on the command line.

#include <cstddef>
#include <string>
#include <string_view>

struct SQuotedName {
    std::string name;    // doubled back-quotes made single
    bool closed = false; // false: the text ended before the closing back-quote
};

// The back-quoted name that begins at text[pos] (a back-quote); pos ends after its closing
// back-quote, or at the end of the text when there is none.
SQuotedName ReadQuotedName(std::string_view text, std::size_t& pos);
