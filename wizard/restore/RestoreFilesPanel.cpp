/*
 * The file list, continue-on-error boxes and password shared by the three restore file pages. The
 * panel keeps m_arrFiles as the model and the QTreeWidget as its view: every edit changes the
 * vector first and then updates the matching rows. Fill loads both from a CTaskItem, the button
 * slots edit them, and Store writes the vector and check states back. The Kind given to the
 * constructor decides whether buttons and the password field exist at all.
 */
#include "wizard/restore/RestoreFilesPanel.h"

#include "model/CTaskItem.h"
#include "model/FormatDateTime.h"
#include "model/Globals.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/restore/RestoreFileEntries.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;
using platform::ui::WithControlId;

namespace {

// Column indexes of the tree widget; kColumns is their count.
enum Column { kNumber, kName, kPath, kSize, kTime, kColumns };

// Every entry is a file: an SQL file or an archive of them.
QIcon FileIcon(const QWidget& widget) {
    // The same standard file icon for every row, whatever its type.
    return widget.style()->standardIcon(QStyle::SP_FileIcon);
}

} // namespace

RestoreFilesPanel::RestoreFilesPanel(Kind kind, QWidget* parent)
    : QWidget(parent), m_listFiles(WithControlId(new QTreeWidget(this), kFiles)),
      m_continueSql(
          WithControlId(new QCheckBox(tr("Continue even if a SQL error occurs during restoring"), this),
                        kContinueOnSqlError)),
      m_continueFile(
          WithControlId(new QCheckBox(tr("Continue even if a FILE error occurs during restoring"), this),
                        kContinueOnFileError)) {
    m_listFiles->setRootIsDecorated(false);
    m_listFiles->setAllColumnsShowFocus(true);
    m_listFiles->setUniformRowHeights(true);
    // View has no buttons acting on a selection, so one row at a time is enough there. The other
    // kinds need several rows for Remove.
    m_listFiles->setSelectionMode(kind == Kind::View ? QAbstractItemView::SingleSelection
                                                     : QAbstractItemView::ExtendedSelection);
    m_listFiles->setHeaderLabels(
        {tr("SN"), tr("File Name"), tr("Full Path"), tr("File Size"), tr("Date & Time")});
    m_listFiles->headerItem()->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
    m_listFiles->headerItem()->setTextAlignment(kTime, Qt::AlignCenter);
    // Initial widths only; the name column is switched to fit its contents just below.
    for (auto [column, width] :
         {std::pair{kNumber, 44}, {kName, 150}, {kPath, 120}, {kSize, 80}, {kTime, 150}})
        m_listFiles->setColumnWidth(column, width);
    // The names show whole; the full path has the rest of the row and its tool tip.
    m_listFiles->header()->setSectionResizeMode(kName, QHeaderView::ResizeToContents);

    auto* group = new QGroupBox(kind == Kind::Wizard ? tr("Backup Files") : tr("SQL and ZIP Files"), this);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_listFiles, 1);
    // In View the buttons are never created, so m_buttons stays empty and CheckNotEmpty then moves
    // no focus.
    if (kind != Kind::View) {
        auto* buttons = new QVBoxLayout;
        // Adds each button both to the layout and to m_buttons in creation order, so
        // m_buttons.front() is Add.
        const auto add = [&](const QString& text, int id, void (RestoreFilesPanel::*handler)()) {
            auto* button = WithControlId(new QPushButton(text, this), id);
            connect(button, &QPushButton::clicked, this, handler);
            buttons->addWidget(button);
            m_buttons.push_back(button);
        };
        add(tr("&Add"), kAdd, &RestoreFilesPanel::OnAddFiles);
        add(tr("&Remove"), kRemove, &RestoreFilesPanel::OnRemove);
        add(tr("Re&move All"), kRemoveAll, &RestoreFilesPanel::OnRemoveAll);
        buttons->addSpacing(12);
        add(tr("Move &Up"), kMoveUp, &RestoreFilesPanel::OnMoveUp);
        add(tr("Move &Down"), kMoveDown, &RestoreFilesPanel::OnMoveDown);
        buttons->addStretch(1);
        listRow->addLayout(buttons);
    }
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(listRow, 1);
    groupLayout->addWidget(m_continueSql);
    groupLayout->addWidget(m_continueFile);
    // View keeps the boxes visible but inert and creates no password field. m_password then stays
    // null, which Fill and Store test.
    if (kind == Kind::View) {
        m_continueSql->setEnabled(false);
        m_continueFile->setEnabled(false);
    } else {
        m_password = WithControlId(new QLineEdit(this), kPassword);
        m_password->setEchoMode(QLineEdit::Password);
        auto* passwordRow = new QFormLayout;
        passwordRow->addRow(tr("ZIP Password"), m_password);
        groupLayout->addLayout(passwordRow);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
}

