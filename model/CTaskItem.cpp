/*
 * Implements a task whose fields all live in STaskFields beside one lock, m_Lock. Accessors hand a
 * member pointer to Get, Set or SetRunState, while methods that read or change several fields take
 * m_Lock themselves for the whole step. A copy never takes the source's progress, nor a backup
 * history or log list the source names by file without holding. Log lines wait in m_PendingLog
 * until TakePendingLog hands them out, capped at what one log file holds. List rows are built from
 * a locked snapshot and formatted afterwards with the current system options.
 */
#include "model/CTaskItem.h"
#include "model/DataFolderUse.h"

#include "model/DataFolder.h"
#include "model/ElementCounter.h"
#include "model/FormatDateTime.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "model/TaskLogElements.h"
#include "platform/Clock.h"

// Every field belongs in STaskFields, or copies would leave it behind: CTaskItem adds only the
// pointer of its virtual table and its lock.
static_assert(sizeof(CTaskItem) == sizeof(void*) + sizeof(STaskFields) + sizeof(platform::CriticalSection),
              "a field of CTaskItem belongs in STaskFields");

namespace {

// The lines that one log file holds within its limit: the pending lines are written as one.
std::size_t MostPendingLines() {
    // One element of the limit is set apart, then the division rounds down: with a limit of 1001
    // and 5 elements per line, (1001 - 1) / 5 gives 200 lines, which use 1000.
    return static_cast<std::size_t>((kTaskLogFile.mostElements - 1) / ElementsOfItem(STaskLogItem{}));
}

} // namespace

// Only other's lock is taken, as this object is still being built. The percentage becomes -1. A
// history or log list other does not hold is emptied, and since the held flags are copied with the
// fields, the copy reports that it does not hold them either.
CTaskItem::CTaskItem(const CTaskItem& other) : STaskFields() {
    platform::CriticalSectionLock lock(other.m_Lock);
    static_cast<STaskFields&>(*this) = other;
    TASK_PERCENTAGE = -1;
    if (!other.HoldsBackupHistory())
        m_History = SBackupHistory();
    if (!other.HoldsLogList())
        m_LogList = std::vector<STaskLogListItem>();
}

CTaskItem& CTaskItem::operator=(const CTaskItem& other) {
    // Without this, the scoped_lock would try to take m_Lock twice.
    if (this == &other)
        return *this;
    std::scoped_lock lock(m_Lock, other.m_Lock);
    const std::int32_t percentage = TASK_PERCENTAGE;
    SBackupHistory history;
    std::vector<STaskLogListItem> logList;
    // This task keeps its own percentage. When other does not hold its history or log list, this
    // task's own are swapped out before the bulk copy and swapped back after it. Every other
    // field, the file names included, comes from other.
    const bool keepHistory = !other.HoldsBackupHistory();
    const bool keepLogList = !other.HoldsLogList();
    if (keepHistory)
        std::swap(history, m_History);
    if (keepLogList)
        logList.swap(m_LogList);
    static_cast<STaskFields&>(*this) = other;
    TASK_PERCENTAGE = percentage;
    if (keepHistory)
        std::swap(m_History, history);
    if (keepLogList)
        m_LogList.swap(logList);
    return *this;
}

// Tasks are equal by name alone, and each name is read through its own getter call.
bool CTaskItem::operator==(const CTaskItem& other) const {
    return GetTaskName() == other.GetTaskName();
}

