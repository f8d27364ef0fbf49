/*
 * Holds one task's dump switches, output place, retention, target database and compression, each
 * with its default, which a default-built STaskFields carries. The code fields hold numbers from
 * the TaskCodes.h groups named in their comments.
 */
#pragma once
// SQL dump switches, backup file and folder, retention, target database and compression of a task.

#include "model/TaskCodes.h"

#include <cstdint>
#include <string>

struct SBackupOptions {
    // The 33 leading switches and codes.
    std::uint8_t STRUCTURE = 1;
    std::uint8_t RECORDS = 1;
    std::uint8_t PROCEDURES = 1;
    std::uint8_t TRIGGERS = 1;
    std::uint8_t FUNCTIONS = 1;
    std::uint8_t EVENTS = 1;
    std::uint8_t LOCK_TABLES = 0;
    std::uint8_t FLUSH_TABLES = 0;
    std::uint8_t QUOTE_NAMES = 1;
    std::uint8_t SET_NAMES = 1;
    std::uint8_t NEWLY_CREATED_TABLES = 0;
    std::uint8_t NEWLY_CREATED_DATABASES = 0;
    std::uint8_t FLUSH_LOGS = 0;
    std::uint8_t CONTINUE_SQL_ERROR = 0;
    std::uint8_t ADD_CREATE_DATABASE = 1;
    std::uint8_t ADD_LOCK_TABLES = 1;
    std::uint8_t ADD_DROP_TABLE = 1;
    std::uint8_t ADD_DELETE_ALL = 0;
    std::uint8_t ADD_SET_NAMES = 1;
    std::uint8_t USE_FULL_INSERT = 0;
    std::uint8_t USE_INSERT_DELAYED = 0;
    std::uint8_t USE_INSERT_ROWS = 1;
    std::uint8_t USE_REPLACE = 0;
    std::uint8_t USE_INSERT_IGNORE = 0;
    std::uint8_t SET_AUTOCOMMIT_ZERO = 0;
    std::uint8_t SET_FOREIGN_KEY_CHECKS_ZERO = 1;
    std::uint8_t SET_UNIQUE_CHECKS_ZERO = 1;
    std::uint8_t SET_SQL_NOTES_ZERO = 1;
    std::uint8_t COL_NAMES_KEYWORDS = 1;
    std::uint8_t DISABLE_KEYS = 1;
    // Each run's SBackupHistoryInfo records FILE_TYPE and BACKUP_TYPE as its own FILE_TYPE and
    // BACKUP_TYPE.
    std::uint8_t FILE_TYPE = BackupFileType::Sql;    // BackupFileType
    std::uint8_t BACKUP_TYPE = BackupType::NewFiles; // BackupType
    std::uint8_t FILE_MODE = FileMode::OneFile;      // FileMode

    // OwnBackupPlaces takes the folder of this path as an own folder whose history-listed files
    // lie directly in it; an empty value adds no such folder.
    std::string BACKUP_FILE;
    // Also an own folder for OwnBackupPlaces, with listed files directly in it or one sub-folder
    // deep; an empty value adds none.
    std::string DIRECTORY; // ends in '/'
    std::string FILE_NAME_FORMAT = "%HOST%_%DATE%_%TIME%";
    std::uint8_t KEEP_TYPE = KeepType::KeepAll; // KeepType
    std::int32_t KEEP_TIME = 0;
    std::uint8_t NEW_SUB_DIR = 0;
    std::uint8_t USE_LINE_RETURN = 0; // 1: lines end in LF alone, 0: CR LF
    std::uint8_t CONTINUE_FILE_ERROR = 0;
    std::uint8_t NEW_DEST_DATABASE = 0;
    std::string DEST_DATABASE;
    std::uint8_t COMPRESSION = Compression::None; // Compression
    std::int32_t COMPRESSION_LEVEL = 5;
    std::uint8_t COMPRESSION_FORMAT = ArchiveFormat::SevenZip; // ArchiveFormat
    std::string ZIP_PASSWORD;
    std::uint8_t COMPRESSION_SINGLE_ARCHIVE = 0;
    std::int32_t NUMBER_OF_INSERT_ROWS = 10;
    std::uint8_t CASE_SENSITIVE_TABLE_NAMES = 1;
    std::uint8_t BLOB_TO_HEX_CODE = 0;
    std::uint8_t TABLESPACES = 1;
};
