#pragma once
// The codes stored in a task and its records: its type, status, schedule type, the type of its log
// lines, and the coded fields of its options. Each is an
// unscoped enumeration inside a struct, so that the names are qualified (TaskType::ExportTables)
// and the values go into the 8-bit fields of the records, and so of the data files, without casts.

#include <cstdint>

// STaskFields::TASK_TYPE
struct TaskType {
    enum : std::uint8_t {
        None = 0, // no task: the empty task of a bad index, a cancelled choice, an unknown old kind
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

// SBufferOptions::BUFFER_MODE: what the dump writer and the restore collect before they send.
struct BufferMode {
    enum : std::uint8_t {
        EveryStatement = 0, // every statement goes out once complete
        Batches = 1,        // statements are collected until they hold (or number) BUFFER_SIZE
        WholeTable = 2,     // everything of a table (dump) or a file (restore) goes out at its end
    };
};

// SBackupOptions::FILE_MODE: how the chosen databases and tables are split into backup files.
struct FileMode {
    enum : std::uint8_t {
        OneFile = 1,
        FilePerDatabase = 2,
        FilePerTable = 3,
    };
};

// SBackupOptions::FILE_TYPE: what a backup file holds.
struct BackupFileType {
    enum : std::uint8_t {
        Sql = 1,
        Php = 2,
    };
};

// SBackupOptions::BACKUP_TYPE: where the backup files go.
struct BackupType {
    enum : std::uint8_t {
        OneFixedFile = 1, // always the one file BACKUP_FILE
        NewFiles = 2,     // new files in DIRECTORY, named by FILE_NAME_FORMAT
    };
};

// SBackupOptions::COMPRESSION: what the run does with the finished backup files.
struct Compression {
    enum : std::uint8_t {
        None = 0,
        Gzip = 1,
        Archive = 2, // one archive of COMPRESSION_FORMAT
    };
};

// SBackupOptions::COMPRESSION_FORMAT: the archive's format.
struct ArchiveFormat {
    enum : std::uint8_t {
        SevenZip = 1,
        Zip = 2,
    };
};

// SBackupOptions::KEEP_TYPE: which earlier backups the retention keeps.
struct KeepType {
    enum : std::uint8_t {
        KeepAll = 0,
        YoungerThanDays = 1, // those older than KEEP_TIME days go
        NewestCopies = 2,    // the newest KEEP_TIME are kept
    };
};

// SFileInfo::FILE_TYPE: what a file to restore is.
struct RestoreFileType {
    enum : std::uint8_t {
        Sql = 0,
        Gzip = 1,
        SevenZip = 2,
        Zip = 3,
        FromHistory = 101, // another file of a backup history entry
    };
};

// SDatabaseInfo::SELECTED and STableInfo::SELECTED. A run takes every entry that is not NotChosen;
// a table is only ever NotChosen or Whole.
struct Selected {
    enum : std::uint8_t {
        NotChosen = 0,
        SomeTables = 1, // a database of which some tables are chosen
        Whole = 2,      // the whole database, or a chosen table
    };
};

// STableInfo::TABLE_TYPE
struct TableType {
    enum : std::uint8_t {
        Unknown = 0,
        Table = 1,
        View = 2,
    };
};

// SExportOptions::EXPORT_FILE_TYPE: the export page's file-type list, index + 1.
struct ExportFileType {
    enum : std::uint8_t {
        Csv = 1,
        Xml = 2,
        Html = 3,
        Text = 4,
    };
};

// TaskDraft::m_nMode, the mode a task's sheet opens in.
struct SheetMode {
    enum : std::uint8_t {
        View = 0, // the Properties of a task: pages show its settings
        New = 1,  // the wizard of a new task
        Edit = 2, // Edit Task: pages change its settings
    };
};
