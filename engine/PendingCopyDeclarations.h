#pragma once
// TEMPORARY: declarations of functions being written on other branches; removed on rebase.

#include "model/SBackupDatabases.h"
#include "model/SBackupOptions.h"
#include "model/SDatabaseInfo.h"
#include "mysql/CSqlConnection.h"

#include <vector>

void RefreshNewlyCreatedItems(CSqlConnection& connection, std::vector<SDatabaseInfo>& databases,
                              const SBackupOptions& options, const SBackupDatabases& taskDatabases);
