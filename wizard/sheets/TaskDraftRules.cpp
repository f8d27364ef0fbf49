#include "wizard/sheets/TaskDraftRules.h"

#include "model/TaskCodes.h"
#include "wizard/backup/AdjustBackupOptions.h"
#include "wizard/sheets/TaskTypeText.h"

void ClearListsForType(TaskDraft& draft, int type) {
    if (!IsTaskType(type) || type == TaskType::RestoreFromFiles)
        return;
    draft.m_arrSqlStatements.clear();
    if (type == TaskType::ExecuteScript)
        return;
    draft.m_arrDatabaseNames.clear();
    draft.m_arrTables.clear();
    draft.m_arrExportTables.clear();
    draft.m_arrDatabases.clear();
}

void NoteListsLoaded(TaskDraft& draft, const SMySQLServer& server, const std::string& database) {
    ListsSource& source = draft.m_listsSource;
    source.server = server.SERVER;
    source.port = server.PORT;
    source.database = database;
    ++source.load;
}

bool RefillsFromLists(const TaskDraft& draft, const ListsSource& shown) {
    return draft.m_listsSource.load != shown.load;
}

bool StoresIntoTask(const TaskDraft& draft) {
    return draft.m_nMode != TaskDraft::kView;
}

void AdjustBackupOptionsToServer(TaskDraft& draft) {
    SBackupOptions options = draft.m_taskItem.GetBackupOptions();
    AdjustBackupOptionsForVersion(options, draft.m_taskItem.GetTaskType(), draft.m_nServerVersion);
    draft.m_taskItem.SetBackupOptions(options);
}
