#include "engine/copy/CopyRunList.h"

#include "mysql/TextUtil.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

bool IsSystemSchema(const std::string& name) {
    static constexpr std::array<std::string_view, 4> kSchemas{"information_schema", "performance_schema",
                                                              "mysql", "sys"};
    return std::find(kSchemas.begin(), kSchemas.end(), ToLower(name)) != kSchemas.end();
}

} // namespace

void LeaveOutDiscoveredSystemSchemas(std::vector<SDatabaseInfo>& runList, std::size_t taskCount) {
    if (runList.size() <= taskCount)
        return;
    runList.erase(
        std::remove_if(runList.begin() + static_cast<std::ptrdiff_t>(taskCount), runList.end(),
                       [](const SDatabaseInfo& database) { return IsSystemSchema(database.DATABASE); }),
        runList.end());
}
