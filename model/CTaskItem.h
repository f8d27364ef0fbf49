#pragma once
// One task: identity, type and schedule, every option group, run-time state, backup history, the
// list of its log files and the log lines of the current run not yet written.
//
// A task is a value: copies are deep and take every field of STaskFields. The copy constructor gives
// the new task TASK_PERCENTAGE -1; assignment keeps the target's TASK_PERCENTAGE, so assigning edited
// settings to a running task leaves its progress alone. CTaskItem itself adds only its lock.
//
// The backup history and the log list of a task that names their files live in those files and are
// read when used (model/TaskFileListInUse.h): such a task holds them only while one is in use.
// A copy takes a history or log list only from a task that holds it (HoldsBackupHistory,
// HoldsLogList), and assignment from a task that does not leaves the target's own as it is (a list
// in use stays in use).
//
// Locking: the task server's copy of a task is shared by its worker thread and the user-interface
// thread. Every accessor, AddLog, GetListRow, copying and assignment take the task's own lock
// (recursive; it is never copied). Code that reads or writes the public fields directly while
// another thread may use the task holds Lock() for as long as it does so, and readers take a copy
// under it.

#include "model/DataFileKinds.h"
#include "model/STaskFields.h"
#include "model/STaskListRow.h"
#include "model/TaskEdits.h"
#include "platform/Clock.h"
#include "platform/CriticalSection.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CTaskItem : public STaskFields {
public:
    CTaskItem() = default;
    CTaskItem(const CTaskItem& other);
    CTaskItem& operator=(const CTaskItem& other);
    virtual ~CTaskItem() = default;

    // Equal when the task names match exactly.
    bool operator==(const CTaskItem& other) const;

    // The task's lock, for direct access to the public fields.
    std::unique_lock<platform::CriticalSection> Lock() const { return std::unique_lock(m_Lock); }

    SAutoRunOptions GetAutoRunOptions() const;
    void SetAutoRunOptions(const SAutoRunOptions& value);
    SBackupDatabases GetBackupDatabases() const;
    void SetBackupDatabases(const SBackupDatabases& value);
    SBackupHistory GetBackupHistory() const;
    void SetBackupHistory(const SBackupHistory& value);
    std::string GetBackupHistoryFile() const;
    void SetBackupHistoryFile(const std::string& value);
    SBackupOptions GetBackupOptions() const;
    void SetBackupOptions(const SBackupOptions& value);
    SBufferOptions GetBufferOptions() const;
    void SetBufferOptions(const SBufferOptions& value);
    STaskTime GetCreateTime() const;
    void SetCreateTime(const STaskTime& value);
    std::string GetTaskDescription() const;
    void SetTaskDescription(const std::string& value);
    SMySQLServer GetDestMySQLServer() const;
    void SetDestMySQLServer(const SMySQLServer& value);
    SExportOptions GetExportOptions() const;
    void SetExportOptions(const SExportOptions& value);
    SExportTables GetExportTables() const;
    void SetExportTables(const SExportTables& value);
    STaskTime GetLastRunTime() const;
    void SetLastRunTime(const STaskTime& value);
    // The time of a reading of the clock, with the reading's running minute kept beside it.
    void SetLastRunTime(const platform::Clock::Reading& reading);
    std::string GetLogListFile() const;
    void SetLogListFile(const std::string& value);
    std::string GetTaskName() const;
    void SetTaskName(const std::string& value);
    STaskTime GetNextRunTime() const;
    void SetNextRunTime(const STaskTime& value);
    SRestoreFiles GetRestoreFiles() const;
    void SetRestoreFiles(const SRestoreFiles& value);
    SRestoreOptions GetRestoreOptions() const;
    void SetRestoreOptions(const SRestoreOptions& value);
    SSQLScript GetSQLScript() const;
    void SetSQLScript(const SSQLScript& value);
    SMySQLServer GetSourceMySQLServer() const;
    void SetSourceMySQLServer(const SMySQLServer& value);
    STaskTime GetStartupTime() const;
    void SetStartupTime(const STaskTime& value);
    void SetStartupTime(const platform::Clock::Reading& reading);
    std::uint8_t GetTaskStatus() const;
    void SetTaskStatus(std::uint8_t value);
    std::uint8_t GetTaskType() const;
    void SetTaskType(std::uint8_t value);

    // Locked access to the fields the worker thread and the user-interface thread share.
    std::string GetTaskId() const;
    void SetTaskId(const std::string& value);
    std::uint8_t GetRunNow() const;
    void SetRunNow(std::uint8_t value);
    std::int32_t GetTaskPercentage() const;
    void SetTaskPercentage(std::int32_t value);
    std::vector<STaskLogListItem> GetLogList() const;
    void SetLogList(const std::vector<STaskLogListItem>& value);
    void AddLogListItem(const STaskLogListItem& item);
    // The task's history (log list) is its own: it names no file, or a task list of an older layout
    // carried it and no save has written it yet. Otherwise the file is the truth.
    bool HoldsBackupHistory() const;
    bool HoldsLogList() const;
    std::vector<STaskLogItem> GetPendingLog() const;
    // Takes the pending log lines out, leaving none, in one locked step (for writing them to a file).
    std::vector<STaskLogItem> TakePendingLog();

    // Appends a log line (0 information, 1 warning, 2 error) stamped with the local time; the time
    // fields are -1 each when the clock cannot be read. Always true. The pending lines never fill
    // more than one log file holds (DataFileKinds.h): the line that fills it is a warning that the
    // rest of the lines are left out, and later lines are dropped until the pending lines are
    // written or taken.
    bool AddLog(std::uint8_t type, const std::string& text);
    // Stopped (2) for a Manual task, waiting (1) otherwise; returns the new status.
    std::uint8_t ResetStatus();
    // The row of the task list, formatted with the current display options.
    STaskListRow GetListRow() const;
    // What the row is made of, in one locked step.
    STaskRowSource GetRowSource() const;
    // The row of a source with the given settings, and the settings in force now.
    static STaskListRow ListRowOf(const STaskRowSource& source, const STaskRowSettings& settings);
    static STaskRowSettings CurrentRowSettings();

    // Whether the task is due now: a run-now request, or its schedule with at most one run per
    // minute. The second form decides at a reading of the clock made by the caller (a waiting
    // thread that sleeps from the same reading).
    //
    // A time-of-day schedule runs at most once in a minute of the local time. A time that the
    // start of summer time skips is due in the first minute after the gap; in the hour repeated at
    // its end the times of day are due in their first pass only. A Minutes schedule counts minutes
    // of real time from the thread's start (the running minutes of the readings), so the repeated
    // hour, the skipped one and a step of the clock leave its rhythm alone.
    bool IsTimeToRun() const;
    bool IsTimeToRun(const platform::Clock::Reading& now) const;
    // Writes the next scheduled run into NEXT_RUN_TIME (all 0 when there is none).
    void CalcNextRunTime();
    // Applies the keep settings: deletes the files and emptied sub-folders of the expired runs and
    // removes those runs from the history. The newest run (the last entry) never expires, whatever
    // the clock says: callers apply the settings after a run that made a whole backup, which that
    // entry is. Only regular files in the task's backup folder (or a
    // run's sub-folder of it) or beside its fixed backup file are deleted, never through a link; a
    // listed path anywhere else is left alone and named in a warning line. True when the history
    // changed.
    bool DeleteExpiredBackups();
    // Appends a run to the backup history. A history that would then write more elements than
    // mostElements (its file's limit) drops its oldest entries, and one warning line in the task's
    // log says how many: their backup files stay on disk, untouched.
    void AddBackupRun(SBackupHistoryInfo entry, std::int64_t mostElements = kMostHistoryElements);

private:
    template <typename T> T Get(T STaskFields::*field) const {
        platform::CriticalSectionLock lock(m_Lock);
        return this->*field;
    }
    // A saved field: the edit is counted (model/TaskEdits.h).
    template <typename T> void Set(T STaskFields::*field, const T& value) {
        SetRunState(field, value);
        CountTaskEdit();
    }
    // A field a start or a run sets anew, which a comparison of lists leaves out.
    template <typename T> void SetRunState(T STaskFields::*field, const T& value) {
        platform::CriticalSectionLock lock(m_Lock);
        this->*field = value;
    }

    mutable platform::CriticalSection m_Lock;
};
