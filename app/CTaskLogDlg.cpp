/*
 * Shows one task's log lines and acts on them. m_arrLogItems and m_arrShownTexts are parallel
 * vectors, and ShowLines rebuilds the tree from them. m_nLogFileIndex tells which source is shown:
 * -1 for the task's pending lines, else an index into m_arrLogList. Showing an earlier file opens
 * CSelectTaskLogDlg and reads the file through WaitForWork before it swaps the lines in. Delete
 * removes the shown pending lines from the task, or deletes the shown file and its log-list entry.
 * Export writes the shown lines to a text file.
 */
#include "app/CTaskLogDlg.h"

#include "app/AppIcons.h"
#include "app/CSelectTaskLogDlg.h"
#include "app/CommandBoxes.h"
#include "app/TaskDataFiles.h"
#include "app/TaskLogTexts.h"
#include "dialogs/HelpTopics.h"
#include "engine/CTaskServer.h"
#include "engine/CleanFileName.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "model/TaskLogFiles.h"
#include "platform/AtomicFile.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WaitForWork.h"

#include <QDir>
#include <QHeaderView>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr const char* kNoLogs = QT_TRANSLATE_NOOP("CTaskLogDlg", "There are no task logs!");

// Two lines count as the same only when type, every time field and the information are all equal.
bool SameLine(const STaskLogItem& a, const STaskLogItem& b) {
    return a.TYPE == b.TYPE && a.YEAR == b.YEAR && a.MONTH == b.MONTH && a.DAY == b.DAY && a.HOUR == b.HOUR &&
           a.MINUTE == b.MINUTE && a.SECOND == b.SECOND && a.INFORMATION == b.INFORMATION;
}

// Removes the shown lines from the task's pending lines (each once); lines logged since the
// viewer opened stay.
void RemovePendingLines(CTaskItem& task, const std::vector<STaskLogItem>& shown) {
    // One lock covers all erases, so lines the task logs meanwhile cannot interleave with the
    // search.
    auto lock = task.Lock();
    for (const STaskLogItem& line : shown) {
        const auto found =
            std::find_if(task.m_PendingLog.begin(), task.m_PendingLog.end(),
                         [&line](const STaskLogItem& pending) { return SameLine(pending, line); });
        // Only the first match goes, so duplicates are removed one for one: pending [A, A, B]
        // minus shown [A, B] leaves [A].
        if (found != task.m_PendingLog.end())
            task.m_PendingLog.erase(found);
    }
}

// Takes the log file's entries out of a log list.
void EraseLogFile(std::vector<STaskLogListItem>& list, const std::string& fileName) {
    // Every entry whose bare name matches goes, in the same form OnDisplayPreviousLogs keeps in
    // m_strLogFileName.
    std::erase_if(list, [&fileName](const STaskLogListItem& entry) {
        return BareFileName(entry.FILE_NAME) == fileName;
    });
}

// Deletes the log file and its entry of the task's log list, and writes the log list (deletes it
// when no entry is left).
void DeleteLogFile(CTaskItem& task, const std::string& fileName) {
    // The list object is made before the entry is erased and kept until Save, so the erase, the
    // file delete and the save happen in that order under it.
    CTaskFileListInUse logList(task, ETaskFileList::LogList);
    {
        auto lock = task.Lock();
        EraseLogFile(task.m_LogList, fileName);
    }
    DeleteRegularFile(DataFilePath(kLogsSubFolder, fileName));
    logList.Save();
}

std::vector<QString> ShownTexts(const std::vector<STaskLogItem>& lines) {
    std::vector<QString> texts;
    texts.reserve(lines.size());
    for (const STaskLogItem& line : lines)
        texts.push_back(LogLineShownText(line.INFORMATION));
    return texts;
}

} // namespace

