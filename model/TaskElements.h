/*
 * Describes each record of a task as named elements handed in order to a visitor V: Value for one
 * field, Flags for a fixed byte array, Group for a nested record, Array for a vector of records
 * under a container and an item name, and Strings for a vector of texts. A visitor recurses by
 * calling DescribeElements on each nested record, so these overloads, picked by the RecordOf
 * constraint, cover the whole TASK_ITEM tree. R may be const: TaskFieldBounds.cpp walks a const
 * task to check its texts and a mutable copy to cut them. Visitors see the elements in the order
 * of the calls.
 */
#pragma once
// Element tables of a task (TASK_ITEM in the task list file) and of its groups. The order of a
// TASK_ITEM is not the field order of CTaskItem: the two file names come before the four times,
// the five option groups before the four groups that hold arrays, and inside RESTORE_FILES the
// password comes before the files. The backup history, the log list and the pending log lines are
// not part of a TASK_ITEM.

#include "model/CTaskItem.h"
#include "model/ElementTable.h"
#include "model/ServerElements.h"

// The seven parts of a time, and the group behind CREATE_TIME, STARTUP_TIME, LAST_RUN_TIME and
// NEXT_RUN_TIME. SFileInfo repeats these names flat instead of using this group.
template <class V, RecordOf<STaskTime> R> void DescribeElements(V& v, R& time) {
    v.Value("YEAR", time.YEAR);
    v.Value("MONTH", time.MONTH);
    v.Value("DAY", time.DAY);
    v.Value("HOUR", time.HOUR);
    v.Value("MINUTE", time.MINUTE);
    v.Value("SECOND", time.SECOND);
    v.Value("DAY_OF_WEEK", time.DAY_OF_WEEK);
}

// Any of these held as text gets the general field bound, because only TASK_DESCRIPTION and
// SQL_STATEMENT have bounds of their own.
template <class V, RecordOf<SExportOptions> R> void DescribeElements(V& v, R& options) {
    v.Value("EXPORT_FILE_TYPE", options.EXPORT_FILE_TYPE);
    v.Value("EXPORT_DIRECTORY", options.EXPORT_DIRECTORY);
    v.Value("FIELDS_TERMINATED", options.FIELDS_TERMINATED);
    v.Value("FIELDS_ENCLOSED", options.FIELDS_ENCLOSED);
    v.Value("FIELDS_ESCAPED", options.FIELDS_ESCAPED);
    v.Value("LINES_TERMINATED", options.LINES_TERMINATED);
    v.Value("ADD_COLUMN_NAMES", options.ADD_COLUMN_NAMES);
}

