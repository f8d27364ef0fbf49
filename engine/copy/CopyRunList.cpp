/*
 * Filters a copy run's database list: the first taskCount entries are never touched, and system
 * schemas are removed only from the entries after them.
 */
#include "engine/copy/CopyRunList.h"

#include "mysql/SystemSchemas.h"

#include <algorithm>

void LeaveOutDiscoveredSystemSchemas(std::vector<SDatabaseInfo>& runList, std::size_t taskCount) {
    if (runList.size() <= taskCount)
        return;
    runList.erase(
        std::remove_if(runList.begin() + static_cast<std::ptrdiff_t>(taskCount), runList.end(),
                       [](const SDatabaseInfo& database) { return IsSystemSchema(database.DATABASE); }),
        runList.end());
}
