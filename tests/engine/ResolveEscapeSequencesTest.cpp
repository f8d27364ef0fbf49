/*
 * Checks that typed backslash sequences become the characters they name, and that of the export
 * options only the four separators are resolved.
 */
#include "engine/export/ResolveEscapeSequences.h"

#include <gtest/gtest.h>

TEST(ResolveEscapeSequences, ReplacesEachSequenceInItsOrder) {
    const std::pair<std::string, std::string> cases[] = {
        {"\\t", "\t"},
        {"\\r\\n", "\r\n"},
        {"\\a\\b\\f\\v", "\a\b\f\v"},
        {"\\'", "'"},
        {"\\\"", "\""},
        {"\\\\", "\\"},
        {"\\?", "?"},
        {",", ","},
        {"", ""},
        {"\\x", "\\x"},
        {"\\\\n", "\\\n"}, // \n is replaced before \\ is
        {"\\\\\\\\", "\\\\"},
        {"a\\tb\\tc", "a\tb\tc"},
    };
    // Trace of the tricky case: typed \\n (two backslashes, then n) gives a backslash and a
    // newline, because the pass for \n runs before the pass for \\. An unknown \x stays as typed.
    for (const auto& [typed, resolved] : cases)
        EXPECT_EQ(ResolveEscapeSequences(typed), resolved) << typed;
}

TEST(ResolveEscapeSequences, ResolvesTheFourSeparatorsOfTheOptions) {
    SExportOptions options;
    options.EXPORT_DIRECTORY = "/x\\t/";
    options.FIELDS_TERMINATED = "\\t";
    options.FIELDS_ENCLOSED = "\\\"";
    options.FIELDS_ESCAPED = "\\\\";
    options.LINES_TERMINATED = "\\r\\n";
    ResolveExportEscapes(options);
    EXPECT_EQ(options.FIELDS_TERMINATED, "\t");
    EXPECT_EQ(options.FIELDS_ENCLOSED, "\"");
    EXPECT_EQ(options.FIELDS_ESCAPED, "\\");
    EXPECT_EQ(options.LINES_TERMINATED, "\r\n");
    EXPECT_EQ(options.EXPORT_DIRECTORY, "/x\\t/");
}
