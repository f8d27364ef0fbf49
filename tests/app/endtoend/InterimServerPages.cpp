// Until the server pages have their controls, the stand-ins are passed as the real pages will
// be: the record the user would type is set and the lists the page would load are loaded.
// Removed when the server pages land.

#include "WizardInput.h"

#include "support/ServerRecord.h"
#include "wizard/CStandInPage.h"
#include "wizard/CTaskWizardSheet.h"

namespace endtoend {

// Sets on the task what the user would enter on a server step and returns true. It returns false
// and changes nothing when the active page is not a CStandInPage or the step is not one of the
// four server steps.
bool PassStandInServerPage(CTaskWizardSheet& sheet, int type, WizardStep step, const WizardInput& input) {
    if (!dynamic_cast<CStandInPage*>(sheet.GetActivePage()))
        return false;
    // Copies host, port, user and password into a fresh record, so DATABASE and NEW_DATABASE keep
    // their defaults unless a case sets them.
    auto record = [](const testsupport::TestServerInfo& info) {
        SMySQLServer server;
        server.SERVER = info.host;
        server.PORT = info.port;
        server.USERNAME = info.user;
        server.PASSWORD = info.password;
        return server;
    };
    switch (step) {
    case WizardStep::SourceServer: {
        const SMySQLServer server = record(input.source);
        sheet.m_taskItem.SetSourceMySQLServer(server);
        // Only these types load lists here: type 4 loads the table list and the others the
        // database tree. The options are adjusted after the load, using m_nServerVersion as it
        // then stands.
        if (type == 1 || type == 2 || type == 4 || type == 7) {
            if (type == 4)
                sheet.LoadTableList(server);
            else
                sheet.LoadDatabaseTree(server);
            sheet.AdjustBackupOptionsToServer(static_cast<std::uint8_t>(type), sheet.m_nServerVersion);
            sheet.m_nLastPageID = 133;
        }
        return true;
    }
    case WizardStep::SourceDatabase: {
        SMySQLServer server = record(input.source);
        server.DATABASE = input.sourceDatabase;
        sheet.m_taskItem.SetSourceMySQLServer(server);
        sheet.LoadDatabaseTables(server);
        sheet.AdjustBackupOptionsToServer(static_cast<std::uint8_t>(type), sheet.m_nServerVersion);
        sheet.m_nLastPageID = 273;
        return true;
    }
    case WizardStep::DestServer:
        sheet.m_taskItem.SetDestMySQLServer(record(input.destination));
        return true;
    case WizardStep::DestDatabase: {
        SMySQLServer server = record(input.destination);
        server.DATABASE = input.destinationDatabase;
        server.NEW_DATABASE = input.newDestinationDatabase ? 1 : 0;
        sheet.m_taskItem.SetDestMySQLServer(server);
        // The name and the new-database flag go into both the server record and the backup
        // options. The options are read and written back whole, so their other fields keep their
        // values.
        SBackupOptions options = sheet.m_taskItem.GetBackupOptions();
        options.DEST_DATABASE = input.destinationDatabase;
        options.NEW_DEST_DATABASE = input.newDestinationDatabase ? 1 : 0;
        sheet.m_taskItem.SetBackupOptions(options);
        return true;
    }
    default:
        return false;
    }
}

} // namespace endtoend
