/*
 * Lists a task's log files newest first and returns the chosen file as an index into the list it
 * was given. Rows are added in reverse, so accept turns a row back into a list index. A row must
 * be both current and selected before the dialog closes.
 */
#include "app/CSelectTaskLogDlg.h"

#include "app/CommandBoxes.h"
#include "app/TaskLogTexts.h"
#include "dialogs/HelpTopics.h"
#include "model/Globals.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::WithControlId;

CSelectTaskLogDlg::CSelectTaskLogDlg(const std::vector<STaskLogListItem>& list, QWidget* parent)
    : QDialog(parent), m_wndLogFiles(WithControlId(new QListWidget(this), kLogFilesId)) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kTaskList));
    setObjectName(QStringLiteral("CSelectTaskLogDlg"));
    setWindowTitle(tr("Select a log"));
    auto* group = new QGroupBox(tr("Task Logs"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_wndLogFiles);
    m_wndLogFiles->setMinimumSize(fontMetrics().averageCharWidth() * 36, fontMetrics().height() * 12);

    const SSystemOptions options = GetSystemOptions();
    m_nEntries = int(list.size());
    // The list's last entry becomes row 0, the newest at the top as the header describes.
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
        m_wndLogFiles->addItem(QString::fromStdString(LogFileTimeText(*entry, options)));
    // The newest file is chosen already, so Enter displays it.
    m_wndLogFiles->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(this);
    WithControlId(buttons->addButton(tr("&Display"), QDialogButtonBox::AcceptRole), kDisplayId)
        ->setDefault(true);
    WithControlId(buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole), kCancelId);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectTaskLogDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click passes the same selection check as the Display button.
    connect(m_wndLogFiles, &QListWidget::itemDoubleClicked, this, &CSelectTaskLogDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void CSelectTaskLogDlg::accept() {
    // A current row that the user has deselected (for example with Ctrl+click) counts as no
    // choice.
    const int position = m_wndLogFiles->currentItem() && m_wndLogFiles->currentItem()->isSelected()
                             ? m_wndLogFiles->currentRow()
                             : -1;
    if (position < 0) {
        Notice(this, tr("Please select a task log."));
        return;
    }
    // Undoes the reversed order: with 5 entries, row 0 gives index 4 and row 4 gives index 0.
    m_nSelectedLog = m_nEntries - position - 1;
    QDialog::accept();
}
