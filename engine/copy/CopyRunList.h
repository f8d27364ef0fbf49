#pragma once
// The database list of a copy run.

#include "model/SDatabaseInfo.h"

#include <cstddef>
#include <vector>

// Takes out of the run's list the server's own schemas (information_schema, performance_schema,
// mysql, sys, in any case) that discovery added after the task's own taskCount entries: copied
// onto another server they would replace its accounts and system tables, or fail. A schema the
// task names itself stays.
void LeaveOutDiscoveredSystemSchemas(std::vector<SDatabaseInfo>& runList, std::size_t taskCount);
