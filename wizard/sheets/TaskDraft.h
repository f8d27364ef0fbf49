#pragma once
// The task a sheet works on while the user goes through its pages: the working copy of the task,
// its type, the sheet's mode and the task's place in the list, the type text, and the lists the
// pages fill from the server and read. The sheet owns one; each page keeps a reference to it from
// the moment it is built (TaskDraftPage). Plain data: the rules on it are in TaskDraftRules.h.

#include "model/CTaskItem.h"
#include "model/SDatabaseInfo.h"
#include "model/SMySQLServer.h"
#include "model/STableInfo.h"
#include "model/TaskCodes.h"

#include <cstdint>
#include <string>
#include <vector>

// Which server record, and which database for the tables of one database, the lists were last
// listed from; whether they still hold that listing (a load empties them first, and so does a
// change of task type); and the how-many-th load by a wizard step that hands them to the picker
// page after it this was (0: none yet). A picker page keeps a copy of the one it shows.
struct ListsSource {
    SMySQLServer server;
    std::string database; // empty: every database of the server
    bool current = false;
    std::uint32_t load = 0;
};

struct TaskDraft {
    CTaskItem m_taskItem;
    std::uint8_t m_nTaskType = TaskType::None;
    std::uint8_t m_nMode = SheetMode::View;
    std::int32_t m_nTaskIndex = -1;
    std::string m_strTaskTypeText;
    // The version of the last server a loader connected to.
    std::uint32_t m_nServerVersion = 0;
    std::vector<std::string> m_arrDatabaseNames;
    std::vector<STableInfo> m_arrTables;
    std::vector<STableInfo> m_arrExportTables;
    std::vector<std::string> m_arrSqlStatements;
    std::vector<SDatabaseInfo> m_arrDatabases;
    ListsSource m_listsSource;
};
