#include "model/TaskFileBaseName.h"

#include "platform/FitFileName.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kRemoved = "\r\n\t\\/:*?\"<>|";
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

} // namespace

std::string TaskFileBaseName(const std::string& taskName, const STaskTime& created) {
    std::string base;
    for (char c : taskName)
        if (kRemoved.find(c) == std::string_view::npos)
            base.push_back(c);
    const std::size_t first = base.find_first_not_of(kWhiteSpace);
    base = first == std::string::npos ? std::string()
                                      : base.substr(first, base.find_last_not_of(kWhiteSpace) + 1 - first);
    if (base.empty())
        base = "Default";
    char suffix[96];
    std::snprintf(suffix, sizeof suffix, "_%04d%02d%02d%02d%02d%02d", created.YEAR, created.MONTH,
                  created.DAY, created.HOUR, created.MINUTE, created.SECOND);
    return platform::FitFileName(base, suffix, platform::kMaxFileNameBytes - kTaskFileEndingRoom);
}