template <class V, RecordOf<SBackupOptions> R> void DescribeElements(V& v, R& options) {
    v.Value("STRUCTURE", options.STRUCTURE);
    v.Value("RECORDS", options.RECORDS);
    v.Value("PROCEDURES", options.PROCEDURES);
    v.Value("TRIGGERS", options.TRIGGERS);
    v.Value("FUNCTIONS", options.FUNCTIONS);
    v.Value("EVENTS", options.EVENTS);
    v.Value("LOCK_TABLES", options.LOCK_TABLES);
    v.Value("FLUSH_TABLES", options.FLUSH_TABLES);
    v.Value("QUOTE_NAMES", options.QUOTE_NAMES);
    v.Value("SET_NAMES", options.SET_NAMES);
    v.Value("NEWLY_CREATED_TABLES", options.NEWLY_CREATED_TABLES);
    v.Value("NEWLY_CREATED_DATABASES", options.NEWLY_CREATED_DATABASES);
    v.Value("FLUSH_LOGS", options.FLUSH_LOGS);
    v.Value("CONTINUE_SQL_ERROR", options.CONTINUE_SQL_ERROR);
    v.Value("ADD_CREATE_DATABASE", options.ADD_CREATE_DATABASE);
    v.Value("ADD_LOCK_TABLES", options.ADD_LOCK_TABLES);
    v.Value("ADD_DROP_TABLE", options.ADD_DROP_TABLE);
    v.Value("ADD_DELETE_ALL", options.ADD_DELETE_ALL);
    v.Value("ADD_SET_NAMES", options.ADD_SET_NAMES);
    v.Value("USE_FULL_INSERT", options.USE_FULL_INSERT);
    v.Value("USE_INSERT_DELAYED", options.USE_INSERT_DELAYED);
    v.Value("USE_INSERT_ROWS", options.USE_INSERT_ROWS);
    v.Value("USE_REPLACE", options.USE_REPLACE);
    v.Value("USE_INSERT_IGNORE", options.USE_INSERT_IGNORE);
    v.Value("SET_AUTOCOMMIT_ZERO", options.SET_AUTOCOMMIT_ZERO);
    v.Value("SET_FOREIGN_KEY_CHECKS_ZERO", options.SET_FOREIGN_KEY_CHECKS_ZERO);
    v.Value("SET_UNIQUE_CHECKS_ZERO", options.SET_UNIQUE_CHECKS_ZERO);
    v.Value("SET_SQL_NOTES_ZERO", options.SET_SQL_NOTES_ZERO);
    v.Value("COL_NAMES_KEYWORDS", options.COL_NAMES_KEYWORDS);
    v.Value("DISABLE_KEYS", options.DISABLE_KEYS);
    // FILE_TYPE is also an element of each FILE_INFO in RESTORE_FILES, under the same bare name.
    v.Value("FILE_TYPE", options.FILE_TYPE);
    v.Value("BACKUP_TYPE", options.BACKUP_TYPE);
    v.Value("FILE_MODE", options.FILE_MODE);
    v.Value("BACKUP_FILE", options.BACKUP_FILE);
    v.Value("DIRECTORY", options.DIRECTORY);
    v.Value("FILE_NAME_FORMAT", options.FILE_NAME_FORMAT);
    v.Value("KEEP_TYPE", options.KEEP_TYPE);
    v.Value("KEEP_TIME", options.KEEP_TIME);
    v.Value("NEW_SUB_DIR", options.NEW_SUB_DIR);
    v.Value("USE_LINE_RETURN", options.USE_LINE_RETURN);
    v.Value("CONTINUE_FILE_ERROR", options.CONTINUE_FILE_ERROR);
    v.Value("NEW_DEST_DATABASE", options.NEW_DEST_DATABASE);
    v.Value("DEST_DATABASE", options.DEST_DATABASE);
    v.Value("COMPRESSION", options.COMPRESSION);
    v.Value("COMPRESSION_LEVEL", options.COMPRESSION_LEVEL);
    v.Value("COMPRESSION_FORMAT", options.COMPRESSION_FORMAT);
    // ZIP_PASSWORD is walked like any other element: when it is text, the bound visitors check it
    // and TaskCutToBounds may cut it.
    v.Value("ZIP_PASSWORD", options.ZIP_PASSWORD);
    v.Value("COMPRESSION_SINGLE_ARCHIVE", options.COMPRESSION_SINGLE_ARCHIVE);
    v.Value("NUMBER_OF_INSERT_ROWS", options.NUMBER_OF_INSERT_ROWS);
    v.Value("CASE_SENSITIVE_TABLE_NAMES", options.CASE_SENSITIVE_TABLE_NAMES);
    v.Value("BLOB_TO_HEX_CODE", options.BLOB_TO_HEX_CODE);
    v.Value("TABLESPACES", options.TABLESPACES);
}

template <class V, RecordOf<SRestoreOptions> R> void DescribeElements(V& v, R& options) {
    // CONTINUE_SQL_ERROR and CONTINUE_FILE_ERROR also name elements of BACKUP_OPTIONS. Names are
    // unique only inside a group, and a visitor is handed only the bare name, so a lookup by name
    // such as MostTaskTextBytes cannot tell the two apart.
    v.Value("CONTINUE_SQL_ERROR", options.CONTINUE_SQL_ERROR);
    v.Value("CONTINUE_FILE_ERROR", options.CONTINUE_FILE_ERROR);
}

