/*
 * Checks that every model record, built with its default constructor, starts with the values the
 * rest of the program relies on. Helpers turn each field into text: Text quotes strings and prints
 * numbers as digits, Flags runs array elements together, Time joins the seven parts of an
 * STaskTime with spaces, and LeadingBackupSwitches joins the 33 leading backup switches. The
 * single test builds one table of field name, rendered value and expected text, then compares
 * every row, so one run reports all mismatches along with the field that caused each.
 */
#include "model/CTaskItem.h"
#include "model/SFileInfo.h"
#include "model/SIniSettings.h"
#include "model/SSystemOptions.h"
#include "model/STaskLogItem.h"
#include "model/STaskLogListItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Strings come back inside double quotes, so an empty string shows as a pair of quotes and can't
// be mistaken for an absent number. Anything else goes through unary plus first, which promotes
// char-sized and bool values to int: a uint8_t holding 5 prints as "5" rather than as a control
// byte, and true prints as "1".
template <typename T> std::string Text(const T& value) {
    // if constexpr keeps the std::to_string branch from being compiled for std::string, which has
    // no such overload.
    if constexpr (std::is_same_v<T, std::string>)
        return "\"" + value + "\"";
    else
        return std::to_string(+value);
}

// No separator is added, so an array of seven zero flags renders as "0000000". The expected text
// therefore fixes both each value and the array's length.
template <typename Array> std::string Flags(const Array& flags) {
    std::string text;
    for (auto flag : flags)
        text += std::to_string(+flag);
    return text;
}

// The seven parts are joined by single spaces in the order year, month, day, hour, minute, second,
// day of week. An all-zero time renders as seven zeros, and four such times joined by spaces
// render as 28.
std::string Time(const STaskTime& t) {
    return std::to_string(t.YEAR) + " " + std::to_string(t.MONTH) + " " + std::to_string(t.DAY) + " " +
           std::to_string(t.HOUR) + " " + std::to_string(t.MINUTE) + " " + std::to_string(t.SECOND) + " " +
           std::to_string(t.DAY_OF_WEEK);
}

// The 33 leading switches and codes, in their declaration order.
std::string LeadingBackupSwitches(const SBackupOptions& o) {
    // The order here must match the expected strings in the test value for value. A switch added
    // to or moved in SBackupOptions needs this list and both expected strings changed together, or
    // the wrong field is compared.
    const std::uint8_t values[] = {o.STRUCTURE,
                                   o.RECORDS,
                                   o.PROCEDURES,
                                   o.TRIGGERS,
                                   o.FUNCTIONS,
                                   o.EVENTS,
                                   o.LOCK_TABLES,
                                   o.FLUSH_TABLES,
                                   o.QUOTE_NAMES,
                                   o.SET_NAMES,
                                   o.NEWLY_CREATED_TABLES,
                                   o.NEWLY_CREATED_DATABASES,
                                   o.FLUSH_LOGS,
                                   o.CONTINUE_SQL_ERROR,
                                   o.ADD_CREATE_DATABASE,
                                   o.ADD_LOCK_TABLES,
                                   o.ADD_DROP_TABLE,
                                   o.ADD_DELETE_ALL,
                                   o.ADD_SET_NAMES,
                                   o.USE_FULL_INSERT,
                                   o.USE_INSERT_DELAYED,
                                   o.USE_INSERT_ROWS,
                                   o.USE_REPLACE,
                                   o.USE_INSERT_IGNORE,
                                   o.SET_AUTOCOMMIT_ZERO,
                                   o.SET_FOREIGN_KEY_CHECKS_ZERO,
                                   o.SET_UNIQUE_CHECKS_ZERO,
                                   o.SET_SQL_NOTES_ZERO,
                                   o.COL_NAMES_KEYWORDS,
                                   o.DISABLE_KEYS,
                                   o.FILE_TYPE,
                                   o.BACKUP_TYPE,
                                   o.FILE_MODE};
    std::string text;
    for (auto value : values)
        text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

} // namespace

