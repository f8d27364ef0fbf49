#pragma once
// Helpers of the task sheet tests: the task list the name tests compare with, the sheets' own
// buttons and tabs pressed as a user presses them, and the name of the page a sheet shows.

#include "support/TempFolder.h"
#include "support/ui/UiTest.h"

#include "model/CTaskItem.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/PropertySheet.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <string>

class CTaskWizardSheet;

namespace wizardtest {

// Ids of the sheet's buttons.
constexpr int kBack = 12323;
constexpr int kNext = 12324;
constexpr int kFinish = platform::ui::ID_WIZFINISH;
constexpr int kOk = platform::ui::IDOK;
constexpr int kCancel = platform::ui::IDCANCEL;
constexpr int kHelp = platform::ui::IDHELP;

// A UI test whose task list holds tasks of the given names; emptied again afterwards. The
// program's backup folder, where new backup tasks propose their files, is a temporary folder.
class TaskSheetTest : public testsupport::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void SetTaskNames(std::initializer_list<const char*> names);

    testsupport::TempFolder m_backupFolder;

private:
    std::string m_savedBackupFolder;
};

// Clicks the sheet's button with this id (it must be there, shown and enabled).
void Click(platform::ui::PropertySheet& sheet, int buttonId);
// Clicks the tab at `index` of a tabbed sheet.
void ClickTab(platform::ui::PropertySheet& sheet, int index);
// Replaces the text of the line edit `id` on the sheet's current page, typing it.
void TypeInto(platform::ui::PropertySheet& sheet, int id, const QString& text);
// Gives the task what the pages of every task type accept when the user goes on without changing
// anything: a script, a restore file, an export table, field and line separators and an export folder
// that exists.
void GiveTaskPageData(CTaskItem& task);
// A new-task wizard for the task's type on a copy of the task, with the type text and the pages
// of the type; not shown yet.
std::unique_ptr<CTaskWizardSheet> NewTypeWizard(const CTaskItem& task);
// The question the wizard's restore file page asks on Next.
QString DropDeleteQuestion();
// A failed connection reported with exactly this text in CConnectServerInfoDlg, closed with OK.
void ExpectConnectionFailure(const QString& report);
// The questions of the server page and of the source database page before they load the lists.
QString CollectDatabasesQuestion();
QString CollectTablesQuestion();
// The class name of a page ("CTaskTypePage", "CBackupFilePage"); server pages add " source" or
// " destination".
QString PageName(const platform::ui::PropertyPage& page);
// The names of all pages of the sheet, in order.
QStringList PageNames(const platform::ui::PropertySheet& sheet);
// The tab labels of a tabbed sheet.
QStringList TabLabels(const platform::ui::PropertySheet& sheet);

} // namespace wizardtest