template <class V, RecordOf<SAutoRunOptions> R> void DescribeElements(V& v, R& options) {
    v.Value("RUN_TYPE", options.RUN_TYPE);
    v.Value("RUN_HOUR", options.RUN_HOUR);
    v.Value("RUN_MINUTE", options.RUN_MINUTE);
    // These go through Flags rather than Value: the visitors in TaskFieldBounds.cpp take them as
    // std::array<std::uint8_t, N> and pass over them, so no text bound applies.
    v.Flags("DAYS_OF_WEEK", options.DAYS_OF_WEEK);
    v.Flags("DAYS_OF_MONTH", options.DAYS_OF_MONTH);
    v.Value("RUN_SPECIAL_YEAR", options.RUN_SPECIAL_YEAR);
    v.Value("RUN_SPECIAL_MONTH", options.RUN_SPECIAL_MONTH);
    v.Value("RUN_SPECIAL_DAY", options.RUN_SPECIAL_DAY);
    v.Value("RUN_SPEND_DAYS", options.RUN_SPEND_DAYS);
    v.Value("RUN_SPEND_MINUTES", options.RUN_SPEND_MINUTES);
}

template <class V, RecordOf<SBufferOptions> R> void DescribeElements(V& v, R& options) {
    v.Value("BUFFER_MODE", options.BUFFER_MODE);
    v.Value("BUFFER_SIZE", options.BUFFER_SIZE);
}

template <class V, RecordOf<STableInfo> R> void DescribeElements(V& v, R& table) {
    v.Value("SELECTED", table.SELECTED);
    v.Value("TABLE_TYPE", table.TABLE_TYPE);
    v.Value("DATABASE", table.DATABASE);
    v.Value("TABLE_NAME", table.TABLE_NAME);
}

template <class V, RecordOf<SExportTables> R> void DescribeElements(V& v, R& tables) {
    v.Value("SUM_TABLES", tables.SUM_TABLES);
    // Each vector element is described as one TABLE_INFO record. SUM_TABLES is visited as a value
    // of its own, and the number of records comes from the vector itself.
    v.Array("ARRAY_EXPORT_TABLES", "TABLE_INFO", tables.ARRAY_EXPORT_TABLES);
}

template <class V, RecordOf<SDatabaseInfo> R> void DescribeElements(V& v, R& database) {
    v.Value("SELECTED", database.SELECTED);
    v.Value("DATABASE", database.DATABASE);
    // Arrays nest here: BACKUP_DATABASES holds DATABASE_INFO items, each holding its own
    // TABLE_INFO items, so a recursing visitor reaches a table two arrays down.
    v.Array("TABLES", "TABLE_INFO", database.TABLES);
}

template <class V, RecordOf<SBackupDatabases> R> void DescribeElements(V& v, R& databases) {
    v.Value("SUM_DATABASES", databases.SUM_DATABASES);
    v.Array("ARRAY_DATABASES_INFO", "DATABASE_INFO", databases.ARRAY_DATABASES_INFO);
}

// The file's modification time is written flat, not as a time group.
template <class V, RecordOf<SFileInfo> R> void DescribeElements(V& v, R& file) {
    v.Value("FILE_TYPE", file.FILE_TYPE);
    v.Value("FILE_NAME", file.FILE_NAME);
    v.Value("FILE_PATH", file.FILE_PATH);
    v.Value("FILE_SIZE", file.FILE_SIZE);
    v.Value("YEAR", file.YEAR);
    v.Value("MONTH", file.MONTH);
    v.Value("DAY", file.DAY);
    v.Value("HOUR", file.HOUR);
    v.Value("MINUTE", file.MINUTE);
    v.Value("SECOND", file.SECOND);
    v.Value("DAY_OF_WEEK", file.DAY_OF_WEEK);
}

