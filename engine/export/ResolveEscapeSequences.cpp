/*
 * Turns typed escape sequences in the separator texts into the characters they stand for, with one
 * ReplaceAll pass per table entry over the whole text; each pass works on the result of the one
 * before.
 */
#include "engine/export/ResolveEscapeSequences.h"

#include "mysql/TextUtil.h"

#include <string_view>

namespace {

struct EscapeSequence {
    std::string_view sequence;
    std::string_view replacement;
};

// Each sequence is two bytes and each replacement one, so every replacement shortens the text.
constexpr EscapeSequence kSequences[] = {
    {"\\a", "\a"}, {"\\b", "\b"}, {"\\f", "\f"},  {"\\n", "\n"},  {"\\r", "\r"}, {"\\t", "\t"},
    {"\\v", "\v"}, {"\\'", "'"},  {"\\\"", "\""}, {"\\\\", "\\"}, {"\\?", "?"},
};

} // namespace

std::string ResolveEscapeSequences(const std::string& text) {
    std::string result = text;
    for (const EscapeSequence& escape : kSequences)
        result = ReplaceAll(result, escape.sequence, escape.replacement);
    return result;
}

void ResolveExportEscapes(SExportOptions& options) {
    // Only these four separator texts are resolved, each on its own; the other options stay as
    // typed.
    for (std::string* text : {&options.FIELDS_TERMINATED, &options.FIELDS_ENCLOSED, &options.FIELDS_ESCAPED,
                              &options.LINES_TERMINATED})
        *text = ResolveEscapeSequences(*text);
}
