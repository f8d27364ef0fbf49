// TEMPORARY: stand-ins for functions being written on other branches; removed on rebase.
#include "engine/PendingCopyDeclarations.h"

void RefreshNewlyCreatedItems(CSqlConnection&, std::vector<SDatabaseInfo>& databases, const SBackupOptions&,
                              const SBackupDatabases& taskDatabases) {
    databases = taskDatabases.ARRAY_DATABASES_INFO;
}
