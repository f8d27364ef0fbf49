/*
 * Removes forbidden characters from a text, then trims blanks at both ends.
 */
#include "platform/CleanFileName.h"

namespace platform {

std::string CleanFileName(std::string_view text) {
    // The explicit length 13 keeps the trailing NUL inside the view.
    static constexpr std::string_view kRemoved("\r\n\t\\/:*?\"<>|\0", 13);
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (kRemoved.find(c) == std::string_view::npos)
            kept.push_back(c);
    }
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = kept.find_first_not_of(kBlanks);
    // A text that is all blanks, or empty, gives an empty name.
    if (first == std::string::npos)
        return std::string();
    return kept.substr(first, kept.find_last_not_of(kBlanks) - first + 1);
}

} // namespace platform
