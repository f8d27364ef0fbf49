#pragma once
// A strict reader of delimited text files (CSV and tab-separated text) by the rules of the server's
// LOAD DATA INFILE: fields separated by a separator text, each optionally enclosed by an enclosure
// text, records ended by a line-end text. Inside a field the escape character (if any) takes the
// next character as it is, except \0 \b \n \r \t \Z for NUL, backspace, line feed, carriage return,
// tab and character 26; a doubled enclosure inside an enclosed field is one. A field that is the
// escape character and N alone, or, without an escape character, the bare word NULL beside an
// enclosure, is NULL.

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct DelimitedFormat {
    std::string separator;
    std::string enclosure; // empty: fields are not enclosed
    std::string lineEnd;
    std::string escape; // empty: no escape character
};

using Field = std::optional<std::string>; // nullopt for NULL
using Record = std::vector<Field>;

// The records of the text; false with a message in error when the text does not follow the format
// (an enclosure not closed or followed by something else than a separator or a line end, a missing
// last line end).
bool ReadDelimited(const std::string& text, const DelimitedFormat& format, std::vector<Record>& records,
                   std::string& error);

// The first record of the text alone, and in end where the text after it begins.
bool ReadFirstRecord(const std::string& text, const DelimitedFormat& format, Record& record, std::size_t& end,
                     std::string& error);

} // namespace testsupport