void RestoreFilesPanel::Fill(const CTaskItem& task) {
    const SRestoreOptions options = task.GetRestoreOptions();
    m_continueSql->setChecked(options.CONTINUE_SQL_ERROR != 0);
    m_continueFile->setChecked(options.CONTINUE_FILE_ERROR != 0);
    // The wait cursor covers only the file part, which may be long; the check boxes are set before
    // it.
    platform::ui::ScopedWaitCursor wait(this);
    const SRestoreFiles files = task.GetRestoreFiles();
    m_arrFiles = files.ARRAY_RESTORE_FILES;
    // Clearing first makes topLevelItem(i) null for every i, so each SetFileRow call below appends
    // a row in order and row i matches entry i.
    m_listFiles->clear();
    for (std::size_t i = 0; i < m_arrFiles.size(); ++i)
        SetFileRow(static_cast<int>(i), m_arrFiles[i]);
    if (m_password)
        m_password->setText(QString::fromStdString(files.RESTORE_ZIP_PASSWORD));
}

// Shows the message only on failure; a true result has no side effect.
bool RestoreFilesPanel::CheckNotEmpty() {
    if (!m_arrFiles.empty())
        return true;
    MessageBox(this, tr("Please add the files."), MessageIcon::Exclamation);
    if (!m_buttons.empty())
        m_buttons.front()->setFocus();
    return false;
}

// Starts from the task's current options and file record, so fields the panel does not show keep
// their values.
void RestoreFilesPanel::Store(CTaskItem& task) {
    platform::ui::ScopedWaitCursor wait(this);
    SRestoreOptions options = task.GetRestoreOptions();
    options.CONTINUE_SQL_ERROR = m_continueSql->isChecked() ? 1 : 0;
    options.CONTINUE_FILE_ERROR = m_continueFile->isChecked() ? 1 : 0;
    task.SetRestoreOptions(options);
    SRestoreFiles files = task.GetRestoreFiles();
    // SUM_FILES is derived from the vector here, so it always matches the array stored with it.
    files.SUM_FILES = static_cast<std::int32_t>(m_arrFiles.size());
    files.ARRAY_RESTORE_FILES = m_arrFiles;
    // Without a password field (View), the stored password is left unchanged.
    if (m_password)
        files.RESTORE_ZIP_PASSWORD = m_password->text().toStdString();
    task.SetRestoreFiles(files);
}

// Rewrites every column of the item at `row`. When no item exists there, a new one is appended at
// the end, so callers pass an existing row or the current row count.
void RestoreFilesPanel::SetFileRow(int row, const SFileInfo& file) {
    if (row < 0)
        return;
    QTreeWidgetItem* item = m_listFiles->topLevelItem(row);
    if (!item) {
        item = new QTreeWidgetItem;
        m_listFiles->addTopLevelItem(item);
    }
    // The date and time format are read from the program options for each row.
    const SSystemOptions options = GetSystemOptions();
    // The SN column is 1-based and derived from the row, so a row keeps its number when Move
    // rewrites it.
    item->setText(kNumber, QString::number(row + 1));
    item->setIcon(kNumber, FileIcon(*this));
    item->setText(kName, QString::fromStdString(file.FILE_NAME));
    item->setText(kPath, QString::fromStdString(file.FILE_PATH));
    item->setToolTip(kPath, item->text(kPath));
    item->setText(kSize, FileSizeText(file.FILE_SIZE));
    item->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(kTime, QString::fromStdString(FormatDateTime(
                             file.YEAR, file.MONTH, file.DAY, file.HOUR, file.MINUTE, file.SECOND,
                             file.DAY_OF_WEEK, options.DATE_FORMAT, options.TIME_FORMAT, true)));
    item->setTextAlignment(kTime, Qt::AlignCenter);
}

