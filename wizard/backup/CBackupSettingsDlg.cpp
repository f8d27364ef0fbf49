/*
 * Two groups of check boxes, built from the tables below, show and edit the dump switches of
 * m_BackupOptions; a multiple-row INSERT box with its row-count field sits apart from them. Each
 * check box is kept in m_boxes together with a pointer to its SBackupOptions field, so
 * ShowOptions, OnClickedOK and the read-only lock all walk that one list and never name a switch
 * on their own. The options are first shown on the first showEvent, after the caller has set
 * m_BackupOptions and m_bReadOnly. OK copies the boxes back into m_BackupOptions only after the
 * row count has been read without error.
 */
#include "wizard/backup/CBackupSettingsDlg.h"

#include "dialogs/DigitsEdit.h"
#include "dialogs/HelpTopics.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "wizard/pickers/RowCountText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QVBoxLayout>

using platform::ui::WithControlId;

namespace {

// One check box of the dialog: its control id, its untranslated text, the byte of SBackupOptions
// it stands for and its place in the group's grid.
struct SwitchBox {
    int id;
    const char* text;
    std::uint8_t SBackupOptions::*field;
    int row;
    int column; // 2: the whole row
};

// The source group's switches, two to a grid row; the fifth sits alone in row 2, column 0.
const SwitchBox kSourceBoxes[] = {
    {CBackupSettingsDlg::kFlushTables,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Flush tables before starting"), &SBackupOptions::FLUSH_TABLES,
     0, 0},
    {CBackupSettingsDlg::kLockTables, QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Lock tables before starting"),
     &SBackupOptions::LOCK_TABLES, 0, 1},
    {CBackupSettingsDlg::kQuoteNames,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Quote names within '`' characters"),
     &SBackupOptions::QUOTE_NAMES, 1, 0},
    {CBackupSettingsDlg::kSetNames, QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Set connection character set"),
     &SBackupOptions::SET_NAMES, 1, 1},
    {CBackupSettingsDlg::kFlushLogs,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Flush MySQL log files before starting"),
     &SBackupOptions::FLUSH_LOGS, 2, 0},
};

// The destination group's switches in grid order. A column of 2 makes the box fill both columns of
// its row, as the three long texts at the end need.
const SwitchBox kDestinationBoxes[] = {
    {CBackupSettingsDlg::kAddCreateDatabase,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Add CREATE DATABASE statement"),
     &SBackupOptions::ADD_CREATE_DATABASE, 0, 0},
    {CBackupSettingsDlg::kAddLockTables, QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Add LOCK TABLES statement"),
     &SBackupOptions::ADD_LOCK_TABLES, 0, 1},
    {CBackupSettingsDlg::kAddDropTable, QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Add DROP TABLE statement"),
     &SBackupOptions::ADD_DROP_TABLE, 1, 0},
    {CBackupSettingsDlg::kAddDeleteAll,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Add DELETE all records statement"),
     &SBackupOptions::ADD_DELETE_ALL, 1, 1},
    {CBackupSettingsDlg::kAddSetNames,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Add SET NAMES default_character_set"),
     &SBackupOptions::ADD_SET_NAMES, 2, 0},
    {CBackupSettingsDlg::kUseFullInsert,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Use complete INSERT statements"),
     &SBackupOptions::USE_FULL_INSERT, 2, 1},
    {CBackupSettingsDlg::kUseInsertDelayed,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Use INSERT DELAYED statements"),
     &SBackupOptions::USE_INSERT_DELAYED, 3, 0},
    {CBackupSettingsDlg::kUseInsertIgnore,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Use INSERT IGNORE statements"),
     &SBackupOptions::USE_INSERT_IGNORE, 3, 1},
    {CBackupSettingsDlg::kUseReplace,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Use REPLACE instead of INSERT statements"),
     &SBackupOptions::USE_REPLACE, 4, 0},
    {CBackupSettingsDlg::kSetAutocommit,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Add SET AUTOCOMMIT (InnoDB)"),
     &SBackupOptions::SET_AUTOCOMMIT_ZERO, 4, 1},
    {CBackupSettingsDlg::kSetUniqueChecks,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Add SET UNIQUE_CHECKS (InnoDB)"),
     &SBackupOptions::SET_UNIQUE_CHECKS_ZERO, 5, 0},
    {CBackupSettingsDlg::kSetForeignKeyChecks,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Add SET FOREIGN_KEY_CHECKS (InnoDB)"),
     &SBackupOptions::SET_FOREIGN_KEY_CHECKS_ZERO, 5, 1},
    {CBackupSettingsDlg::kSetSqlNotes, QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Add SET SQL_NOTES"),
     &SBackupOptions::SET_SQL_NOTES_ZERO, 6, 0},
    // Row 7 holds the multiple-row INSERT box and its row count.
    {CBackupSettingsDlg::kBlobToHex,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg",
                       "Dump binary columns (BINARY, VARBINARY, BLOB, BIT) using hexadecimal notation"),
     &SBackupOptions::BLOB_TO_HEX_CODE, 8, 2},
    {CBackupSettingsDlg::kKeywordColumnNames,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg", "Allow creation of column names that are keywords"),
     &SBackupOptions::COL_NAMES_KEYWORDS, 9, 2},
    {CBackupSettingsDlg::kDisableKeys,
     QT_TRANSLATE_NOOP("CBackupSettingsDlg",
                       "Surround the INSERT statements with ALTER TABLE table_name DISABLE KEYS"),
     &SBackupOptions::DISABLE_KEYS, 10, 2},
};