CTaskLogDlg::CTaskLogDlg(int taskIndex, const std::string& taskName, std::vector<STaskLogItem> lines,
                         std::vector<STaskLogListItem> logList, QWidget* parent)
    : QDialog(parent), m_nTaskIndex(taskIndex), m_strTaskName(taskName), m_arrLogItems(std::move(lines)),
      m_arrLogList(std::move(logList)), m_arrShownTexts(ShownTexts(m_arrLogItems)),
      m_wndLogList(platform::ui::WithControlId(new QTreeWidget(this), kLogListId)) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kTaskList));
    setObjectName(QStringLiteral("CTaskLogDlg"));
    setWindowTitle(tr("Task Log - %1").arg(QString::fromStdString(m_strTaskName)));
    setWindowIcon(AppIcon());
    setSizeGripEnabled(true);

    auto* menus = new QMenuBar(this);
    QMenu* log = menus->addMenu(tr("&Log"));
    QMenu* exportMenu = menus->addMenu(tr("&Export"));
    const auto add = [this](QMenu* menu, int id, const QString& text, void (CTaskLogDlg::*handler)()) {
        QAction* action = menu->addAction(text);
        // Naming each action by its id lets Command find it again with findChild.
        action->setObjectName(platform::ui::ControlName(id));
        connect(action, &QAction::triggered, this, handler);
    };
    add(log, ID_LOG_DISPLAY_PREVIOUS, tr("Display &previous logs..."), &CTaskLogDlg::OnDisplayPreviousLogs);
    log->addSeparator();
    add(log, ID_LOG_DELETE_CURRENT, tr("&Delete current logs..."), &CTaskLogDlg::OnDeleteCurrentLogs);
    log->addSeparator();
    // Close uses reject, since accept does nothing in this viewer.
    add(log, ID_LOG_CLOSE, tr("&Close"), &CTaskLogDlg::reject);
    add(exportMenu, ID_LOG_EXPORT_TXT, tr("Export to &TXT file..."), &CTaskLogDlg::OnExportToTxt);

    m_wndLogList->setRootIsDecorated(false);
    m_wndLogList->setUniformRowHeights(true);
    m_wndLogList->setAllColumnsShowFocus(true);
    m_wndLogList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_wndLogList->setIconSize(QSize(18, 18));
    m_wndLogList->setHeaderLabels({tr("SN"), tr("Date & Time"), tr("Information")});
    m_wndLogList->setColumnWidth(0, 70);
    m_wndLogList->setColumnWidth(1, 200);
    m_wndLogList->setColumnWidth(2, 720);
    QPalette colours = m_wndLogList->palette();
    // Blue text on a white base.
    colours.setColor(QPalette::Text, QColor(0, 0, 255));
    colours.setColor(QPalette::Base, Qt::white);
    m_wndLogList->setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menus);
    layout->addWidget(m_wndLogList);
    resize(1010, 420);
    ShowLines();
}

QAction* CTaskLogDlg::Command(int id) const {
    return findChild<QAction*>(platform::ui::ControlName(id));
}

void CTaskLogDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Without pending lines the user chooses an earlier log file at once.
    if (!std::exchange(m_bShownOnce, true) && m_arrLogItems.empty())
        QMetaObject::invokeMethod(this, &CTaskLogDlg::OnDisplayPreviousLogs, Qt::QueuedConnection);
}

void CTaskLogDlg::SetLogRow(int index, const STaskLogItem& line, const QString& text) {
    // Negative rows are ignored.
    if (index < 0)
        return;
    QTreeWidgetItem* item = m_wndLogList->topLevelItem(index);
    // Missing rows are appended; ShowLines clears first and goes in order, so line i always lands
    // in row i.
    if (!item)
        item = new QTreeWidgetItem(m_wndLogList);
    // Types above Error are drawn with Error's icon.
    const int type = std::min<int>(line.TYPE, LogType::Error);
    item->setIcon(0, LogTypeIcon(type));
    // The SN column counts from 1.
    item->setText(0, QString::number(index + 1));
    item->setText(1, QString::fromStdString(LogLineTimeText(line, GetSystemOptions())));
    item->setText(2, text);
}

void CTaskLogDlg::ShowLines() {
    m_wndLogList->clear();
    for (std::size_t i = 0; i < m_arrLogItems.size(); ++i)
        SetLogRow(int(i), m_arrLogItems[i], m_arrShownTexts[i]);
    // For an empty list the index is -1, no item comes back, and nothing is selected.
    if (QTreeWidgetItem* last = m_wndLogList->topLevelItem(m_wndLogList->topLevelItemCount() - 1)) {
        m_wndLogList->clearSelection();
        m_wndLogList->setCurrentItem(last);
        m_wndLogList->scrollToItem(last);
    }
}

