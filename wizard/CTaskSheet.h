#pragma once
// What the new-task wizard and the task property sheet share: the working copy of the task, the
// task type, mode and position, the type text, and the lists the pages fill and read. The pages
// reach these through their sheet (TaskSheetOf). The Help command shows the help topic of the
// task type.

#include "model/CTaskItem.h"
#include "model/SDatabaseInfo.h"
#include "model/SMySQLServer.h"
#include "model/STableInfo.h"
#include "platform/ui/PropertySheet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {
class HelpViewer;
}

class CTaskSheet : public platform::ui::PropertySheet {
    Q_OBJECT
public:
    // m_nMode values.
    static constexpr std::uint8_t kView = 0;
    static constexpr std::uint8_t kNew = 1;
    static constexpr std::uint8_t kEdit = 2;

    CTaskSheet(Mode mode, const QString& caption, QWidget* parent, int startPage);

    // Where the Help command shows its topic; none: Help does nothing.
    void SetHelpViewer(platform::ui::HelpViewer* help) { m_help = help; }
    platform::ui::HelpViewer* GetHelpViewer() const { return m_help; }

    CTaskItem m_taskItem;
    std::uint8_t m_nTaskType = 0;
    std::uint8_t m_nMode = 0; // 1 new task (wizard), 2 edit, 0 view
    std::int32_t m_nTaskIndex = -1;
    std::string m_strTaskTypeText;
    std::uint32_t m_nServerVersion = 0;
    std::vector<std::string> m_arrDatabaseNames;
    std::vector<STableInfo> m_arrTables;
    std::vector<STableInfo> m_arrExportTables;
    std::vector<std::string> m_arrSqlStatements;
    std::vector<SDatabaseInfo> m_arrDatabases;

    // The server loaders: each connects with the record (10 s limits, wait cursor, off the
    // window's thread: the sheet waits with Cancel), refills its lists (emptied first, so a failed
    // or cancelled load leaves them empty) and returns 1; a failed connection is reported and
    // gives 0, as does Cancel, silently. m_nServerVersion is the version of the last server
    // connected to.
    // Every database of the server with its tables and views, into m_arrDatabases.
    int LoadDatabaseTree(const SMySQLServer& server);
    // Every database name into m_arrDatabaseNames and the tables and views of all of them, one
    // database after the other, into m_arrTables.
    int LoadTableList(const SMySQLServer& server);
    // The tables and views of the record's DATABASE into m_arrTables; a database that cannot be
    // selected is reported ("Failed to use the database!") and gives 0.
    int LoadDatabaseTables(const SMySQLServer& server);

protected:
    // Clears the lists the type starts afresh: all five for types 1 to 4, 7 and 8, the statements
    // only for type 5, none for type 6 or a value that is not a task type.
    void ClearListsForType(int type);

private:
    void OnHelp();

    platform::ui::HelpViewer* m_help = nullptr;
};

// The task sheet a page is on, or null.
CTaskSheet* TaskSheetOf(const platform::ui::PropertyPage& page);
