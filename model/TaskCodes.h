#pragma once
// The codes of a task: its type, status, schedule type and the type of its log lines. Each is an
// unscoped enumeration inside a struct, so that the names are qualified (TaskType::ExportTables)
// and the values go into the 8-bit fields of the records, and so of the data files, without casts.

#include <cstdint>

// STaskFields::TASK_TYPE
struct TaskType {
    enum : std::uint8_t {
        BackupToSqlFiles = 1,
        BackupToServer = 2,
        BackupToDatabase = 3,
        ExportTables = 4,
        ExecuteScript = 5,
        RestoreFromFiles = 6,
        RestoreFromServer = 7,
        RestoreFromDatabase = 8,
        Last = RestoreFromDatabase,
    };
};

// STaskFields::TASK_STATUS
struct TaskStatus {
    enum : std::uint8_t {
        Waiting = 1,
        Stopped = 2,
        Running = 3,
        RunByService = 100, // the task list is run by the service (dvnsvc), not by this program
    };
};

// SAutoRunOptions::RUN_TYPE, the schedule type
struct RunType {
    enum : std::uint8_t {
        Manual = 0,
        EveryDay = 1,
        EveryWeek = 2,
        EveryMonth = 3,
        SpecialDate = 4,
        Minutes = 5,
        Last = Minutes,
    };
};

// STaskLogItem::TYPE
struct LogType {
    enum : std::uint8_t {
        Information = 0,
        Warning = 1,
        Error = 2,
    };
};