SAutoRunOptions CTaskItem::GetAutoRunOptions() const {
    return Get(&CTaskItem::AUTO_RUN_OPTIONS);
}
void CTaskItem::SetAutoRunOptions(const SAutoRunOptions& value) {
    Set(&CTaskItem::AUTO_RUN_OPTIONS, value);
}
SBackupDatabases CTaskItem::GetBackupDatabases() const {
    return Get(&CTaskItem::BACKUP_DATABASES);
}
void CTaskItem::SetBackupDatabases(const SBackupDatabases& value) {
    Set(&CTaskItem::BACKUP_DATABASES, value);
}
SBackupHistory CTaskItem::GetBackupHistory() const {
    return Get(&CTaskItem::m_History);
}
void CTaskItem::SetBackupHistory(const SBackupHistory& value) {
    Set(&CTaskItem::m_History, value);
}
std::string CTaskItem::GetBackupHistoryFile() const {
    return Get(&CTaskItem::BACKUP_HISTORY_FILE);
}
void CTaskItem::SetBackupHistoryFile(const std::string& value) {
    Set(&CTaskItem::BACKUP_HISTORY_FILE, value);
}
SBackupOptions CTaskItem::GetBackupOptions() const {
    return Get(&CTaskItem::BACKUP_OPTIONS);
}
void CTaskItem::SetBackupOptions(const SBackupOptions& value) {
    Set(&CTaskItem::BACKUP_OPTIONS, value);
}
SBufferOptions CTaskItem::GetBufferOptions() const {
    return Get(&CTaskItem::BUFFER_OPTIONS);
}
void CTaskItem::SetBufferOptions(const SBufferOptions& value) {
    Set(&CTaskItem::BUFFER_OPTIONS, value);
}
STaskTime CTaskItem::GetCreateTime() const {
    return Get(&CTaskItem::CREATE_TIME);
}
void CTaskItem::SetCreateTime(const STaskTime& value) {
    Set(&CTaskItem::CREATE_TIME, value);
}
std::string CTaskItem::GetTaskDescription() const {
    return Get(&CTaskItem::TASK_DESCRIPTION);
}
void CTaskItem::SetTaskDescription(const std::string& value) {
    Set(&CTaskItem::TASK_DESCRIPTION, value);
}
SMySQLServer CTaskItem::GetDestMySQLServer() const {
    return Get(&CTaskItem::DEST_MYSQL_SERVER);
}
void CTaskItem::SetDestMySQLServer(const SMySQLServer& value) {
    Set(&CTaskItem::DEST_MYSQL_SERVER, value);
}
SExportOptions CTaskItem::GetExportOptions() const {
    return Get(&CTaskItem::EXPORT_OPTIONS);
}
void CTaskItem::SetExportOptions(const SExportOptions& value) {
    Set(&CTaskItem::EXPORT_OPTIONS, value);
}
SExportTables CTaskItem::GetExportTables() const {
    return Get(&CTaskItem::EXPORT_TABLES);
}
void CTaskItem::SetExportTables(const SExportTables& value) {
    Set(&CTaskItem::EXPORT_TABLES, value);
}
STaskTime CTaskItem::GetLastRunTime() const {
    return Get(&CTaskItem::LAST_RUN_TIME);
}
void CTaskItem::SetLastRunTime(const STaskTime& value) {
    Set(&CTaskItem::LAST_RUN_TIME, value);
}
std::string CTaskItem::GetLogListFile() const {
    return Get(&CTaskItem::LOG_LIST_FILE);
}
void CTaskItem::SetLogListFile(const std::string& value) {
    Set(&CTaskItem::LOG_LIST_FILE, value);
}
std::string CTaskItem::GetTaskName() const {
    return Get(&CTaskItem::TASK_NAME);
}
void CTaskItem::SetTaskName(const std::string& value) {
    Set(&CTaskItem::TASK_NAME, value);
}
STaskTime CTaskItem::GetNextRunTime() const {
    return Get(&CTaskItem::NEXT_RUN_TIME);
}
// This setter, and those of the start time, status, id, run-now flag and percentage, go through
// SetRunState; every other setter here uses Set.
void CTaskItem::SetNextRunTime(const STaskTime& value) {
    SetRunState(&CTaskItem::NEXT_RUN_TIME, value);
}
SRestoreFiles CTaskItem::GetRestoreFiles() const {
    return Get(&CTaskItem::RESTORE_FILES);
}
void CTaskItem::SetRestoreFiles(const SRestoreFiles& value) {
    Set(&CTaskItem::RESTORE_FILES, value);
}
SRestoreOptions CTaskItem::GetRestoreOptions() const {
    return Get(&CTaskItem::RESTORE_OPTIONS);
}
void CTaskItem::SetRestoreOptions(const SRestoreOptions& value) {
    Set(&CTaskItem::RESTORE_OPTIONS, value);
}
SSQLScript CTaskItem::GetSQLScript() const {
    return Get(&CTaskItem::SQL_SCRIPT_ARRAY);
}
void CTaskItem::SetSQLScript(const SSQLScript& value) {
    Set(&CTaskItem::SQL_SCRIPT_ARRAY, value);
}
SMySQLServer CTaskItem::GetSourceMySQLServer() const {
    return Get(&CTaskItem::SOURCE_MYSQL_SERVER);
}
void CTaskItem::SetSourceMySQLServer(const SMySQLServer& value) {
    Set(&CTaskItem::SOURCE_MYSQL_SERVER, value);
}
STaskTime CTaskItem::GetStartupTime() const {
    return Get(&CTaskItem::STARTUP_TIME);
}
void CTaskItem::SetStartupTime(const STaskTime& value) {
    SetRunState(&CTaskItem::STARTUP_TIME, value);
}
std::uint8_t CTaskItem::GetTaskStatus() const {
    return Get(&CTaskItem::TASK_STATUS);
}
void CTaskItem::SetTaskStatus(std::uint8_t value) {
    SetRunState(&CTaskItem::TASK_STATUS, value);
}
std::uint8_t CTaskItem::GetTaskType() const {
    return Get(&CTaskItem::TASK_TYPE);
}
void CTaskItem::SetTaskType(std::uint8_t value) {
    Set(&CTaskItem::TASK_TYPE, value);
}

