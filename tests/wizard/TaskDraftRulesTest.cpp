#include "wizard/sheets/TaskDraftRules.h"
#include "model/TaskCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SMySQLServer Server(const std::string& host, std::uint32_t port) {
    SMySQLServer server;
    server.SERVER = host;
    server.PORT = port;
    return server;
}

// What happens before a picker page is entered, and whether it then refills its view.
enum class Before { Nothing, Load, LaterPage, LoadSameServerAgain, LoadOneDatabase };

struct WalkRow {
    Before before;
    bool refills;
};

// One walk through the wizard, row after row: a step loads the lists (or not), then the picker
// page is entered.
const WalkRow kWalk[] = {
    {Before::Nothing, false},            // entered before any server page loaded its lists
    {Before::Load, true},                // right after the server page's Next
    {Before::LaterPage, false},          // back from a later page: the user's choice stays
    {Before::LaterPage, false},          // and again
    {Before::LoadSameServerAgain, true}, // Back to the server page and Next again: listed afresh
    {Before::LoadOneDatabase, true},     // the source database page's Next
    {Before::LaterPage, false},
};

} // namespace

TEST(TaskDraftRulesTest, APickerRefillsOnlyAfterALoadItHasNotShown) {
    TaskDraft draft;
    ListsSource shown;
    int row = 0;
    for (const WalkRow& step : kWalk) {
        switch (step.before) {
        case Before::Load:
        case Before::LoadSameServerAgain:
            NoteListsLoaded(draft, Server("db1", 3307), "");
            break;
        case Before::LoadOneDatabase:
            NoteListsLoaded(draft, Server("db2", 3308), "shop");
            break;
        case Before::Nothing:
        case Before::LaterPage:
            break;
        }
        const bool refills = RefillsFromLists(draft, shown);
        EXPECT_EQ(refills, step.refills) << "row " << row;
        if (refills)
            shown = draft.m_listsSource;
        ++row;
    }
}

TEST(TaskDraftRulesTest, TheListsSourceNamesTheServerAndDatabaseOfTheLastLoad) {
    TaskDraft draft;
    EXPECT_EQ(draft.m_listsSource.load, 0u);
    NoteListsLoaded(draft, Server("db1", 3307), "");
    EXPECT_EQ(draft.m_listsSource.server.SERVER, "db1");
    EXPECT_EQ(draft.m_listsSource.server.PORT, 3307u);
    EXPECT_EQ(draft.m_listsSource.database, "");
    EXPECT_EQ(draft.m_listsSource.load, 1u);
    NoteListsLoaded(draft, Server("db2", 3308), "shop");
    EXPECT_EQ(draft.m_listsSource.server.SERVER, "db2");
    EXPECT_EQ(draft.m_listsSource.server.PORT, 3308u);
    EXPECT_EQ(draft.m_listsSource.database, "shop");
    EXPECT_EQ(draft.m_listsSource.load, 2u);
}

// Whether a wizard step need not list again: the lists still hold a listing with the same
// connection fields and database.
TEST(TaskDraftRulesTest, TheListsAreReusedOnlyForTheSameConnectionFieldsAndDatabase) {
    const SMySQLServer listed = Server("db1", 3307);
    struct Case {
        const char* what;
        void (*change)(SMySQLServer&);
        bool reused;
    };
    const Case cases[] = {
        {"unchanged", [](SMySQLServer&) {}, true},
        {"connection name and comment",
         [](SMySQLServer& s) {
             s.CONNECTION_NAME = "n";
             s.COMMENT = "c";
         },
         true},
        {"password saved or not", [](SMySQLServer& s) { s.SAVE_PWD = 1; }, true},
        {"host", [](SMySQLServer& s) { s.SERVER = "db2"; }, false},
        {"port", [](SMySQLServer& s) { s.PORT = 3308; }, false},
        {"user", [](SMySQLServer& s) { s.USERNAME = "other"; }, false},
        {"password", [](SMySQLServer& s) { s.PASSWORD = "x"; }, false},
        {"compression", [](SMySQLServer& s) { s.COMPRESSION = 1; }, false},
        {"ssl", [](SMySQLServer& s) { s.SSL = 1; }, false},
        {"ssl options", [](SMySQLServer& s) { s.SSL_OPTIONS.CA_FILE = "/ca.pem"; }, false},
        {"character set", [](SMySQLServer& s) { s.CHAR_SET = "latin1"; }, false},
    };
    for (const Case& c : cases) {
        TaskDraft draft;
        EXPECT_FALSE(ListsStillFrom(draft, listed, "")) << "nothing listed yet";
        NoteListsLoaded(draft, listed, "");
        SMySQLServer asked = listed;
        c.change(asked);
        EXPECT_EQ(ListsStillFrom(draft, asked, ""), c.reused) << c.what;
        EXPECT_FALSE(ListsStillFrom(draft, asked, "shop")) << c.what << ": another database";
    }

    TaskDraft draft;
    NoteListsLoaded(draft, listed, "shop");
    EXPECT_TRUE(ListsStillFrom(draft, listed, "shop"));
    ForgetListsSource(draft); // a loader empties the lists
    EXPECT_FALSE(ListsStillFrom(draft, listed, "shop"));
    NoteListsListed(draft, listed, "shop"); // and fills them again: no new load for the pickers
    EXPECT_TRUE(ListsStillFrom(draft, listed, "shop"));
    EXPECT_EQ(draft.m_listsSource.load, 1u);
    ClearListsForType(draft, TaskType::ExportTables);
    EXPECT_FALSE(ListsStillFrom(draft, listed, "shop"));
}

