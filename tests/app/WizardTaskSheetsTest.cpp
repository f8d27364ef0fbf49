// The task list's sheets in the program: New Task asks for the type, then opens the wizard of that
// type; Cancel in either window leaves the caller's task as it was.

#include "app/WizardTaskSheets.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/ui/UiTest.h"
#include "wizard/sheets/CChooseTaskTypeDlg.h"
#include "wizard/sheets/CTaskWizardSheet.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>

using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using testsupport::Answers;

TEST(WizardTaskSheets, NewTaskOpensTheWizardOfTheChosenTypeAndCancelKeepsTheTask) {
    WizardTaskSheets sheets(nullptr);
    CTaskItem task;
    task.TASK_NAME = "unchanged";

    Answers().ExpectDialog(QStringLiteral("CChooseTaskTypeDlg"), IDCANCEL);
    EXPECT_FALSE(sheets.NewTask(nullptr, task));

    int chosenType = 0, wizardType = 0;
    Answers().ExpectDialog(QStringLiteral("CChooseTaskTypeDlg"), IDOK, [&chosenType](QDialog& chooser) {
        auto* types = FindControl<QComboBox>(&chooser, CChooseTaskTypeDlg::kTaskType);
        types->setCurrentIndex(types->count() - 1); // the last type the list offers
        QTest::mouseClick(FindControl<QPushButton>(&chooser, CChooseTaskTypeDlg::kCreateTask),
                          Qt::LeftButton);
        chosenType = static_cast<CChooseTaskTypeDlg&>(chooser).m_nTaskType;
    });
    Answers().ExpectDialog(QStringLiteral("CTaskWizardSheet"), IDCANCEL, [&wizardType](QDialog& wizard) {
        wizardType = static_cast<CTaskWizardSheet&>(wizard).Draft().m_nTaskType;
    });
    EXPECT_FALSE(sheets.NewTask(nullptr, task));
    EXPECT_NE(chosenType, 1) << "not the chooser's first type";
    EXPECT_EQ(wizardType, chosenType);
    EXPECT_EQ(task.TASK_NAME, "unchanged");
}
