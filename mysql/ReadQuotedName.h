#pragma once
// A back-quoted name in a text: the server's definitions, a table named on the command line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The back-quoted name that begins at text[pos] (a back-quote), doubled back-quotes made single;
// pos ends after its closing back-quote. Nothing when the text ends before that back-quote (pos then
// at the end of the text).
std::optional<std::string> ReadQuotedName(std::string_view text, std::size_t& pos);
