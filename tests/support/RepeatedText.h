#pragma once
// A text made of one piece written again and again (long names, a letter of several bytes).

#include <cstddef>
#include <string>

namespace testsupport {

inline std::string RepeatedText(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace testsupport