template <class V, RecordOf<SRestoreFiles> R> void DescribeElements(V& v, R& files) {
    v.Value("SUM_FILES", files.SUM_FILES);
    v.Value("RESTORE_ZIP_PASSWORD", files.RESTORE_ZIP_PASSWORD);
    v.Array("ARRAY_RESTORE_FILES", "FILE_INFO", files.ARRAY_RESTORE_FILES);
}

template <class V, RecordOf<SSQLScript> R> void DescribeElements(V& v, R& script) {
    v.Value("SUM_SQL_SCRIPT", script.SUM_SQL_SCRIPT);
    // Statements go through Strings, not Array, because each is a bare text. The visitors pass the
    // item name SQL_STATEMENT, not ARRAY_SQL_SCRIPT, to the bound lookup, so each statement gets
    // kMostTaskStatementBytes on its own.
    v.Strings("ARRAY_SQL_SCRIPT", "SQL_STATEMENT", script.ARRAY_SQL_SCRIPT);
}

template <class V, RecordOf<CTaskItem> R> void DescribeElements(V& v, R& task) {
    // TASK_ID, RUN_NOW, TASK_PERCENTAGE and TASK_STATUS are run state, yet they are still elements
    // of a TASK_ITEM, and every visitor walks them.
    v.Value("TASK_ID", task.TASK_ID);
    v.Value("RUN_NOW", task.RUN_NOW);
    v.Value("TASK_PERCENTAGE", task.TASK_PERCENTAGE);
    v.Value("TASK_NAME", task.TASK_NAME);
    // The bound lookup matches this exact name, so the description gets 64 KiB instead of the 4096
    // bytes of other fields. Renaming the element here would change its bound.
    v.Value("TASK_DESCRIPTION", task.TASK_DESCRIPTION);
    v.Value("TASK_TYPE", task.TASK_TYPE);
    v.Value("TASK_STATUS", task.TASK_STATUS);
    // Only the two file names are elements. TaskFileBaseTaken compares them, after BareFileName,
    // to decide whether a base is taken.
    v.Value("LOG_LIST_FILE", task.LOG_LIST_FILE);
    v.Value("BACKUP_HISTORY_FILE", task.BACKUP_HISTORY_FILE);
    v.Group("CREATE_TIME", task.CREATE_TIME);
    v.Group("STARTUP_TIME", task.STARTUP_TIME);
    v.Group("LAST_RUN_TIME", task.LAST_RUN_TIME);
    v.Group("NEXT_RUN_TIME", task.NEXT_RUN_TIME);
    // The two server groups take their tables from ServerElements.h, and a visitor recurses into
    // them as into any other group.
    v.Group("SOURCE_MYSQL_SERVER", task.SOURCE_MYSQL_SERVER);
    v.Group("DEST_MYSQL_SERVER", task.DEST_MYSQL_SERVER);
    v.Group("EXPORT_OPTIONS", task.EXPORT_OPTIONS);
    v.Group("BACKUP_OPTIONS", task.BACKUP_OPTIONS);
    v.Group("RESTORE_OPTIONS", task.RESTORE_OPTIONS);
    v.Group("AUTO_RUN_OPTIONS", task.AUTO_RUN_OPTIONS);
    v.Group("BUFFER_OPTIONS", task.BUFFER_OPTIONS);
    // The four groups that hold arrays come last, and each carries its own count element beside
    // its array.
    v.Group("EXPORT_TABLES", task.EXPORT_TABLES);
    v.Group("BACKUP_DATABASES", task.BACKUP_DATABASES);
    v.Group("RESTORE_FILES", task.RESTORE_FILES);
    v.Group("SQL_SCRIPT_ARRAY", task.SQL_SCRIPT_ARRAY);
}