// Rows that concatenate several fields rely on Text always printing at least one digit for a
// number, and on plain strings adding nothing when empty. STableInfo gives "0" + "0" + "" + "" =
// "00", so a non-empty DATABASE or TABLE_NAME, or a non-zero number, changes the text.
TEST(RecordDefaults, EveryRecordStartsWithItsDefaults) {
    // Each record is default constructed and const, so only constructors and member initialisers
    // decide what is read below.
    const STaskTime time;
    const SAutoRunOptions run;
    const SBackupOptions backup;
    const STableInfo table;
    const SDatabaseInfo database;
    const SBackupDatabases databases;
    const SExportOptions exportOptions;
    const SExportTables exportTables;
    const SFileInfo file;
    const SRestoreOptions restore;
    const SRestoreFiles restoreFiles;
    const SSQLScript script;
    const SBufferOptions buffer;
    const SSSLOptions ssl;
    const SMySQLServer server;
    // SSystemOptions defaults are not all zero: a key code of 77, modifiers of 6 and a TIP_INDEX
    // of -1 are expected below.
    const SSystemOptions options;
    const SIniSettings ini;
    const SBackupHistoryInfo historyInfo;
    const SBackupHistory history;
    const STaskLogItem logItem;
    const STaskLogListItem logFile;
    const STaskListRow row;
    // CTaskItem is checked on its own fields and again on its nested records. This shows the
    // nested records keep their own defaults inside a task, for example RUN_SPEND_MINUTES 30 and
    // BUFFER_SIZE 200.
    const CTaskItem task;

    // These match the Flags output for the seven day-of-week entries and the 31 day-of-month
    // entries of SAutoRunOptions.
    const std::string noFlags7(7, '0');
    const std::string noFlags31(31, '0');
    // Each row pairs a field name, printed when the row fails, with the rendered value and the
    // text it must equal. Rows such as SBufferOptions ("0 200") and SIniSettings ("0 2 2 2") put
    // spaces between numbers so multi-digit values can't run together.
    const struct {
        const char* field;
        std::string actual;
        std::string expected;
    } cases[] = {
        {"STaskTime", Time(time), "0 0 0 0 0 0 0"},
        {"SAutoRunOptions.RUN_TYPE", Text(run.RUN_TYPE), "0"},
        {"SAutoRunOptions.RUN_HOUR", Text(run.RUN_HOUR), "0"},
        {"SAutoRunOptions.RUN_MINUTE", Text(run.RUN_MINUTE), "0"},
        {"SAutoRunOptions.DAYS_OF_WEEK", Flags(run.DAYS_OF_WEEK), noFlags7},
        {"SAutoRunOptions.DAYS_OF_MONTH", Flags(run.DAYS_OF_MONTH), noFlags31},
        {"SAutoRunOptions.RUN_SPECIAL_YEAR", Text(run.RUN_SPECIAL_YEAR), "0"},
        {"SAutoRunOptions.RUN_SPECIAL_MONTH", Text(run.RUN_SPECIAL_MONTH), "0"},
        {"SAutoRunOptions.RUN_SPECIAL_DAY", Text(run.RUN_SPECIAL_DAY), "0"},
        {"SAutoRunOptions.RUN_SPEND_DAYS", Text(run.RUN_SPEND_DAYS), "0"},
        {"SAutoRunOptions.RUN_SPEND_MINUTES", Text(run.RUN_SPEND_MINUTES), "30"},
        {"SBackupOptions leading", LeadingBackupSwitches(backup),
         "1 1 1 1 1 1 0 0 1 1 0 0 0 0 1 1 1 0 1 0 0 1 0 0 0 1 1 1 1 1 1 2 1"},
        {"SBackupOptions.BACKUP_FILE", Text(backup.BACKUP_FILE), "\"\""},
        {"SBackupOptions.DIRECTORY", Text(backup.DIRECTORY), "\"\""},
        {"SBackupOptions.FILE_NAME_FORMAT", Text(backup.FILE_NAME_FORMAT), "\"%HOST%_%DATE%_%TIME%\""},
        {"SBackupOptions.KEEP_TYPE", Text(backup.KEEP_TYPE), "0"},
        {"SBackupOptions.KEEP_TIME", Text(backup.KEEP_TIME), "0"},
        {"SBackupOptions.NEW_SUB_DIR", Text(backup.NEW_SUB_DIR), "0"},
        {"SBackupOptions.USE_LINE_RETURN", Text(backup.USE_LINE_RETURN), "0"},
        {"SBackupOptions.CONTINUE_FILE_ERROR", Text(backup.CONTINUE_FILE_ERROR), "0"},
        {"SBackupOptions.NEW_DEST_DATABASE", Text(backup.NEW_DEST_DATABASE), "0"},
        {"SBackupOptions.DEST_DATABASE", Text(backup.DEST_DATABASE), "\"\""},
        {"SBackupOptions.COMPRESSION", Text(backup.COMPRESSION), "0"},
        {"SBackupOptions.COMPRESSION_LEVEL", Text(backup.COMPRESSION_LEVEL), "5"},
        {"SBackupOptions.COMPRESSION_FORMAT", Text(backup.COMPRESSION_FORMAT), "1"},
        {"SBackupOptions.ZIP_PASSWORD", Text(backup.ZIP_PASSWORD), "\"\""},
        {"SBackupOptions.COMPRESSION_SINGLE_ARCHIVE", Text(backup.COMPRESSION_SINGLE_ARCHIVE), "0"},
        {"SBackupOptions.NUMBER_OF_INSERT_ROWS", Text(backup.NUMBER_OF_INSERT_ROWS), "10"},
        {"SBackupOptions.CASE_SENSITIVE_TABLE_NAMES", Text(backup.CASE_SENSITIVE_TABLE_NAMES), "1"},
        {"SBackupOptions.BLOB_TO_HEX_CODE", Text(backup.BLOB_TO_HEX_CODE), "0"},
        {"SBackupOptions.TABLESPACES", Text(backup.TABLESPACES), "1"},
        {"STableInfo", Text(table.SELECTED) + Text(table.TABLE_TYPE) + table.DATABASE + table.TABLE_NAME,
         "00"},
        {"SDatabaseInfo", Text(database.SELECTED) + database.DATABASE + Text(database.TABLES.size()), "00"},
        {"SBackupDatabases", Text(databases.SUM_DATABASES) + Text(databases.ARRAY_DATABASES_INFO.size()),
         "00"},
        {"SExportOptions.EXPORT_FILE_TYPE", Text(exportOptions.EXPORT_FILE_TYPE), "1"},
        {"SExportOptions texts",
         exportOptions.EXPORT_DIRECTORY + exportOptions.FIELDS_TERMINATED + exportOptions.FIELDS_ENCLOSED +
             exportOptions.FIELDS_ESCAPED + exportOptions.LINES_TERMINATED,
         ""},
        {"SExportOptions.ADD_COLUMN_NAMES", Text(exportOptions.ADD_COLUMN_NAMES), "0"},
        {"SExportTables", Text(exportTables.SUM_TABLES) + Text(exportTables.ARRAY_EXPORT_TABLES.size()),
         "00"},
        {"SFileInfo",
         Text(file.FILE_TYPE) + file.FILE_NAME + file.FILE_PATH + Text(file.FILE_SIZE) + Text(file.YEAR) +
             Text(file.MONTH) + Text(file.DAY) + Text(file.HOUR) + Text(file.MINUTE) + Text(file.SECOND) +
             Text(file.DAY_OF_WEEK),
         "000000000"},
        {"SRestoreOptions", Text(restore.CONTINUE_SQL_ERROR) + Text(restore.CONTINUE_FILE_ERROR), "11"},
        {"SRestoreFiles",
         Text(restoreFiles.SUM_FILES) + Text(restoreFiles.ARRAY_RESTORE_FILES.size()) +
             restoreFiles.RESTORE_ZIP_PASSWORD,
         "00"},
        {"SSQLScript", Text(script.SUM_SQL_SCRIPT) + Text(script.ARRAY_SQL_SCRIPT.size()), "00"},
        {"SBufferOptions", Text(buffer.BUFFER_MODE) + " " + Text(buffer.BUFFER_SIZE), "0 200"},
        {"SSSLOptions", ssl.KEY_FILE + ssl.CERT_FILE + ssl.CA_FILE + ssl.CA_PATH + ssl.CIPHER, ""},
        {"SMySQLServer.SERVER", Text(server.SERVER), "\"localhost\""},
        {"SMySQLServer.PORT", Text(server.PORT), "3306"},
        {"SMySQLServer.USERNAME", Text(server.USERNAME), "\"root\""},
        {"SMySQLServer other texts",
         server.CONNECTION_NAME + server.PASSWORD + server.DATABASE + server.COMMENT + server.CHAR_SET, ""},
        {"SMySQLServer flags",
         Text(server.SAVE_PWD) + Text(server.COMPRESSION) + Text(server.SSL) + Text(server.NEW_DATABASE),
         "0000"},
        {"SMySQLServer.SSL_OPTIONS", Text(server.SSL_OPTIONS == SSSLOptions{}), "1"},
        {"SSystemOptions.VIRTUAL_KEY_CODE", Text(options.VIRTUAL_KEY_CODE), "77"},
        {"SSystemOptions.MODIFIERS", Text(options.MODIFIERS), "6"},
        {"SSystemOptions.DATE_FORMAT", Text(options.DATE_FORMAT), "1"},
        {"SSystemOptions.TIME_FORMAT", Text(options.TIME_FORMAT), "1"},
        {"SSystemOptions.TIP_INDEX", Text(options.TIP_INDEX), "-1"},
        {"SSystemOptions.TIP_START_UP", Text(options.TIP_START_UP), "1"},
        {"SSystemOptions texts",
         options.USERNAME + options.PASSWORD + options.BACKUP_FOLDER + options.EMAIL_SCRIPT_URL, ""},
        {"SSystemOptions other numbers",
         Text(options.RUN_BY_START) + Text(options.DISABLE_SHUTDOWN) + Text(options.LOG_SIZE) +
             Text(options.LOG_MAX_SIZE) + Text(options.NOT_ASK_AUTO_RUN) + Text(options.WORK_FOR_USER) +
             Text(options.DISPLAY_TASK_PERCENTAGE),
         "0000000"},
        {"SIniSettings",
         Text(ini.nDelay) + " " + Text(ini.nReserved) + " " + Text(ini.nReadBufferKB) + " " +
             Text(ini.nGzipBufferKB),
         "0 2 2 2"},
        {"SBackupHistoryInfo",
         Text(historyInfo.SUM_BACKUP_FILES) + historyInfo.SUB_DIRECTORY +
             Text(historyInfo.BACKUP_FILES.size()) + Text(historyInfo.BACKUP_YEAR) +
             Text(historyInfo.BACKUP_MONTH) + Text(historyInfo.BACKUP_DAY) + Text(historyInfo.BACKUP_HOUR) +
             Text(historyInfo.BACKUP_MINUTE) + Text(historyInfo.BACKUP_SECOND) +
             Text(historyInfo.BACKUP_TYPE) + Text(historyInfo.FILE_TYPE) + Text(historyInfo.IS_REMOVED),
         "00000000000"},
        {"SBackupHistory", Text(history.SUM_HISTORY) + Text(history.ARRAY_BACKUP_HISTORY.size()), "00"},
        {"STaskLogItem.INFORMATION", Text(logItem.INFORMATION), "\"\""},
        {"STaskLogListItem.FILE_NAME", Text(logFile.FILE_NAME), "\"\""},
        {"STaskListRow texts", row.strName + row.strLastRun + row.strNextRun, ""},
        {"CTaskItem texts",
         task.TASK_ID + task.TASK_NAME + task.TASK_DESCRIPTION + task.LOG_LIST_FILE +
             task.BACKUP_HISTORY_FILE,
         ""},
        {"CTaskItem.RUN_NOW", Text(task.RUN_NOW), "0"},
        {"CTaskItem.TASK_PERCENTAGE", Text(task.TASK_PERCENTAGE), "-1"},
        {"CTaskItem.TASK_TYPE", Text(task.TASK_TYPE), "1"},
        {"CTaskItem.TASK_STATUS", Text(task.TASK_STATUS), "2"},
        {"CTaskItem times",
         Time(task.CREATE_TIME) + " " + Time(task.STARTUP_TIME) + " " + Time(task.LAST_RUN_TIME) + " " +
             Time(task.NEXT_RUN_TIME),
         "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"CTaskItem.SOURCE_MYSQL_SERVER",
         task.SOURCE_MYSQL_SERVER.SERVER + Text(task.SOURCE_MYSQL_SERVER.PORT), "localhost3306"},
        {"CTaskItem.BACKUP_OPTIONS", LeadingBackupSwitches(task.BACKUP_OPTIONS),
         "1 1 1 1 1 1 0 0 1 1 0 0 0 0 1 1 1 0 1 0 0 1 0 0 0 1 1 1 1 1 1 2 1"},
        {"CTaskItem.AUTO_RUN_OPTIONS", Text(task.AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES), "30"},
        {"CTaskItem.RESTORE_OPTIONS", Text(task.RESTORE_OPTIONS.CONTINUE_FILE_ERROR), "1"},
        {"CTaskItem.BUFFER_OPTIONS", Text(task.BUFFER_OPTIONS.BUFFER_SIZE), "200"},
        {"CTaskItem arrays",
         Text(task.m_History.ARRAY_BACKUP_HISTORY.size()) + Text(task.m_LogList.size()) +
             Text(task.m_PendingLog.size()) + Text(task.BACKUP_DATABASES.ARRAY_DATABASES_INFO.size()) +
             Text(task.EXPORT_TABLES.ARRAY_EXPORT_TABLES.size()) +
             Text(task.RESTORE_FILES.ARRAY_RESTORE_FILES.size()) +
             Text(task.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT.size()),
         "0000000"},
    };
    // EXPECT_EQ rather than ASSERT_EQ lets the loop go on after a mismatch, and streaming the
    // field name labels each failure with its row.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.field;
}
