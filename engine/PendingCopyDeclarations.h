#pragma once
// TEMPORARY: declarations of functions being written on other branches; removed on rebase.

#include "model/CTaskItem.h"
#include "model/SBackupDatabases.h"
#include "model/SBackupOptions.h"
#include "model/SDatabaseInfo.h"
#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"

#include <string>
#include <vector>

void RefreshNewlyCreatedItems(CSqlConnection& connection, std::vector<SDatabaseInfo>& databases,
                              const SBackupOptions& options, const SBackupDatabases& taskDatabases);

int DumpTablespacesOfDatabases(CSqlConnection& source, CSqlConnection* destination, CDumpFile* file,
                               const std::vector<std::string>& databases, const std::string& lineEnd,
                               CTaskItem& task);

int DumpTriggers(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&,
                 const std::string&, int, const SBackupOptions&, int, const std::string&, const std::string&,
                 CTaskItem&);
int DumpViewStandIn(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&,
                    const std::string&, int, const SBackupOptions&, int, const std::string&,
                    const std::string&, CTaskItem&);
int DumpViewStructure(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&,
                      const std::string&, int, const SBackupOptions&, int, const std::string&,
                      const std::string&, CTaskItem&);
int DumpFunctions(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&, int,
                  const SBackupOptions&, int, const std::string&, const std::string&, CTaskItem&);
int DumpProcedures(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&, int,
                   const SBackupOptions&, int, const std::string&, const std::string&, CTaskItem&);
int DumpEvents(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&, int,
               const SBackupOptions&, int, const std::string&, const std::string&, CTaskItem&);
