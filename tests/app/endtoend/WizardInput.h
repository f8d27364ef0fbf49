#pragma once
// The user's hands on the new-task wizard: what the user types and picks on each page, and the
// filling of one page of any type followed by its Next, as a user does it.

#include "support/TestServer.h"
#include "wizard/sheets/WizardSteps.h"

#include <QString>

#include <string>
#include <vector>

class CTaskWizardSheet;
namespace platform::ui {
class PropertySheet;
}

namespace endtoend {

struct WizardInput {
    std::string taskName;
    testsupport::TestServerInfo source;
    testsupport::TestServerInfo destination;
    // The database the task reads: checked in the picker, typed on the source database page,
    // shown and moved on the export table page.
    std::string sourceDatabase;
    // The destination database of types 3 and 8: a new one the task creates, or one that exists.
    std::string destinationDatabase;
    bool newDestinationDatabase = false;
    std::string folder;                   // backup or export folder
    std::vector<std::string> scriptLines; // the SQL script, one line each
    std::string restoreFile;              // the file the restore adds
};

// Fills the server block of the sheet's current page (host, port, user name, password).
void FillServerBlock(platform::ui::PropertySheet& sheet, const testsupport::TestServerInfo& server);
// Replaces the text of the editable combo box `id` of the current page, typing it.
void TypeIntoCombo(platform::ui::PropertySheet& sheet, int id, const QString& text);

// Fills the current page, which shows `step` of the input's type, and clicks Next; the questions
// and pickers the page opens are answered as the user would. The summary page is left as it is.
void FillAndGoOn(CTaskWizardSheet& sheet, int type, WizardStep step, const WizardInput& input);

} // namespace endtoend
