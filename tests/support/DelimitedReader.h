#pragma once
// A reader of delimited text files (CSV and tab-separated text) as the export writes them: fields
// separated by a separator text, each optionally enclosed by an enclosure text, records ended by a
// line-end text; inside a field a backslash escapes the next character, and \0 \n \r \Z stand for
// NUL, line feed, carriage return and character 26.

#include <string>
#include <vector>

namespace testsupport {

struct DelimitedFormat {
    std::string separator;
    std::string enclosure; // empty: fields are not enclosed
    std::string lineEnd;
};

using Record = std::vector<std::string>;

// The text with the backslash escapes of the client library undone (\0 \n \r \Z and any other
// escaped character as itself).
std::string UnescapeBackslashes(const std::string& text);

// The records of the text; false with a message in error when the text does not follow the format
// (an enclosure not closed, a field not followed by a separator or a line end, a missing last
// line end).
bool ReadDelimited(const std::string& text, const DelimitedFormat& format, std::vector<Record>& records,
                   std::string& error);

} // namespace testsupport
