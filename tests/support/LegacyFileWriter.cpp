/*
 * Builds byte images of the older binary task-list, server-list and options files for tests.
 * LegacyBytes appends little-endian integers, XOR-keyed length-prefixed text and raw bytes to one
 * string. Each helper in the unnamed namespace writes one group of a task (head, servers, tables,
 * schedule, script, history, option groups) and takes the layout number to decide which fields
 * that layout holds. TaskRecord strings the groups together between two copies of the layout's
 * signature, and OldestTaskRecord does the same for the first layout from its own option fields.
 * TaskListFile puts finished records behind a signature and a record count, and since field order
 * is the file format, each writer must keep the order shown.
 */
#include "support/LegacyFileWriter.h"

#include "legacy/LegacyFormats.h"

namespace legacytest {

// Every wider writer ends in this one append, and the returned reference lets a whole record be
// written as one chained expression.
LegacyBytes& LegacyBytes::Byte(std::uint8_t value) {
    m_bytes.push_back(static_cast<char>(value));
    return *this;
}

LegacyBytes& LegacyBytes::U16(std::uint16_t value) {
    // Low byte first: 0x1234 becomes 0x34 then 0x12.
    return Byte(static_cast<std::uint8_t>(value & 0xFF)).Byte(static_cast<std::uint8_t>(value >> 8));
}

LegacyBytes& LegacyBytes::U32(std::uint32_t value) {
    // Two U16 calls, low half first, so 0x11223344 comes out as 44 33 22 11.
    return U16(static_cast<std::uint16_t>(value & 0xFFFF)).U16(static_cast<std::uint16_t>(value >> 16));
}

LegacyBytes& LegacyBytes::U64(std::uint64_t value) {
    // The low 32 bits go before the high 32 bits, keeping the whole 64-bit value little-endian.
    return U32(static_cast<std::uint32_t>(value)).U32(static_cast<std::uint32_t>(value >> 32));
}

LegacyBytes& LegacyBytes::Raw(const std::string& bytes) {
    // Appends the bytes unchanged and with no length; TaskListFile uses it to place records that
    // already carry their own framing.
    m_bytes += bytes;
    return *this;
}

LegacyBytes& LegacyBytes::Time(const STaskTime& t) {
    // Seven 32-bit fields in this fixed order, with the day of the week last.
    return I32(t.YEAR).I32(t.MONTH).I32(t.DAY).I32(t.HOUR).I32(t.MINUTE).I32(t.SECOND).I32(t.DAY_OF_WEEK);
}

LegacyBytes& LegacyBytes::Text(const std::string& text, std::uint8_t key) {
    // The length is the character count before keying, written as a signed 32-bit value, so "ab"
    // gives 02 00 00 00 followed by the two bytes each XORed with key.
    I32(static_cast<std::int32_t>(text.size()));
    for (char c : text)
        Byte(static_cast<std::uint8_t>(c) ^ key);
    return *this;
}

namespace {

// Narrows the container size to the signed 32-bit count the files store.
std::int32_t Size(const auto& list) {
    return static_cast<std::int32_t>(list.size());
}

// The count written before a list: the stored count when it is 0 or less and no entry follows,
// otherwise the number of entries.
std::int32_t Count(std::int32_t stored, const auto& list) {
    // A stored -1 over an empty list writes -1, while a stored 5 over two entries, or a stored -1
    // over one entry, writes the entry count.
    return list.empty() && stored < 0 ? stored : Size(list);
}

// The type byte is a parameter rather than read from t, so that OldestTaskRecord can put its own
// kind in that place; the texts use the caller's key.
void Head(LegacyBytes& out, const CTaskItem& t, std::uint8_t typeByte, std::uint8_t key) {
    out.Text(t.TASK_ID, key).Byte(t.RUN_NOW).Text(t.TASK_NAME, key).Text(t.TASK_DESCRIPTION, key);
    out.Byte(typeByte).Byte(t.TASK_STATUS);
    out.Time(t.CREATE_TIME).Time(t.STARTUP_TIME).Time(t.LAST_RUN_TIME).Time(t.NEXT_RUN_TIME);
    out.Text(t.LOG_LIST_FILE, key);
}

// Server fields by the layout that holds them: 1 the oldest task layout, 2 and 3 (and the server
// list 0xBFDFAEBA), 4 and 5 (and 0xCABDF9E0), 6 and 7 (and 0xDABDFE9A).
void Server(LegacyBytes& out, int layout, const SMySQLServer& s, std::uint8_t key) {
    // From layout 4 on, a connection name leads the server record.
    if (layout >= 4)
        out.Text(s.CONNECTION_NAME, key);
    out.Text(s.SERVER, key).U32(s.PORT).Text(s.USERNAME, key).Text(s.PASSWORD, key).Text(s.DATABASE, key);
    // Layout 1 stops after the five connection fields.
    if (layout == 1)
        return;
    // Only layouts 6 and 7 carry the character set, between the database and the comment.
    if (layout >= 6)
        out.Text(s.CHAR_SET, key);
    out.Text(s.COMMENT, key).Byte(s.SAVE_PWD).Byte(s.COMPRESSION).Byte(s.SSL);
    // The new-database flag ends the record from layout 4 on.
    if (layout >= 4)
        out.Byte(s.NEW_DATABASE);
}

void Table(LegacyBytes& out, int layout, const STableInfo& t, std::uint8_t key) {
    // Below layout 4 there is no table type byte, so a table is the selection flag and two texts.
    out.Byte(t.SELECTED);
    if (layout >= 4)
        out.Byte(t.TABLE_TYPE);
    out.Text(t.DATABASE, key).Text(t.TABLE_NAME, key);
}

void Schedule(LegacyBytes& out, const SAutoRunOptions& a) {
    // Flags writes one byte per array element with no count before it, so the number of day bytes
    // follows the array sizes in SAutoRunOptions.
    out.Byte(a.RUN_TYPE).I32(a.RUN_HOUR).I32(a.RUN_MINUTE).Flags(a.DAYS_OF_WEEK).Flags(a.DAYS_OF_MONTH);
    out.I32(a.RUN_SPECIAL_YEAR).I32(a.RUN_SPECIAL_MONTH).I32(a.RUN_SPECIAL_DAY);
    out.I32(a.RUN_SPEND_DAYS).I32(a.RUN_SPEND_MINUTES);
}

void Script(LegacyBytes& out, const SSQLScript& s, std::uint8_t key) {
    // The count comes from Count, so it matches the statements that follow unless the list is
    // empty and the stored count is negative.
    out.I32(Count(s.SUM_SQL_SCRIPT, s.ARRAY_SQL_SCRIPT));
    for (const std::string& statement : s.ARRAY_SQL_SCRIPT)
        out.Text(statement, key);
}

void History(LegacyBytes& out, const SBackupHistory& h, std::uint8_t key) {
    // Each entry carries its own nested count of backup files, written by the same rule as the
    // outer count.
    out.I32(Count(h.SUM_HISTORY, h.ARRAY_BACKUP_HISTORY));
    for (const SBackupHistoryInfo& e : h.ARRAY_BACKUP_HISTORY) {
        out.I32(e.BACKUP_YEAR).I32(e.BACKUP_MONTH).I32(e.BACKUP_DAY);
        out.I32(e.BACKUP_HOUR).I32(e.BACKUP_MINUTE).I32(e.BACKUP_SECOND);
        out.Byte(e.BACKUP_TYPE).Byte(e.FILE_TYPE).Byte(e.IS_REMOVED).Text(e.SUB_DIRECTORY, key);
        out.I32(Count(e.SUM_BACKUP_FILES, e.BACKUP_FILES));
        for (const std::string& file : e.BACKUP_FILES)
            out.Text(file, key);
    }
}

void Databases(LegacyBytes& out, int layout, const SBackupDatabases& d, std::uint8_t key) {
    // Each database's table count is its plain size, without the stored-count case that Count
    // allows for the database list.
    out.I32(Count(d.SUM_DATABASES, d.ARRAY_DATABASES_INFO));
    for (const SDatabaseInfo& database : d.ARRAY_DATABASES_INFO) {
        out.Byte(database.SELECTED).Text(database.DATABASE, key).I32(Size(database.TABLES));
        for (const STableInfo& table : database.TABLES)
            Table(out, layout, table, key);
    }
}

// Layouts 2 and 3: the option groups between the servers and the schedule.
void EarlyGroups(LegacyBytes& out, int layout, const CTaskItem& t) {
    // These layouts write every text here with key 0, whatever key the caller uses elsewhere.
    const SBackupOptions& b = t.BACKUP_OPTIONS;
    out.Byte(t.EXPORT_OPTIONS.EXPORT_FILE_TYPE).Text(t.EXPORT_OPTIONS.EXPORT_DIRECTORY, 0);
    out.I32(Count(t.EXPORT_TABLES.SUM_TABLES, t.EXPORT_TABLES.ARRAY_EXPORT_TABLES));
    for (const STableInfo& table : t.EXPORT_TABLES.ARRAY_EXPORT_TABLES)
        Table(out, layout, table, 0);
    out.Byte(b.STRUCTURE).Byte(b.RECORDS).Byte(b.LOCK_TABLES).Byte(b.NEWLY_CREATED_TABLES);
    out.Byte(b.NEWLY_CREATED_DATABASES).Byte(b.FLUSH_LOGS).Byte(b.USE_REPLACE);
    // Layout 3 inserts the drop-table and delete-all flags after the replace flag; layout 2 lacks
    // them.
    if (layout == 3)
        out.Byte(b.ADD_DROP_TABLE).Byte(b.ADD_DELETE_ALL);
    out.Byte(b.FILE_TYPE).Byte(b.BACKUP_TYPE).Byte(b.FILE_MODE).Text(b.BACKUP_FILE, 0).Text(b.DIRECTORY, 0);
    // Layout 3 also adds the file name format and the keep settings after the directory.
    if (layout == 3)
        out.Text(b.FILE_NAME_FORMAT, 0).Byte(b.KEEP_TYPE).I32(b.KEEP_TIME).Byte(b.NEW_SUB_DIR);
    Databases(out, layout, t.BACKUP_DATABASES, 0);
}

// Layouts 4 to 7: export options and tables, backup options and databases.
void LaterGroups(LegacyBytes& out, int layout, const CTaskItem& t) {
    // Every text in these layouts uses kLegacyKeyB.
    const std::uint8_t key = kLegacyKeyB;
    const SExportOptions& e = t.EXPORT_OPTIONS;
    out.Byte(e.EXPORT_FILE_TYPE).Text(e.EXPORT_DIRECTORY, key).Text(e.FIELDS_TERMINATED, key);
    out.Text(e.FIELDS_ENCLOSED, key).Text(e.FIELDS_ESCAPED, key).Text(e.LINES_TERMINATED, key);
    out.Byte(e.ADD_COLUMN_NAMES);
    out.I32(Count(t.EXPORT_TABLES.SUM_TABLES, t.EXPORT_TABLES.ARRAY_EXPORT_TABLES));
    for (const STableInfo& table : t.EXPORT_TABLES.ARRAY_EXPORT_TABLES)
        Table(out, layout, table, key);

    const SBackupOptions& b = t.BACKUP_OPTIONS;
    out.Byte(b.STRUCTURE).Byte(b.RECORDS);
    // Only layout 7 stores the procedure, trigger, function and event flags, right after structure
    // and records.
    if (layout == 7)
        out.Byte(b.PROCEDURES).Byte(b.TRIGGERS).Byte(b.FUNCTIONS).Byte(b.EVENTS);
    // The list order is the on-disk order of these 27 bytes; moving one entry shifts every later
    // field.
    for (std::uint8_t flag : {b.LOCK_TABLES,
                              b.FLUSH_TABLES,
                              b.QUOTE_NAMES,
                              b.SET_NAMES,
                              b.NEWLY_CREATED_TABLES,
                              b.NEWLY_CREATED_DATABASES,
                              b.FLUSH_LOGS,
                              b.CONTINUE_SQL_ERROR,
                              b.ADD_CREATE_DATABASE,
                              b.ADD_LOCK_TABLES,
                              b.ADD_DROP_TABLE,
                              b.ADD_DELETE_ALL,
                              b.ADD_SET_NAMES,
                              b.USE_FULL_INSERT,
                              b.USE_INSERT_DELAYED,
                              b.USE_INSERT_ROWS,
                              b.USE_REPLACE,
                              b.USE_INSERT_IGNORE,
                              b.SET_AUTOCOMMIT_ZERO,
                              b.SET_FOREIGN_KEY_CHECKS_ZERO,
                              b.SET_UNIQUE_CHECKS_ZERO,
                              b.SET_SQL_NOTES_ZERO,
                              b.COL_NAMES_KEYWORDS,
                              b.DISABLE_KEYS,
                              b.FILE_TYPE,
                              b.BACKUP_TYPE,
                              b.FILE_MODE})
        out.Byte(flag);
    out.Text(b.BACKUP_FILE, key).Text(b.DIRECTORY, key).Text(b.FILE_NAME_FORMAT, key);
    out.Byte(b.KEEP_TYPE).I32(b.KEEP_TIME).Byte(b.NEW_SUB_DIR).Byte(b.USE_LINE_RETURN);
    out.Byte(b.CONTINUE_FILE_ERROR).Byte(b.NEW_DEST_DATABASE).Text(b.DEST_DATABASE, key);
    // The compression settings appear from layout 5 on.
    if (layout >= 5)
        out.Byte(b.COMPRESSION).I32(b.COMPRESSION_LEVEL);
    // Layout 7 ends the options with the insert row count and two more flags.
    if (layout == 7)
        out.I32(b.NUMBER_OF_INSERT_ROWS).Byte(b.CASE_SENSITIVE_TABLE_NAMES).Byte(b.BLOB_TO_HEX_CODE);
    Databases(out, layout, t.BACKUP_DATABASES, key);
}

void RestoreAndBuffer(LegacyBytes& out, int layout, const CTaskItem& t) {
    // Called only from layout 4 on; the restore file texts always use kLegacyKeyB.
    out.Byte(t.RESTORE_OPTIONS.CONTINUE_SQL_ERROR).Byte(t.RESTORE_OPTIONS.CONTINUE_FILE_ERROR);
    out.I32(Count(t.RESTORE_FILES.SUM_FILES, t.RESTORE_FILES.ARRAY_RESTORE_FILES));
    for (const SFileInfo& f : t.RESTORE_FILES.ARRAY_RESTORE_FILES) {
        out.Byte(f.FILE_TYPE).Text(f.FILE_NAME, kLegacyKeyB).Text(f.FILE_PATH, kLegacyKeyB).U64(f.FILE_SIZE);
        // The file time is written field by field, in the same order Time uses for STaskTime.
        out.I32(f.YEAR).I32(f.MONTH).I32(f.DAY).I32(f.HOUR).I32(f.MINUTE).I32(f.SECOND).I32(f.DAY_OF_WEEK);
    }
    // The buffer settings close the group from layout 5 on.
    if (layout >= 5)
        out.Byte(t.BUFFER_OPTIONS.BUFFER_MODE).I32(t.BUFFER_OPTIONS.BUFFER_SIZE);
}

} // namespace

std::uint32_t LayoutSignature(int layout) {
    // Layout n maps to signatures[n - 1], so layout must be 1 to 7.
    constexpr std::uint32_t signatures[] = {0xBFDFAEAC, 0xBFDFAEBA, 0xBFDFAEC0, 0xCABDF9E0,
                                            0xDABDFE90, 0xDABDFE9A, 0xEABCFEA8};
    return signatures[layout - 1];
}

std::string TaskRecord(int layout, const CTaskItem& t) {
    const std::uint32_t signature = LayoutSignature(layout);
    // Below layout 4, texts use key 0 while servers use kLegacyKeyA; from layout 4 on, both use
    // kLegacyKeyB.
    const std::uint8_t key = layout >= 4 ? kLegacyKeyB : 0;
    const std::uint8_t serverKey = layout >= 4 ? kLegacyKeyB : kLegacyKeyA;
    LegacyBytes out;
    out.U32(signature);
    // The record runs: head, source server, destination server, option groups, schedule and
    // script, then history from layout 3 and restore and buffer data from layout 4.
    Head(out, t, t.TASK_TYPE, key);
    Server(out, layout, t.SOURCE_MYSQL_SERVER, serverKey);
    Server(out, layout, t.DEST_MYSQL_SERVER, serverKey);
    if (layout <= 3)
        EarlyGroups(out, layout, t);
    else
        LaterGroups(out, layout, t);
    Schedule(out, t.AUTO_RUN_OPTIONS);
    Script(out, t.SQL_SCRIPT_ARRAY, key);
    if (layout >= 3)
        History(out, t.m_History, key);
    if (layout >= 4)
        RestoreAndBuffer(out, layout, t);
    // The same signature closes the record after its last field.
    out.U32(signature);
    return out.Bytes();
}

std::string OldestTaskRecord(const OldestTask& old) {
    const CTaskItem& t = old.task;
    LegacyBytes out;
    // The same signature that LayoutSignature(1) returns, written at both ends of the record.
    out.U32(0xBFDFAEAC);
    Head(out, t, old.kind, 0);
    Server(out, 1, t.SOURCE_MYSQL_SERVER, kLegacyKeyA);
    Server(out, 1, t.DEST_MYSQL_SERVER, kLegacyKeyA);
    // These option bytes stand where later layouts put their option groups, and they come from
    // OldestTask, not from the task's option structs.
    out.Byte(old.records).Byte(old.structure).Byte(old.backupType).Byte(old.output);
    out.Text(old.backupFile, 0).Text(old.folder, 0).I32(Size(old.tables));
    // Each table is a database text followed by a table text, both written with key 0.
    for (const auto& [database, table] : old.tables)
        out.Text(database, 0).Text(table, 0);
    const SAutoRunOptions& a = t.AUTO_RUN_OPTIONS;
    // weekday and monthDay are single 32-bit values here, where later layouts write the per-day
    // flag arrays.
    out.Byte(a.RUN_TYPE).I32(a.RUN_HOUR).I32(a.RUN_MINUTE).I32(old.weekday).I32(old.monthDay);
    out.I32(a.RUN_SPECIAL_YEAR).I32(a.RUN_SPECIAL_MONTH).I32(a.RUN_SPECIAL_DAY);
    out.I32(a.RUN_SPEND_DAYS).I32(a.RUN_SPEND_MINUTES);
    Script(out, t.SQL_SCRIPT_ARRAY, 0);
    out.U32(0xBFDFAEAC);
    return out.Bytes();
}

std::string TaskListFile(std::uint32_t signature, const std::vector<std::string>& records) {
    LegacyBytes out;
    // The count is the number of strings given, and each string is appended as it is, so each
    // should be a complete record.
    out.U32(signature).I32(Size(records));
    for (const std::string& record : records)
        out.Raw(record);
    return out.Bytes();
}

std::string ServerListRecord(std::uint32_t signature, const SMySQLServer& server) {
    LegacyBytes out;
    // 0xBFDFAEBA selects the layout-2 fields with kLegacyKeyA, and 0xCABDF9E0 the layout-4 fields;
    // any other signature gets the layout-6 fields, which add the character set.
    switch (signature) {
    case 0xBFDFAEBA:
        Server(out, 2, server, kLegacyKeyA);
        break;
    case 0xCABDF9E0:
        Server(out, 4, server, kLegacyKeyB);
        break;
    default:
        Server(out, 6, server, kLegacyKeyB);
        break;
    }
    return out.Bytes();
}

std::string OptionsFile(const SSystemOptions& o) {
    const std::uint8_t key = kLegacyKeyB;
    LegacyBytes out;
    // The signature is fixed, every text uses kLegacyKeyB, and the virtual key code and the
    // modifiers take two bytes each.
    out.U32(0xCABDF9E0).Text(o.USERNAME, key).Text(o.PASSWORD, key).Byte(o.RUN_BY_START);
    out.U16(o.VIRTUAL_KEY_CODE).U16(o.MODIFIERS).Byte(o.DATE_FORMAT).Byte(o.TIME_FORMAT);
    out.I32(o.TIP_INDEX).Byte(o.TIP_START_UP).Text(o.BACKUP_FOLDER, key).Byte(o.DISABLE_SHUTDOWN);
    out.Byte(o.LOG_SIZE).I32(o.LOG_MAX_SIZE).Byte(o.NOT_ASK_AUTO_RUN).Byte(o.DISPLAY_TASK_PERCENTAGE);
    out.Text(o.EMAIL_SCRIPT_URL, key);
    return out.Bytes();
}

} // namespace legacytest
