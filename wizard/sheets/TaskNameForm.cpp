/*
 * Builds the name page's controls and holds the check both pages make on the name.
 * BuildTaskNameForm hands back pointers to controls owned by the page, and AcceptTaskName later
 * reads the typed name through them. The task names come from g_TaskServer at the time of the
 * check.
 */
#include "wizard/sheets/TaskNameForm.h"

#include "engine/CTaskServer.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "wizard/sheets/TaskNameRules.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using platform::ui::WithControlId;

TaskNameForm BuildTaskNameForm(QWidget& page) {
    TaskNameForm form;
    // Each control is parented to the page, so the page deletes them; the struct only points at
    // them.
    form.name = WithControlId(new QLineEdit(&page), TaskNameForm::kName);
    form.typeText = WithControlId(new QLabel(&page), TaskNameForm::kTypeText);
    form.typeText->setAlignment(Qt::AlignCenter);
    // Framed, centred and wrapped, so a long type text stays inside the page width.
    form.typeText->setFrameShape(QFrame::StyledPanel);
    form.typeText->setWordWrap(true);
    form.comment = WithControlId(new QPlainTextEdit(&page), TaskNameForm::kComment);
    // Tab moves the focus out of the comment box instead of typing a tab.
    form.comment->setTabChangesFocus(true);

    auto* fields = new QFormLayout;
    fields->addRow(QCoreApplication::translate("TaskNameForm", "Task Name"), form.name);
    fields->addRow(QCoreApplication::translate("TaskNameForm", "Task Type"), form.typeText);
    auto* group = new QGroupBox(QCoreApplication::translate("TaskNameForm", "Comment"), &page);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(form.comment);

    auto* layout = new QVBoxLayout(&page);
    layout->addLayout(fields);
    // Stretch 1 gives the comment group all spare height; the name and type rows keep their own
    // height.
    layout->addWidget(group, 1);
    return form;
}

bool AcceptTaskName(const TaskNameForm& form, QWidget* owner, const QString& emptyMessage,
                    std::int32_t ownIndex) {
    const std::string name = form.name->text().toStdString();
    // The names are read from the task list on every call, so tasks added since the page opened
    // count.
    const TaskNameProblem problem = CheckTaskName(name, TaskNamesOf(g_TaskServer), ownIndex);
    if (problem == TaskNameProblem::None)
        return true;
    // Only Empty uses the caller's message; Taken gets the fixed one.
    const QString message =
        problem == TaskNameProblem::Empty
            ? emptyMessage
            : QCoreApplication::translate(
                  "TaskNameForm", "The task name already exists!\nPlease enter a different task name.");
    platform::ui::MessageBox(owner, message, platform::ui::MessageIcon::Exclamation);
    // Focus returns to the name box so the user can correct the name at once.
    form.name->setFocus();
    return false;
}
