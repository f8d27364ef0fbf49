// TEMPORARY: stand-ins for functions being written on other branches; removed on rebase.
#include "engine/PendingCopyDeclarations.h"

void RefreshNewlyCreatedItems(CSqlConnection&, std::vector<SDatabaseInfo>& databases, const SBackupOptions&,
                              const SBackupDatabases& taskDatabases) {
    databases = taskDatabases.ARRAY_DATABASES_INFO;
}
int DumpTablespacesOfDatabases(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::vector<std::string>&,
                               const std::string&, CTaskItem&) {
    return 1;
}
int DumpTriggers(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&,
                 const std::string&, int, const SBackupOptions&, int, const std::string&, const std::string&,
                 CTaskItem&) {
    return 1;
}
int DumpViewStandIn(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&,
                    const std::string&, int, const SBackupOptions&, int, const std::string&,
                    const std::string&, CTaskItem&) {
    return 1;
}
int DumpViewStructure(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&,
                      const std::string&, int, const SBackupOptions&, int, const std::string&,
                      const std::string&, CTaskItem&) {
    return 1;
}
int DumpFunctions(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&, int,
                  const SBackupOptions&, int, const std::string&, const std::string&, CTaskItem&) {
    return 1;
}
int DumpProcedures(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&, int,
                   const SBackupOptions&, int, const std::string&, const std::string&, CTaskItem&) {
    return 1;
}
int DumpEvents(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&, int,
               const SBackupOptions&, int, const std::string&, const std::string&, CTaskItem&) {
    return 1;
}
