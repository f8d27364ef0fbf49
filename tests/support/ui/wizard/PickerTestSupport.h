#pragma once
// Helpers of the picker tests: wizards and property sheets whose source server is the first test
// server, the user's Next on the server pages that load the pickers' lists, and the user's hands
// on the tree, the list and the dump options dialog.

#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "support/TestServer.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/widgets/CMutiTreeCtrl.h"

#include <QListWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pickertest {

// A type-`type` wizard on the test server (its source DATABASE `database`), shown.
std::unique_ptr<CTaskWizardSheet> NewWizard(testsupport::TestServer& server, int type,
                                            const std::string& database = "");
// A property sheet on `task` in `mode`, shown.
std::unique_ptr<CTaskPropertySheet> NewSheet(const CTaskItem& task, std::uint8_t mode);

// From the welcome page to the picker: Next to the server or source database page, then that
// page's collecting Next.
void GoToPicker(CTaskWizardSheet& sheet);
// The collecting Next of the server page or the source database page when it is the current
// page: the user types the database (source database page), presses Next and agrees to load.
void CollectingNext(CTaskWizardSheet& sheet);

CMutiTreeCtrl* TreeOf(platform::ui::PropertySheet& sheet);
QListWidget* ListOf(platform::ui::PropertySheet& sheet);
// The database node `database`, or its table `table`; null when absent.
QTreeWidgetItem* Node(CMutiTreeCtrl& tree, const std::string& database, const std::string& table = "");
// Clicks the check box of the node.
void ClickBox(CMutiTreeCtrl& tree, QTreeWidgetItem* item);
// Clicks the list items whose texts are given (each click toggles).
void ClickItems(QListWidget& list, const QStringList& texts);
// The texts of the list's selected items, in order.
QStringList SelectedTexts(const QListWidget& list);

// "db SELECTED [table SELECTED, ...]" of every stored database with a SELECTED other than 0, and
// the count, as one line each: what the task backs up.
std::vector<std::string> Chosen(const SBackupDatabases& databases);

} // namespace pickertest
