// The tabs of the task property sheet per task type and mode.

#include "StoredTaskSheets.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "platform/ui/DialogResult.h"

#include <string>

using namespace wizardtest;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;

namespace {

struct TabsCase {
    int type;
    std::uint8_t mode;
    QStringList pages;
    QStringList labels;
};

const TabsCase kTabs[] = {
    {1,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageMySQLServerDlg source", "CPageChooseDatabasesDlg", "CPageBackupFileDlg",
      "CPageCompressionOptionsDlg", "CPageBufferOptionsDlg", "CPageAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "Databases and Tables", "Backup File", "Compression", "Buffer Mode",
      "Task Scheduler"}},
    {1,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewMySQLServerDlg source", "CPageViewChooseDatabasesDlg",
      "CPageViewBackupFileDlg", "CPageViewCompressionOptionsDlg", "CPageViewBufferOptionsDlg",
      "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "Databases and Tables", "Backup File", "Compression", "Buffer Mode",
      "Task Scheduler"}},
    {2,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageMySQLServerDlg source", "CPageChooseDatabasesDlg",
      "CPageMySQLServerDlg destination", "CPageBufferOptionsDlg", "CPageAutoRunOptionsDlg"},
     {"Task Type", "Source MySQL Server", "Databases and Tables", "Destination MySQL Server", "Buffer Mode",
      "Task Scheduler"}},
    {7,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewMySQLServerDlg source", "CPageViewChooseDatabasesDlg",
      "CPageViewMySQLServerDlg destination", "CPageViewBufferOptionsDlg", "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "Source MySQL Server", "Databases and Tables", "Destination MySQL Server", "Buffer Mode",
      "Task Scheduler"}},
    {3,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageSourceDatabaseDlg", "CPageChooseTablesDlg", "CPageDestDatabaseDlg",
      "CPageBufferOptionsDlg", "CPageAutoRunOptionsDlg"},
     {"Task Type", "Source Database", "Source Tables", "Destination Database", "Buffer Mode",
      "Task Scheduler"}},
    {3,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewMySQLServerDlg source", "CPageViewChooseTablesDlg",
      "CPageViewMySQLServerDlg destination", "CPageViewBufferOptionsDlg", "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "Source MySQL Server", "Source Tables", "Destination MySQL Server", "Buffer Mode",
      "Task Scheduler"}},
    {8,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageSourceDatabaseDlg", "CPageChooseTablesDlg", "CPageDestDatabaseDlg",
      "CPageBufferOptionsDlg", "CPageAutoRunOptionsDlg"},
     {"Task Type", "Source Database", "Source Tables", "Destination Database", "Buffer Mode",
      "Task Scheduler"}},
    {4,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageMySQLServerDlg source", "CPageSelectTablesDlg", "CPageExportFileDlg",
      "CPageAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "Select Tables and Views", "Export File", "Task Scheduler"}},
    {4,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewMySQLServerDlg source", "CPageViewSelectTablesDlg",
      "CPageViewExportFileDlg", "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "Export Tables and Views", "Export File", "Task Scheduler"}},
    {5,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageMySQLServerDlg source", "CPageSQLScriptDlg", "CPageAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "SQL Script", "Task Scheduler"}},
    {5,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewMySQLServerDlg source", "CPageViewSQLScriptDlg",
      "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "SQL Script", "Task Scheduler"}},
    {6,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageRestoreFilesDlg", "CPageMySQLServerDlg destination", "CPageBufferOptionsDlg",
      "CPageAutoRunOptionsDlg"},
     {"Task Type", "SQL and ZIP Files", "MySQL Server", "Buffer Mode", "Task Scheduler"}},
    {6,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewRestoreFilesDlg", "CPageViewMySQLServerDlg destination",
      "CPageViewBufferOptionsDlg", "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "SQL and ZIP Files", "MySQL Server", "Buffer Mode", "Task Scheduler"}},
};

class PropertyTabsTest : public TaskSheetTest, public testing::WithParamInterface<TabsCase> {};

TEST_P(PropertyTabsTest, TheSheetShowsTheTabsOfTheTypeAndModeAndEveryTabOpens) {
    const TabsCase& c = GetParam();
    auto sheet = NewSheet(Task(c.type, "Orders"), 0, c.mode);
    EXPECT_EQ(PageNames(*sheet), c.pages);
    EXPECT_EQ(TabLabels(*sheet), c.labels);
    sheet->show();
    for (int i = 1; i < sheet->GetPageCount(); ++i) {
        ClickTab(*sheet, i);
        EXPECT_EQ(sheet->GetActiveIndex(), i);
    }
    const bool edit = c.mode == SheetMode::Edit;
    Click(*sheet, edit ? kOk : kCancel);
    EXPECT_EQ(sheet->result(), edit ? IDOK : IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(EveryTypeAndMode, PropertyTabsTest, testing::ValuesIn(kTabs), [](const auto& test) {
    return "Type" + std::to_string(test.param.type) + (test.param.mode == SheetMode::Edit ? "Edit" : "View");
});

} // namespace
