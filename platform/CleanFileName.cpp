#include "platform/CleanFileName.h"

#include "platform/StringUtil.h"

namespace platform {

std::string CleanFileName(std::string_view text) {
    static constexpr std::string_view kRemoved("\r\n\t\\/:*?\"<>|\0", 13);
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (kRemoved.find(c) == std::string_view::npos)
            kept.push_back(c);
    }
    return Trim(kept);
}

} // namespace platform