#undef TEXT

} // namespace

CBackupSettingsDlg::CBackupSettingsDlg(QWidget* parent) : QDialog(parent) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kBackupSettings));
    setObjectName(QStringLiteral("CBackupSettingsDlg"));
    setWindowTitle(tr("Advanced Settings..."));

    // Shared by both groups: each box is translated in the "CBackupSettingsDlg" context that
    // QT_TRANSLATE_NOOP marked the texts with, and is added to m_boxes in table order. For example
    // kBlobToHex (row 8, column 2) becomes addWidget(box, 8, 0, 1, 2), one row high and two
    // columns wide.
    auto addBoxes = [this](QGroupBox* group, QGridLayout* grid, const auto& boxes) {
        for (const SwitchBox& s : boxes) {
            auto* box = WithControlId(
                new QCheckBox(QCoreApplication::translate("CBackupSettingsDlg", s.text), group), s.id);
            grid->addWidget(box, s.row, s.column == 2 ? 0 : s.column, 1, s.column == 2 ? 2 : 1);
            m_boxes.push_back({box, s.field});
        }
    };

    auto* source = new QGroupBox(tr("Source Settings (Source Server)"), this);
    auto* sourceGrid = new QGridLayout(source);
    addBoxes(source, sourceGrid, kSourceBoxes);

    auto* destination = new QGroupBox(tr("Destination Settings (Destination Server or File)"), this);
    auto* destinationGrid = new QGridLayout(destination);
    addBoxes(destination, destinationGrid, kDestinationBoxes);
    // Complete INSERT statements are always written; the switch is kept but not offered.
    if (QCheckBox* full = platform::ui::FindControl<QCheckBox>(this, kUseFullInsert)) {
        full->setVisible(false);
        full->setEnabled(false);
    }

    // Built outside the tables because it also turns the row-count field and its label on and off;
    // its state goes to USE_INSERT_ROWS in OnClickedOK, not through m_boxes.
    m_useInsertRows =
        WithControlId(new QCheckBox(tr("Use multiple-row INSERT syntax"), destination), kUseInsertRows);
    m_spinRows = WithControlId(new DigitsEdit(6, 2, 999999, destination), kRowsEdit);
    m_rowsLabel = WithControlId(new QLabel(tr("rows per INSERT statement"), destination), kRowsLabel);
    auto* rows = new QHBoxLayout;
    rows->addWidget(m_spinRows);
    rows->addWidget(m_rowsLabel);
    rows->addStretch();
    destinationGrid->addWidget(m_useInsertRows, 7, 0);
    destinationGrid->addLayout(rows, 7, 1);
    connect(m_useInsertRows, &QCheckBox::clicked, this, &CBackupSettingsDlg::OnUseInsertRows);

    // The Help button is created and given its id but is neither shown nor usable.
    auto* help = WithControlId(new QPushButton(tr("&Help"), this), kHelp);
    help->setVisible(false);
    help->setEnabled(false);
    m_reset = WithControlId(new QPushButton(tr("Reset to default"), this), kReset);
    auto* ok = WithControlId(new QPushButton(tr("O&K"), this), kOk);
    ok->setDefault(true);
    auto* cancel = WithControlId(new QPushButton(tr("&Cancel"), this), kCancel);
    connect(m_reset, &QPushButton::clicked, this, &CBackupSettingsDlg::OnResetToDefault);
    connect(ok, &QPushButton::clicked, this, &CBackupSettingsDlg::OnClickedOK);
    // Cancel leaves m_BackupOptions as the caller set it, so EditTaskOptions stores nothing.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source);
    layout->addWidget(destination);
    layout->addLayout(buttons);
}

