/*
 * Keeps the draft's lists and their source record in step. A loader calls ForgetListsSource before
 * emptying the lists, then NoteListsListed or NoteListsLoaded once it has filled them. A step asks
 * ListsStillFrom before listing again, and a picker compares the load counter with its own copy.
 */
#include "wizard/sheets/TaskDraftRules.h"

#include "model/TaskCodes.h"
#include "wizard/backup/AdjustBackupOptions.h"
#include "wizard/sheets/TaskTypeText.h"

void ClearListsForType(TaskDraft& draft, int type) {
    // Restore from files keeps every list, and so does any value that is not a task type.
    if (!IsTaskType(type) || type == TaskType::RestoreFromFiles)
        return;
    draft.m_arrSqlStatements.clear();
    // A script starts only its statements afresh; the server lists stay as they are.
    if (type == TaskType::ExecuteScript)
        return;
    // Emptied lists hold no listing, so the source stops being current before they are cleared.
    ForgetListsSource(draft);
    draft.m_arrDatabaseNames.clear();
    draft.m_arrTables.clear();
    draft.m_arrExportTables.clear();
    draft.m_arrDatabases.clear();
}

void ForgetListsSource(TaskDraft& draft) {
    draft.m_listsSource.current = false;
}

void NoteListsListed(TaskDraft& draft, const SMySQLServer& server, const std::string& database) {
    ListsSource& source = draft.m_listsSource;
    source.server = server;
    source.database = database;
    source.current = true;
}

void NoteListsLoaded(TaskDraft& draft, const SMySQLServer& server, const std::string& database) {
    NoteListsListed(draft, server, database);
    // Only a load moves the counter, so a listing by itself never makes a picker refill.
    ++draft.m_listsSource.load;
}

bool ListsStillFrom(const TaskDraft& draft, const SMySQLServer& server, const std::string& database) {
    const ListsSource& source = draft.m_listsSource;
    const SMySQLServer& listed = source.server;
    // A source that is not current fails first, so after ForgetListsSource the stored server is
    // never consulted.
    return source.current && source.database == database && listed.SERVER == server.SERVER &&
           listed.PORT == server.PORT && listed.USERNAME == server.USERNAME &&
           listed.PASSWORD == server.PASSWORD && listed.COMPRESSION == server.COMPRESSION &&
           listed.SSL == server.SSL && listed.SSL_OPTIONS == server.SSL_OPTIONS &&
           listed.CHAR_SET == server.CHAR_SET;
}

bool RefillsFromLists(const TaskDraft& draft, const ListsSource& shown) {
    // Inequality, not greater-than: any load since the picker's copy, e.g. 3 shown against 4 now,
    // means a refill.
    return draft.m_listsSource.load != shown.load;
}

bool StoresIntoTask(const TaskDraft& draft) {
    return draft.m_nMode != SheetMode::View;
}

void AdjustBackupOptionsToServer(TaskDraft& draft) {
    SBackupOptions options = draft.m_taskItem.GetBackupOptions();
    // The options are changed on a local copy and set back as a whole.
    AdjustBackupOptionsForVersion(options, draft.m_taskItem.GetTaskType(), draft.m_nServerVersion);
    draft.m_taskItem.SetBackupOptions(options);
}