TEST(TaskDraftRulesTest, EachTypeClearsItsOwnLists) {
    // Per type: which of statements, database names, tables, export tables and databases it
    // empties (1) or keeps (0).
    const struct {
        int type;
        const char* cleared;
    } table[] = {
        {0, "00000"},
        {TaskType::BackupToSqlFiles, "11111"},
        {TaskType::BackupToServer, "11111"},
        {TaskType::BackupToDatabase, "11111"},
        {TaskType::ExportTables, "11111"},
        {TaskType::ExecuteScript, "10000"},
        {TaskType::RestoreFromFiles, "00000"},
        {TaskType::RestoreFromServer, "11111"},
        {TaskType::RestoreFromDatabase, "11111"},
        {9, "00000"},
    };
    for (const auto& row : table) {
        TaskDraft draft;
        draft.m_arrSqlStatements = {"SELECT 1"};
        draft.m_arrDatabaseNames = {"shop"};
        draft.m_arrTables = {STableInfo{}};
        draft.m_arrExportTables = {STableInfo{}};
        draft.m_arrDatabases = {SDatabaseInfo{}};
        ClearListsForType(draft, row.type);
        const std::string cleared = {
            draft.m_arrSqlStatements.empty() ? '1' : '0', draft.m_arrDatabaseNames.empty() ? '1' : '0',
            draft.m_arrTables.empty() ? '1' : '0', draft.m_arrExportTables.empty() ? '1' : '0',
            draft.m_arrDatabases.empty() ? '1' : '0'};
        EXPECT_EQ(cleared, row.cleared) << "type " << row.type;
    }
}

TEST(TaskDraftRulesTest, OnlyAViewedTaskIsNotStoredInto) {
    const struct {
        std::uint8_t mode;
        bool stores;
    } table[] = {{SheetMode::View, false}, {SheetMode::New, true}, {SheetMode::Edit, true}};
    for (const auto& row : table) {
        TaskDraft draft;
        draft.m_nMode = row.mode;
        EXPECT_EQ(StoresIntoTask(draft), row.stores) << "mode " << int{row.mode};
    }
}

TEST(TaskDraftRulesTest, TheServerOfTheLastLoadSwitchesOffWhatItCannotHonour) {
    // SET_NAMES needs 4.1.0 for every type, ADD_SET_NAMES only for a backup to files; the type is
    // the task's own.
    const struct {
        std::uint8_t taskType;
        std::uint32_t version;
        std::uint8_t setNames;
        std::uint8_t addSetNames;
    } table[] = {
        {TaskType::BackupToSqlFiles, 40100, 1, 1},
        {TaskType::BackupToSqlFiles, 40000, 0, 0},
        {TaskType::BackupToServer, 40000, 0, 1},
        {TaskType::BackupToServer, 50000, 1, 1},
    };
    for (const auto& row : table) {
        TaskDraft draft;
        draft.m_nTaskType = TaskType::ExportTables; // not what the rule reads
        draft.m_taskItem.SetTaskType(row.taskType);
        SBackupOptions options = draft.m_taskItem.GetBackupOptions();
        options.SET_NAMES = 1;
        options.ADD_SET_NAMES = 1;
        draft.m_taskItem.SetBackupOptions(options);
        draft.m_nServerVersion = row.version;
        AdjustBackupOptionsToServer(draft);
        const SBackupOptions after = draft.m_taskItem.GetBackupOptions();
        EXPECT_EQ(after.SET_NAMES, row.setNames) << int{row.taskType} << " " << row.version;
        EXPECT_EQ(after.ADD_SET_NAMES, row.addSetNames) << int{row.taskType} << " " << row.version;
    }
}
