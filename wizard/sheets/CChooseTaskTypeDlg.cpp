/*
 * Builds the task type dialog from TaskTypeChoices, one combo row per entry in order, so a row
 * number indexes the choices directly. Heading rows cannot be selected. Selecting a row shows its
 * description and enables Create Task only when SelectedType is not TaskType::None. Create Task
 * checks the type once more, stores it in m_nTaskType and closes with IDOK; Cancel rejects.
 */
#include "wizard/sheets/CChooseTaskTypeDlg.h"

#include "dialogs/HelpTopics.h"
#include "model/TaskCodes.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "wizard/sheets/TaskTypeChoices.h"
#include "wizard/sheets/TaskTypeText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using platform::ui::WithControlId;

namespace {

// The row the dialog opens on. OnSelchangeTaskType then sets Create Task's state from whatever
// that row holds.
constexpr int kFirstTypeRow = 1;

} // namespace

CChooseTaskTypeDlg::CChooseTaskTypeDlg(QWidget* parent)
    : QDialog(parent), m_comboTaskType(WithControlId(new QComboBox(this), kTaskType)),
      m_description(WithControlId(new QLabel(this), kDescription)),
      m_createTask(WithControlId(new QPushButton(tr("Create &Task"), this), kCreateTask)) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kContents));
    setObjectName(QStringLiteral("CChooseTaskTypeDlg"));
    setWindowTitle(tr("Create a new task"));
    for (const TaskTypeChoice& choice : TaskTypeChoices()) {
        // A heading row shows its translated heading; any other row shows the name of its type.
        m_comboTaskType->addItem(choice.heading
                                     ? QCoreApplication::translate("TaskTypeChoices", choice.heading)
                                     : TaskTypeName(choice.taskType));
        // A heading is shown, never chosen: the arrow keys and the mouse pass over it.
        if (choice.heading)
            if (auto* rows = qobject_cast<QStandardItemModel*>(m_comboTaskType->model()))
                rows->item(m_comboTaskType->count() - 1)->setFlags(Qt::NoItemFlags);
    }
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the longest description, so the dialog does not change size between rows.
    m_description->setMinimumHeight(m_description->fontMetrics().lineSpacing() * 9);
    m_description->setMinimumWidth(m_description->fontMetrics().averageCharWidth() * 62);

    auto* group = new QGroupBox(tr("Task Type"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_comboTaskType);
    groupLayout->addWidget(m_description, 1);

    auto* cancel = WithControlId(new QPushButton(tr("&Cancel"), this), kCancel);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_createTask, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    m_createTask->setDefault(true);
    // Every connection from the button box to the dialog is cut, so Create Task closes it only
    // through OnCreateTask and its type check.
    disconnect(buttons, nullptr, this, nullptr);
    connect(m_createTask, &QPushButton::clicked, this, &CChooseTaskTypeDlg::OnCreateTask);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_comboTaskType, &QComboBox::currentIndexChanged, this, &CChooseTaskTypeDlg::OnSelchangeTaskType);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(buttons);

    // The index change fires the signal, and the handler is also called directly, so the
    // description and button state are set either way.
    m_comboTaskType->setCurrentIndex(kFirstTypeRow);
    OnSelchangeTaskType();
}

// Row -1, or any row outside the choices, gives TaskType::None; any other row gives its choice's
// taskType.
std::uint8_t CChooseTaskTypeDlg::SelectedType() const {
    const int row = m_comboTaskType->currentIndex();
    const auto& choices = TaskTypeChoices();
    return row >= 0 && row < static_cast<int>(choices.size())
               ? choices[static_cast<std::size_t>(row)].taskType
               : std::uint8_t{TaskType::None};
}

void CChooseTaskTypeDlg::OnSelchangeTaskType() {
    const int row = m_comboTaskType->currentIndex();
    // Row -1 means no row is selected; the message is shown and the old description stays.
    if (row < 0) {
        platform::ui::MessageBox(this, tr("Please choose a task type."),
                                 platform::ui::MessageIcon::Exclamation);
        return;
    }
    m_description->setText(QCoreApplication::translate(
        "TaskTypeChoices", TaskTypeChoices()[static_cast<std::size_t>(row)].description));
    // A row whose type is TaskType::None leaves Create Task disabled.
    m_createTask->setEnabled(SelectedType() != TaskType::None);
}

void CChooseTaskTypeDlg::OnCreateTask() {
    const std::uint8_t type = SelectedType();
    // Checked again before closing, so IDOK never leaves m_nTaskType holding TaskType::None.
    if (type == TaskType::None) {
        platform::ui::MessageBox(this, tr("Please choose a task type."),
                                 platform::ui::MessageIcon::Exclamation);
        return;
    }
    m_nTaskType = type;
    // Closes with platform::ui::IDOK as the result, the value callers compare against.
    done(platform::ui::IDOK);
}