void CTaskLogDlg::OnDisplayPreviousLogs() {
    CSelectTaskLogDlg chooser(m_arrLogList, this);
    // Cancel keeps whatever is shown now.
    if (platform::ui::RunModal(chooser) != platform::ui::IDOK)
        return;
    const std::vector<STaskLogListItem>& list = m_arrLogList;
    // The index is checked against the viewer's own copy of the log list before it is used.
    if (chooser.SelectedLog() < 0 || chooser.SelectedLog() >= int(list.size()))
        return;
    const std::string name = BareFileName(list[chooser.SelectedLog()].FILE_NAME);
    // A log file is read on a thread of its own: the window keeps repainting and offers Cancel
    // however long it takes (the file's limits are model/DataFileKinds.h's). The shown texts are
    // made there too, so that no text of a line's whole length reaches the window.
    struct ReadLines {
        std::vector<STaskLogItem> lines;
        std::vector<QString> shown;
    };
    // Shared ownership keeps the result alive for the worker even after this method has returned
    // because the user cancelled.
    auto read = std::make_shared<std::optional<ReadLines>>();
    if (!platform::ui::WaitForWork(this, tr("Reading the task log..."), [read, name] {
            std::vector<STaskLogItem> lines;
            // Only a result of 1 counts as a read; otherwise the optional stays empty.
            if (ReadTaskLogFile(name, lines) == 1) {
                std::vector<QString> shown = ShownTexts(lines);
                *read = ReadLines{std::move(lines), std::move(shown)};
            }
        }))
        return;
    // Set before the lines are swapped in, so a later delete acts on this file.
    m_nLogFileIndex = chooser.SelectedLog();
    m_strLogFileName = name;
    // A failed read gives empty vectors: the list is cleared first, then the failure message
    // follows.
    ReadLines result = std::move(*read).value_or(ReadLines());
    m_arrLogItems = std::move(result.lines);
    m_arrShownTexts = std::move(result.shown);
    ShowLines();
    if (!*read)
        ShowResult(this, false, {},
                   tr("Failed to read the task log file %1: it is damaged or holds more lines than "
                      "can be shown.")
                       .arg(QString::fromStdString(name)));
}

void CTaskLogDlg::OnDeleteCurrentLogs() {
    // With nothing shown there is nothing to delete, so only a notice appears.
    if (m_arrLogItems.empty()) {
        Notice(this, tr(kNoLogs));
        return;
    }
    if (!AskYes(this, tr("Do you want to DELETE the current logs of the task?")))
        return;
    CTaskItem& task = *g_TaskServer.GetTask(m_nTaskIndex);
    if (m_nLogFileIndex == -1)
        RemovePendingLines(task, m_arrLogItems);
    else {
        if (task.HoldsLogList())
            DeleteLogFile(task, m_strLogFileName);
        else {
            // The log list's file is the truth: it is read and written on a thread of its own,
            // through a copy of the task, so the window keeps answering while a run has the lists.
            // A user who stops waiting keeps the viewer as it was; the delete ends by itself.
            auto copy = std::make_shared<CTaskItem>(task);
            const std::string name = m_strLogFileName;
            if (!platform::ui::WaitForWork(this, tr("Deleting the task log..."),
                                           [copy, name] { DeleteLogFile(*copy, name); }))
                return;
        }
        // Reached only after the delete ran or was waited for, so the chooser stops offering the
        // file.
        EraseLogFile(m_arrLogList, m_strLogFileName);
    }
    // The view is left empty; m_nLogFileIndex still names the deleted file.
    m_arrLogItems.clear();
    m_arrShownTexts.clear();
    ShowLines();
}

void CTaskLogDlg::OnExportToTxt() {
    if (m_arrLogItems.empty()) {
        Notice(this, tr(kNoLogs));
        return;
    }
    const QString proposed =
        QDir::home().filePath(QString::fromStdString("Log of " + CleanFileName(m_strTaskName)));
    const QString chosen = platform::ui::GetSaveFileName(this, tr("Export to TXT file"), proposed,
                                                         tr("Task Log Files (*.txt)"), QStringLiteral("txt"));
    // An empty name means the user cancelled the save dialog.
    if (chosen.isEmpty())
        return;
    // The whole export text replaces the chosen file, which gets mode 0644; a failure is reported
    // and nothing else changes.
    if (!platform::ReplaceFile(chosen.toStdString(), LogExportText(m_arrLogItems, GetSystemOptions()), 0644))
        ShowResult(this, false, {}, tr("Failed to export the task log to the file %1!").arg(chosen));
}
