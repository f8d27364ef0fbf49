/*
 * Asks for a task's new name and keeps the dialog open until the name passes every check in
 * accept. The edit starts with the old name. Checks run in order: empty or taken (the task's own
 * index excluded), too long, then, for a task still in g_TaskServer, a copy that would land on its
 * source or any other refusal from TaskListWithTaskRefusal. The first refusal found is shown. Only
 * a name with no refusal reaches m_strTaskName.
 */
#include "app/CRenameTaskDlg.h"

#include "dialogs/HelpTopics.h"
#include "dialogs/TaskTextBoundText.h"
#include "engine/CTaskServer.h"
#include "model/TaskFieldBounds.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "wizard/server/ServerPageRules.h"
#include "wizard/sheets/TaskNameRules.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::WithControlId;

CRenameTaskDlg::CRenameTaskDlg(int taskIndex, const std::string& taskName, QWidget* parent)
    : QDialog(parent), m_nTaskIndex(taskIndex), m_strTaskName(taskName),
      m_name(WithControlId(new QLineEdit(QString::fromStdString(taskName), this), kNameId)) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kTaskList));
    setObjectName(QStringLiteral("CRenameTaskDlg"));
    setWindowTitle(tr("Rename Task"));
    // Wide enough for about 40 average characters.
    m_name->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    // With the old name selected, typing replaces it.
    m_name->selectAll();

    auto* form = new QFormLayout;
    form->addRow(tr("Task Name"), m_name);
    auto* buttons = new QDialogButtonBox(this);
    WithControlId(buttons->addButton(tr("O&K"), QDialogButtonBox::AcceptRole), kOkId)->setDefault(true);
    WithControlId(buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole), kCancelId);
    // OK goes through the overridden accept so the checks run; Cancel skips them, so TaskName()
    // keeps the old name.
    connect(buttons, &QDialogButtonBox::accepted, this, &CRenameTaskDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog cannot be resized; it keeps the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_name->setFocus();
}

void CRenameTaskDlg::accept() {
    const std::string name = m_name->text().toStdString();
    const char* refusal = nullptr;
    switch (CheckTaskName(name, TaskNamesOf(g_TaskServer), m_nTaskIndex)) {
    case TaskNameProblem::Empty:
        refusal = QT_TR_NOOP("Please enter task name.");
        break;
    case TaskNameProblem::Taken:
        refusal = QT_TR_NOOP("The task name already exists!\nPlease choose a different task name.");
        break;
    case TaskNameProblem::None:
        break;
    }
    // The name is what the copy tasks name a new destination database after (%TASKNAME%): Edit's
    // OK refuses a name that lands the copy on its source, and so does the rename.
    QString text = refusal ? tr(refusal) : QString();
    // The length is checked only when no earlier refusal was found, so one message at most is
    // shown.
    if (!refusal && TextOverBound("TASK_NAME", name))
        text = TextOverBoundText("TASK_NAME");
    // The check runs on a copy, so the server's task keeps its old name here; an index past the
    // task count skips these checks.
    if (text.isEmpty() && m_nTaskIndex < g_TaskServer.GetTaskCount()) {
        CTaskItem renamed = g_TaskServer.GetTaskCopy(m_nTaskIndex);
        renamed.SetTaskName(name);
        if (CopiesOntoItsSource(renamed))
            text = SameDatabaseText();
        else
            text = TaskListWithTaskRefusal(renamed, m_nTaskIndex);
    }
    // On any refusal the focus goes back to the name and the dialog stays open.
    if (!text.isEmpty()) {
        platform::ui::MessageBox(this, text, platform::ui::MessageIcon::Exclamation);
        m_name->setFocus();
        return;
    }
    m_strTaskName = name;
    QDialog::accept();
}