// Sorted ascending, which OnRemove and RemoveRestoreFiles rely on to delete from the end.
std::vector<int> RestoreFilesPanel::SelectedRows() const {
    std::vector<int> rows;
    for (QTreeWidgetItem* item : m_listFiles->selectedItems())
        rows.push_back(m_listFiles->indexOfTopLevelItem(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// For a row that does not exist, only the clearing takes effect and nothing stays selected.
void RestoreFilesPanel::SelectOnly(int row) {
    m_listFiles->clearSelection();
    if (QTreeWidgetItem* item = m_listFiles->topLevelItem(row)) {
        m_listFiles->setCurrentItem(item);
        item->setSelected(true);
        m_listFiles->scrollToItem(item);
    }
}

// Each chosen path is handled on its own. A path already listed is selected instead of added, and
// a file that cannot be read or typed is skipped without a message. The last row is selected only
// when something new was appended.
void RestoreFilesPanel::OnAddFiles() {
    const QStringList paths = platform::ui::GetOpenFileNames(this, tr("Add Backup Files"), QString(),
                                                             tr("SQL and ZIP Files (*.sql *.gz *.7z *.zip)"));
    if (paths.isEmpty())
        return;
    platform::ui::ScopedWaitCursor wait(this);
    int added = 0;
    for (const QString& path : paths) {
        const std::string bytes = path.toStdString();
        // This search also catches a path picked twice in one dialog, because the first copy was
        // pushed into m_arrFiles before the second is checked.
        if (const int listed = FindRestoreFile(m_arrFiles, bytes); listed >= 0) {
            SelectOnly(listed);
            continue;
        }
        const std::optional<SFileInfo> file = ReadRestorePageFile(bytes);
        if (!file)
            continue;
        m_arrFiles.push_back(*file);
        // The current row count as row makes SetFileRow append, keeping row i in step with
        // m_arrFiles[i].
        SetFileRow(m_listFiles->topLevelItemCount(), *file);
        ++added;
    }
    if (added > 0)
        SelectOnly(m_listFiles->topLevelItemCount() - 1);
}

void RestoreFilesPanel::OnRemove() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // Confirmation is asked only when something is selected.
    if (MessageBox(this, tr("Do you want to remove the file item(s) in the list?"), MessageIcon::Question,
                   MessageButtons::YesNo) != platform::ui::IDYES)
        return;
    platform::ui::ScopedWaitCursor wait(this);
    RemoveRestoreFiles(m_arrFiles, rows);
    // Items are taken from the highest row down, matching the vector's removal order, so the
    // remaining rows still line up with the entries.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        delete m_listFiles->takeTopLevelItem(*row);
}

void RestoreFilesPanel::OnRemoveAll() {
    if (MessageBox(this, tr("Do you want to remove all file items in the list?"), MessageIcon::Question,
                   MessageButtons::YesNo) != platform::ui::IDYES)
        return;
    platform::ui::ScopedWaitCursor wait(this);
    m_arrFiles.clear();
    m_listFiles->clear();
}

void RestoreFilesPanel::OnMoveUp() {
    Move(-1);
}

void RestoreFilesPanel::OnMoveDown() {
    Move(+1);
}

// Needs exactly one selected row. A move past either end does nothing. Otherwise the two entries
// are swapped and both rows are redrawn from the vector. For example, from 2 with step -1 swaps
// entries 2 and 1, redraws rows 1 and 2, and selects row 1.
void RestoreFilesPanel::Move(int step) {
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1) {
        MessageBox(this, tr("Please choose a file item."), MessageIcon::Exclamation);
        return;
    }
    const int from = rows.front();
    const int to = from + step;
    if (to < 0 || to >= static_cast<int>(m_arrFiles.size()))
        return;
    std::swap(m_arrFiles[static_cast<std::size_t>(from)], m_arrFiles[static_cast<std::size_t>(to)]);
    SetFileRow(to, m_arrFiles[static_cast<std::size_t>(to)]);
    SetFileRow(from, m_arrFiles[static_cast<std::size_t>(from)]);
    SelectOnly(to);
}
