#include "platform/FitFileName.h"

#include <algorithm>

namespace platform {

namespace {

// The most bytes of a stored name's ASCII tail that count as its ending.
constexpr std::size_t kStoredEndingBytes = 40;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string FitFileName(std::string_view stem, std::string_view ending, std::size_t limit) {
    if (ending.size() >= limit)
        return std::string(ending);
    std::size_t keep = std::min(stem.size(), limit - ending.size());
    // Back to the first byte of the character that would be cut.
    if (keep < stem.size())
        while (keep > 0 && IsContinuationByte(stem[keep]))
            --keep;
    std::string name(stem.substr(0, keep));
    name += ending;
    return name;
}

std::string FitWholeFileName(std::string_view name) {
    if (name.size() <= kMaxFileNameBytes)
        return std::string(name);
    std::size_t start = name.size();
    while (start > 0 && name.size() - start < kStoredEndingBytes &&
           static_cast<unsigned char>(name[start - 1]) < 0x80)
        --start;
    return FitFileName(name.substr(0, start), name.substr(start));
}

} // namespace platform