std::string CTaskItem::GetTaskId() const {
    return Get(&CTaskItem::TASK_ID);
}
void CTaskItem::SetTaskId(const std::string& value) {
    SetRunState(&CTaskItem::TASK_ID, value);
}
std::uint8_t CTaskItem::GetRunNow() const {
    return Get(&CTaskItem::RUN_NOW);
}
void CTaskItem::SetRunNow(std::uint8_t value) {
    SetRunState(&CTaskItem::RUN_NOW, value);
}
std::int32_t CTaskItem::GetTaskPercentage() const {
    return Get(&CTaskItem::TASK_PERCENTAGE);
}
void CTaskItem::SetTaskPercentage(std::int32_t value) {
    SetRunState(&CTaskItem::TASK_PERCENTAGE, value);
}
std::vector<STaskLogListItem> CTaskItem::GetLogList() const {
    return Get(&CTaskItem::m_LogList);
}
void CTaskItem::SetLogList(const std::vector<STaskLogListItem>& value) {
    Set(&CTaskItem::m_LogList, value);
}
bool CTaskItem::HoldsBackupHistory() const {
    platform::CriticalSectionLock lock(m_Lock);
    // An empty bare file name counts as held: there is no file to load, so m_History is the whole
    // history.
    return m_HistoryHeld || BareFileName(BACKUP_HISTORY_FILE).empty();
}
bool CTaskItem::HoldsLogList() const {
    platform::CriticalSectionLock lock(m_Lock);
    return m_LogListHeld || BareFileName(LOG_LIST_FILE).empty();
}
std::vector<STaskLogItem> CTaskItem::GetPendingLog() const {
    return Get(&CTaskItem::m_PendingLog);
}

void CTaskItem::AddLogListItem(const STaskLogListItem& item) {
    platform::CriticalSectionLock lock(m_Lock);
    m_LogList.push_back(item);
    CountTaskEdit();
}

std::vector<STaskLogItem> CTaskItem::TakePendingLog() {
    platform::CriticalSectionLock lock(m_Lock);
    std::vector<STaskLogItem> lines;
    // Swapping under the lock empties m_PendingLog, so each line is handed out once. A line added
    // meanwhile lands either in this batch or in the next.
    lines.swap(m_PendingLog);
    return lines;
}