// The dialog edits a copy. The task is written only when the result is IDOK and `readOnly` is
// false; a read-only run can return IDOK and still leaves the task as it was.
int CBackupSettingsDlg::EditTaskOptions(QWidget* parent, CTaskItem& task, bool readOnly) {
    CBackupSettingsDlg dialog(parent);
    dialog.m_BackupOptions = task.GetBackupOptions();
    dialog.m_bReadOnly = readOnly ? 1 : 0;
    const int result = platform::ui::RunModal(dialog);
    if (result == platform::ui::IDOK && !readOnly)
        task.SetBackupOptions(dialog.m_BackupOptions);
    return result;
}

// The options are shown on the first show only. The caller sets them after construction, and a
// later show must not overwrite what the user has changed since.
void CBackupSettingsDlg::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

// ShowOptions runs first so that a read-only task still shows its values; the controls are then
// locked. In read-only mode OnUseInsertRows returns at once, so nothing enables the row field
// again after this.
void CBackupSettingsDlg::OnInitDialog() {
    ShowOptions(m_BackupOptions);
    if (!m_bReadOnly)
        return;
    for (const Bound& bound : m_boxes)
        bound.box->setEnabled(false);
    m_useInsertRows->setEnabled(false);
    m_spinRows->setEnabled(false);
    m_rowsLabel->setEnabled(false);
    m_reset->setVisible(false);
    m_reset->setEnabled(false);
}

// The switches count as checked when their byte is non-zero, but USE_INSERT_ROWS only when it is
// exactly 1. The last call sets whether the row field can be used, according to the new state of
// the box.
void CBackupSettingsDlg::ShowOptions(const SBackupOptions& options) {
    for (const Bound& bound : m_boxes)
        bound.box->setChecked(options.*bound.field != 0);
    m_useInsertRows->setChecked(options.USE_INSERT_ROWS == 1);
    m_spinRows->setText(QString::number(options.NUMBER_OF_INSERT_ROWS));
    OnUseInsertRows();
}

// The row count and its label can be used only while multiple-row INSERT is checked.
void CBackupSettingsDlg::OnUseInsertRows() {
    if (m_bReadOnly)
        return;
    const bool on = m_useInsertRows->isChecked();
    m_spinRows->setEnabled(on);
    m_rowsLabel->setEnabled(on);
}

// The result starts as a copy of m_BackupOptions, so fields this dialog does not show (such as
// compression) are kept. Nothing is written until every check has passed, and a refused row count
// leaves m_BackupOptions untouched with the dialog still open.
void CBackupSettingsDlg::OnClickedOK() {
    if (m_bReadOnly) {
        done(platform::ui::IDOK);
        return;
    }
    SBackupOptions options = m_BackupOptions;
    options.USE_INSERT_ROWS = m_useInsertRows->isChecked() ? 1 : 0;
    // The row count is read only when multiple-row INSERT is on; otherwise NUMBER_OF_INSERT_ROWS
    // keeps its earlier value, whatever the field holds.
    if (options.USE_INSERT_ROWS) {
        const RowCountReading reading = ReadRowCount(m_spinRows->text().toStdString());
        if (reading.verdict != RowCountReading::Verdict::Ok) {
            // A verdict of NotANumber gets the number message; any other verdict that is not Ok
            // gets the message naming the range 2 to 999999.
            platform::ui::MessageBox(this,
                                     reading.verdict == RowCountReading::Verdict::NotANumber
                                         ? tr("Please enter the rows per INSERT statement as a number.")
                                         : tr("Please enter the rows per INSERT statement between 2 and "
                                              "999999."),
                                     platform::ui::MessageIcon::Exclamation);
            // The focus goes to the field and its text is selected, so the user's next typing
            // replaces the rejected count.
            m_spinRows->setFocus();
            m_spinRows->selectAll();
            return;
        }
        options.NUMBER_OF_INSERT_ROWS = reading.rows;
    }
    // Every switch is written as exactly 0 or 1, whatever byte value it held before.
    for (const Bound& bound : m_boxes)
        options.*bound.field = bound.box->isChecked() ? 1 : 0;
    m_BackupOptions = options;
    done(platform::ui::IDOK);
}

// Only the controls are reset, to a default-constructed SBackupOptions; m_BackupOptions changes
// only if OK is then pressed.
void CBackupSettingsDlg::OnResetToDefault() {
    if (!m_bReadOnly)
        ShowOptions(SBackupOptions{});
}
