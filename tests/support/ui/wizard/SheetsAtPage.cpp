/*
 * Opens a task sheet straight at one page: a new-task wizard or a property sheet, built on a copy
 * of a task with the pages of its type. The sheet is shown, then switched to the page of a
 * template id. EXPECT is used there, so a missing page is reported and the sheet still comes back.
 * The click helpers press a button by control id, on a given window or on the sheet's current
 * page.
 */
#include "support/ui/wizard/SheetsAtPage.h"

#include "platform/ui/ControlId.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace wizardtest {

std::unique_ptr<CTaskWizardSheet> WizardAt(const CTaskItem& task, int templateId) {
    auto sheet = std::make_unique<CTaskWizardSheet>(QStringLiteral("Task Wizard"), nullptr, 0,
                                                    TaskWizardWatermark(), TaskWizardHeaderBitmap());
    sheet->Draft().m_nMode = SheetMode::New;
    sheet->Draft().m_nTaskIndex = -1;
    sheet->Draft().m_nTaskType = task.GetTaskType();
    sheet->Draft().m_taskItem = task;
    sheet->AddPagesForType(sheet->Draft().m_nTaskType);
    // The sheet is shown before the page is switched.
    sheet->show();
    // FindPageIndex turns the template id into a page index for SetActivePage.
    EXPECT_TRUE(sheet->SetActivePage(sheet->FindPageIndex(templateId)));
    return sheet;
}

std::unique_ptr<CTaskPropertySheet> PropertySheetAt(const CTaskItem& task, std::uint8_t mode,
                                                    int templateId) {
    auto sheet = std::make_unique<CTaskPropertySheet>(QStringLiteral("Edit Task"), nullptr, 0);
    sheet->Draft().m_taskItem = task;
    sheet->Draft().m_nMode = mode;
    // The property sheet uses task index 0, unlike the new-task wizard's -1.
    sheet->Draft().m_nTaskIndex = 0;
    sheet->Draft().m_nTaskType = task.GetTaskType();
    sheet->AddPagesForType(sheet->Draft().m_nTaskType);
    sheet->show();
    EXPECT_TRUE(sheet->SetActivePage(sheet->FindPageIndex(templateId)));
    return sheet;
}

CTaskItem NewTask(int type, const char* name) {
    CTaskItem task;
    task.SetTaskType(static_cast<std::uint8_t>(type));
    task.SetTaskName(name);
    return task;
}

QAbstractButton* Button(platform::ui::PropertySheet& sheet, int id) {
    return platform::ui::FindControl<QAbstractButton>(sheet.GetActivePage(), id);
}

void ClickButton(QWidget* window, int id) {
    auto* button = platform::ui::FindControl<QAbstractButton>(window, id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    // Reported as a test failure, not as a click that silently does nothing.
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << "button " << id << " cannot be clicked";
    // Near the left end: a check box or radio button reacts only on its box and its text.
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(std::min(10, button->width() / 2), button->height() / 2));
}

void ClickControl(platform::ui::PropertySheet& sheet, int id) {
    ClickButton(sheet.GetActivePage(), id);
}

} // namespace wizardtest
