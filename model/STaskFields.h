#pragma once
// The fields of one task (CTaskItem). They are kept in this one record, so that the compiler-made
// copy and assignment take every one of them: a field added here travels with every copy of a task.

#include "model/SAutoRunOptions.h"
#include "model/SBackupDatabases.h"
#include "model/SBackupHistory.h"
#include "model/SBackupOptions.h"
#include "model/SBufferOptions.h"
#include "model/SExportOptions.h"
#include "model/SExportTables.h"
#include "model/SMySQLServer.h"
#include "model/SRestoreFiles.h"
#include "model/SRestoreOptions.h"
#include "model/SSQLScript.h"
#include "model/STaskLogItem.h"
#include "model/STaskLogListItem.h"
#include "model/STaskTime.h"
#include "model/STaskTimeMinute.h"
#include "model/TaskCodes.h"

#include <cstdint>
#include <string>
#include <vector>

struct STaskFields {
    std::string TASK_ID;
    std::uint8_t RUN_NOW = 0;
    SBackupHistory m_History;
    std::int32_t TASK_PERCENTAGE = -1;
    std::string TASK_NAME;
    std::string TASK_DESCRIPTION;
    std::uint8_t TASK_TYPE = TaskType::BackupToSqlFiles; // TaskType
    std::uint8_t TASK_STATUS = TaskStatus::Stopped;      // TaskStatus
    STaskTime CREATE_TIME;
    STaskTime STARTUP_TIME;
    STaskTime LAST_RUN_TIME;
    STaskTime NEXT_RUN_TIME;
    std::string LOG_LIST_FILE;
    std::string BACKUP_HISTORY_FILE;
    SMySQLServer SOURCE_MYSQL_SERVER;
    SMySQLServer DEST_MYSQL_SERVER;
    SExportOptions EXPORT_OPTIONS;
    SExportTables EXPORT_TABLES;
    SBackupOptions BACKUP_OPTIONS;
    SBackupDatabases BACKUP_DATABASES;
    SRestoreOptions RESTORE_OPTIONS;
    SRestoreFiles RESTORE_FILES;
    SAutoRunOptions AUTO_RUN_OPTIONS;
    SSQLScript SQL_SCRIPT_ARRAY;
    SBufferOptions BUFFER_OPTIONS;
    std::vector<STaskLogListItem> m_LogList;
    std::vector<STaskLogItem> m_PendingLog;
    // The history and the log list above are this task's own, not in their files yet: read from a
    // task list of an older layout that carried them, until a save writes them (never stored).
    bool m_HistoryHeld = false;
    bool m_LogListHeld = false;
    // The running minutes of STARTUP_TIME and LAST_RUN_TIME as the worker thread read them; never
    // stored.
    STaskTimeMinute m_StartupMinute;
    STaskTimeMinute m_LastRunMinute;
};