bool CTaskItem::AddLog(std::uint8_t type, const std::string& text) {
    const platform::DateTime now = platform::Clock::Now();
    STaskLogItem item;
    item.TYPE = type;
    item.INFORMATION = text;
    // An invalid reading gives -1 in every field.
    item.YEAR = now.Year();
    item.MONTH = now.Month();
    item.DAY = now.Day();
    item.HOUR = now.Hour();
    item.MINUTE = now.Minute();
    item.SECOND = now.Second();
    item.DAY_OF_WEEK = now.DayOfWeek();
    platform::CriticalSectionLock lock(m_Lock);
    const std::size_t most = MostPendingLines();
    if (m_PendingLog.size() >= most)
        return true;
    if (m_PendingLog.size() + 1 == most) {
        item.TYPE = LogType::Warning;
        item.INFORMATION = "The rest of the log lines are left out: a log file holds at most " +
                           std::to_string(most) + " lines";
    }
    m_PendingLog.push_back(std::move(item));
    return true;
}

std::uint8_t CTaskItem::ResetStatus() {
    platform::CriticalSectionLock lock(m_Lock);
    // A manual task goes back to stopped and any other run type to waiting. The value set under
    // the lock is returned.
    TASK_STATUS = AUTO_RUN_OPTIONS.RUN_TYPE == RunType::Manual ? TaskStatus::Stopped : TaskStatus::Waiting;
    return TASK_STATUS;
}

namespace {

std::string RunTimeText(const STaskTime& time, const STaskRowSettings& settings) {
    // A year of zero or less, the -1 of an invalid clock reading included, means no time and shows
    // as empty text.
    if (time.YEAR <= 0)
        return {};
    return FormatDateTime(time.YEAR, time.MONTH, time.DAY, time.HOUR, time.MINUTE, time.SECOND,
                          time.DAY_OF_WEEK, settings.dateFormat, settings.timeFormat, false);
}

} // namespace

STaskListRow CTaskItem::GetListRow() const {
    // The snapshot is taken under m_Lock, which is released before the settings are read or the
    // text formatted.
    return ListRowOf(GetRowSource(), CurrentRowSettings());
}

STaskRowSource CTaskItem::GetRowSource() const {
    platform::CriticalSectionLock lock(m_Lock);
    return {TASK_NAME,     TASK_TYPE,    AUTO_RUN_OPTIONS.RUN_TYPE, TASK_STATUS, TASK_PERCENTAGE,
            LAST_RUN_TIME, NEXT_RUN_TIME};
}

// Uses only its arguments, never a member of the task, so a row can be built from any snapshot.
STaskListRow CTaskItem::ListRowOf(const STaskRowSource& source, const STaskRowSettings& settings) {
    STaskListRow row;
    row.strName = source.strName;
    row.nTaskType = source.nTaskType;
    row.nRunType = source.nRunType;
    row.nStatus = source.nStatus;
    row.nPercentage = source.nPercentage;
    // While the service runs, a scheduled task shows the notice in both time columns, and the
    // row's time fields keep their defaults.
    if (settings.serviceRunning && row.nRunType != RunType::Manual) {
        row.strLastRun = row.strNextRun = "Service is running...";
        return row;
    }
    row.strLastRun = RunTimeText(source.lastRun, settings);
    row.lastRun = source.lastRun;
    // A stopped task has no next run, whatever time its last schedule left behind.
    if (row.nStatus != TaskStatus::Stopped) {
        row.strNextRun = RunTimeText(source.nextRun, settings);
        row.nextRun = source.nextRun;
    }
    return row;
}

STaskRowSettings CTaskItem::CurrentRowSettings() {
    // The options are read on each call, so a changed date or time format shows in the next row
    // built.
    const SSystemOptions options = GetSystemOptions();
    return {ShownAsTheServiceRunsThem(), options.DATE_FORMAT, options.TIME_FORMAT};
}
