// Each task type has one name: the type chooser, the task list and the wizard and sheet titles
// (which take TaskTypeName) all show the same words.

#include "app/TaskRowTexts.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/ui/UiTest.h"
#include "wizard/sheets/CChooseTaskTypeDlg.h"
#include "wizard/sheets/TaskSheetCommands.h"
#include "wizard/sheets/TaskTypeChoices.h"
#include "wizard/sheets/TaskTypeText.h"

#include <QComboBox>

#include <map>
#include <set>

namespace {

using platform::ui::FindControl;

class TaskTypeNamesTest : public testsupport::UiTest {};

TEST_F(TaskTypeNamesTest, TheChooserAndTheTaskListShowTheTypesOneName) {
    std::map<int, QString> chooserRows;
    // The chooser's rows are read and then it is answered with Cancel, so ChooseTaskType is
    // expected to return TaskType::None.
    testsupport::Answers().ExpectDialog(
        QStringLiteral("CChooseTaskTypeDlg"), platform::ui::IDCANCEL, [&chooserRows](QDialog& dialog) {
            auto* types = FindControl<QComboBox>(&dialog, CChooseTaskTypeDlg::kTaskType);
            const auto& choices = TaskTypeChoices();
            // Combo row i is read as TaskTypeChoices()[i], and rows whose taskType is 0 get no
            // entry.
            for (int row = 0; row < types->count(); ++row)
                if (const int type = choices[static_cast<std::size_t>(row)].taskType)
                    chooserRows[type] = types->itemText(row);
        });
    EXPECT_EQ(ChooseTaskType(nullptr), TaskType::None);

    std::set<QString> names;
    for (int type = TaskType::BackupToSqlFiles; type <= TaskType::Last; ++type) {
        SCOPED_TRACE(type);
        const QString name = TaskTypeName(type);
        EXPECT_FALSE(name.isEmpty());
        names.insert(name);
        // operator[] gives an empty text for a type the chooser lacks, so a missing row fails here
        // against the non-empty name.
        EXPECT_EQ(chooserRows[type], name);
        EXPECT_EQ(TaskTypeText(static_cast<std::uint8_t>(type)), name);
    }
    // The set counts only distinct names, so two types sharing a name show up as fewer than eight.
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(TaskTypeName(TaskType::RestoreFromFiles),
              QStringLiteral("Restore MySQL databases from SQL files (.sql, .7z, .zip, .gz)"));
}

} // namespace
