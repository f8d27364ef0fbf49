#pragma once
// What the parser's tree of a data file's text costs, counted on the scrambled bytes before the text
// is parsed: every '<' may start a node, and every attribute of a start tag is one more entry of the
// tree. The count never falls below what the parser makes of the text, however the text is shaped.

#include <cstddef>
#include <cstdint>
#include <string>

struct DataFileMarkup {
    // Every '<' of the text: the tags, and the '<' of comments and other markup.
    std::int64_t tags = 0;
    // Every '=' of a start tag outside its quoted values; '=' inside comments, CDATA sections and
    // processing instructions (the declaration's version="1.0") is none. From a document type on,
    // whose inner markup the parser reads its own way, every '=' counts.
    std::int64_t attributes = 0;
};

// The markup of bytes[from ..], each byte combined by exclusive-or with key.
DataFileMarkup CountDataFileMarkup(const std::string& bytes, std::size_t from, std::uint8_t key);
