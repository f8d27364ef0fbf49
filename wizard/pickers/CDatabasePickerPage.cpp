/*
 * The base page for choosing (Kind::Choose) or viewing (Kind::View) databases and tables in a
 * checkable tree, with the backup content switches below it. In Choose mode, m_arrDatabaseItems
 * holds one tree item per entry of m_draft.m_arrDatabases, in the same order; FillTree,
 * OnEnterDatabase and the index-based reads keep that pairing. Derived pages fill the tree from
 * the draft and read the checks back with ReadAllNodes before StoreChoice writes them to the task.
 * Refresh and Enter a database reload or extend the array.
 */
#include "wizard/pickers/CDatabasePickerPage.h"

#include "model/TaskCodes.h"
#include "mysql/SystemSchemas.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/backup/CBackupSettingsDlg.h"
#include "wizard/pickers/CAddDatabaseDlg.h"
#include "wizard/pickers/KeptChoices.h"
#include "wizard/pickers/LoadServerLists.h"
#include "wizard/pickers/PickerItems.h"
#include "wizard/pickers/TreeCheckStates.h"
#include "wizard/widgets/CMutiTreeCtrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;
using platform::ui::WithControlId;

CDatabasePickerPage::CDatabasePickerPage(TaskDraft& draft, int templateId, Kind kind)
    : TaskDraftPage(draft, templateId, tr("Databases and Tables")),
      m_tree(WithControlId(new CMutiTreeCtrl(this), kTree)), m_switches(this), m_kind(kind) {
    SetHeaderTitle(tr("Databases and Tables"));
    SetHeaderSubtitle(tr("Please choose the databases and tables for backing up or restoring."));
    auto* label = new QLabel(tr("Databases and Tables"), this);
    label->setBuddy(m_tree);

    auto* buttons = new QVBoxLayout;
    // Only the choosing page gets Select All, Refresh and Enter a database. The view page keeps
    // just Advanced Settings, which opens read-only there.
    if (kind == Kind::Choose) {
        auto* selectAll = WithControlId(new QPushButton(tr("Select All"), this), kSelectAll);
        auto* refresh = WithControlId(new QPushButton(tr("&Refresh"), this), kRefresh);
        auto* enterDatabase = WithControlId(new QPushButton(tr("Enter a database..."), this), kEnterDatabase);
        buttons->addWidget(selectAll);
        buttons->addWidget(refresh);
        buttons->addWidget(enterDatabase);
        connect(selectAll, &QPushButton::clicked, this, &CDatabasePickerPage::OnSelectAll);
        connect(refresh, &QPushButton::clicked, this, &CDatabasePickerPage::OnRefresh);
        connect(enterDatabase, &QPushButton::clicked, this, &CDatabasePickerPage::OnEnterDatabase);
    }
    auto* advanced = WithControlId(new QPushButton(tr("Advanced Settings..."), this), kAdvancedSettings);
    connect(advanced, &QPushButton::clicked, this, &CDatabasePickerPage::OnAdvancedSettings);
    buttons->addWidget(advanced);
    buttons->addStretch();

    auto* treeRow = new QHBoxLayout;
    treeRow->addWidget(m_tree, 1);
    treeRow->addLayout(buttons);

    auto* kinds = new QGridLayout;
    m_switches.LayOut(kinds, 4);
    m_newTables = m_switches.AddNewlyCreated(
        this, ContentSwitchBoxes::kNewTables,
        tr("Back up all newly-created tables and views of the selected databases"));
    m_newDatabases =
        m_switches.AddNewlyCreated(this, ContentSwitchBoxes::kNewDatabases,
                                   tr("Back up all newly-created databases on the source MySQL server"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(treeRow, 1);
    layout->addLayout(kinds);
    layout->addWidget(m_newTables);
    layout->addWidget(m_newDatabases);

    // The view page disables the switches but still shows them.
    if (kind == Kind::View)
        m_switches.SetEnabled(false);
}

CDatabasePickerPage::~CDatabasePickerPage() = default;

void CDatabasePickerPage::AdjustNewlyCreatedToType() {
    // Only restores from a server disable the two newly-created boxes; the view page also hides
    // them.
    if (m_draft.m_nTaskType != TaskType::RestoreFromServer)
        return;
    m_newTables->setEnabled(false);
    m_newDatabases->setEnabled(false);
    if (m_kind == Kind::View) {
        m_newTables->setVisible(false);
        m_newDatabases->setVisible(false);
    }
}

void CDatabasePickerPage::FillTree() {
    // With checks, every database is added, unchosen ones included, so item i matches
    // m_arrDatabases[i].
    const bool checks = m_kind == Kind::Choose;
    m_tree->clear();
    m_arrDatabaseItems.clear();
    for (const SDatabaseInfo& database : m_draft.m_arrDatabases) {
        if (checks) {
            m_arrDatabaseItems.push_back(AddDatabaseNode(*m_tree, database, true));
            continue;
        }
        // The view page shows only what the task takes.
        if (database.SELECTED == Selected::NotChosen)
            continue;
        // The filtering is done on a copy, so the draft keeps its unchosen tables.
        SDatabaseInfo shown = database;
        std::erase_if(shown.TABLES,
                      [](const STableInfo& table) { return table.SELECTED == Selected::NotChosen; });
        m_arrDatabaseItems.push_back(AddDatabaseNode(*m_tree, shown, false));
    }
}

// Reloads the draft's array from the stored task, which drops any checks not yet stored, and then
// rebuilds the tree.
void CDatabasePickerPage::ShowTaskChoice() {
    m_switches.Show(m_draft.m_taskItem.GetBackupOptions());
    m_draft.m_arrDatabases = m_draft.m_taskItem.GetBackupDatabases().ARRAY_DATABASES_INFO;
    FillTree();
}

int CDatabasePickerPage::ReadDatabaseNodeState(QTreeWidgetItem* item, int index) {
    std::vector<SDatabaseInfo>& databases = m_draft.m_arrDatabases;
    // An item with no matching entry counts as nothing chosen.
    if (index < 0 || static_cast<std::size_t>(index) >= databases.size())
        return 0;
    return ::ReadDatabaseNodeState(item, databases[static_cast<std::size_t>(index)]);
}

int CDatabasePickerPage::ReadAllNodes() {
    const platform::ui::ScopedWaitCursor wait(this);
    int chosen = 0;
    // Adds up the count returned for each item. Callers treat a total below 1 as nothing chosen.
    for (std::size_t i = 0; i < m_arrDatabaseItems.size(); ++i)
        chosen += ReadDatabaseNodeState(m_arrDatabaseItems[i], static_cast<int>(i));
    return chosen;
}

void CDatabasePickerPage::StoreChoice(const SBackupOptions& options) {
    const platform::ui::ScopedWaitCursor wait(this);
    m_draft.m_taskItem.SetBackupOptions(options);
    // The stored databases are derived from the whole m_arrDatabases array, not from the tree
    // items.
    m_draft.m_taskItem.SetBackupDatabases(AllDatabasesChoice(m_draft.m_arrDatabases));
}

void CDatabasePickerPage::ShowEmptyListHint() {
    MessageBox(this,
               tr("If the list of databases and tables is empty, or \nyou do not have the privilege to SHOW "
                  "DATABASES, \nplease click the button \"Enter a database\" to \nenter the source databases "
                  "manually."),
               MessageIcon::Information);
}

void CDatabasePickerPage::FocusTree() {
    m_tree->setFocus();
}

void CDatabasePickerPage::OnRefresh() {
    if (MessageBox(this,
                   tr("Do you want to refresh the databases and tables on the source MySQL server now?"),
                   MessageIcon::Question, MessageButtons::YesNo) != platform::ui::IDYES)
        return;
    // The checks are read before `before` is copied, so the copy reflects what was ticked when
    // KeepDatabaseChoice carries it over to the reloaded list.
    ReadAllNodes();
    const std::vector<SDatabaseInfo> before = m_draft.m_arrDatabases;
    if (!LoadDatabaseTree(m_draft, m_draft.m_taskItem.GetSourceMySQLServer(), GetSheet())) {
        // A failed load empties both the tree and the item list together, so no item is left
        // without its entry.
        m_tree->clear();
        m_arrDatabaseItems.clear();
        return;
    }
    {
        const platform::ui::ScopedWaitCursor wait(this);
        KeepDatabaseChoice(before, m_draft.m_arrDatabases);
        FillTree();
    }
    if (m_draft.m_arrDatabases.empty())
        ShowEmptyListHint();
}

void CDatabasePickerPage::OnSelectAll() {
    // The server's own schemas only when ticked by hand: a dump of them would replace the target's
    // accounts, or could not be replayed at all.
    const std::vector<SDatabaseInfo>& databases = m_draft.m_arrDatabases;
    // Items beyond the array are checked as well. The schemas that IsSystemSchema names are left
    // as they are, neither checked nor cleared.
    for (std::size_t i = 0; i < m_arrDatabaseItems.size(); ++i)
        if (i >= databases.size() || !IsSystemSchema(databases[i].DATABASE))
            m_tree->SetCheckState(m_arrDatabaseItems[i], treecheck::kChecked);
}

void CDatabasePickerPage::OnEnterDatabase() {
    CAddDatabaseDlg dialog(this);
    // A cancelled dialog or an empty name does nothing.
    if (platform::ui::RunModal(dialog) != platform::ui::IDOK || dialog.m_strDatabaseName.empty())
        return;
    const std::string name = dialog.m_strDatabaseName;
    QWidget* sheet = GetSheet();
    platform::ui::ScopedWaitCursor wait(sheet, platform::WaitCursor::Kind::Sql);
    std::vector<SDatabaseInfo>& databases = m_draft.m_arrDatabases;
    // The names are compared exactly, so letter case counts. The wait cursor is ended before the
    // message so it does not stay over the box.
    if (std::any_of(databases.begin(), databases.end(),
                    [&](const SDatabaseInfo& database) { return database.DATABASE == name; })) {
        wait.End();
        MessageBox(this, tr("The database name already exists!"), MessageIcon::Exclamation);
        return;
    }
    std::optional<std::vector<STableInfo>> tables = ReadTypedDatabaseTables(m_draft, name, sheet, wait);
    // An empty optional leaves both the array and the tree unchanged.
    if (!tables)
        return;
    SDatabaseInfo database;
    database.DATABASE = name;
    database.TABLES = std::move(*tables);
    // The entry is appended to both the array and the item list, keeping index i of each paired.
    databases.push_back(database);
    m_arrDatabaseItems.push_back(AddDatabaseNode(*m_tree, databases.back(), true));
}

void CDatabasePickerPage::OnAdvancedSettings() {
    // The settings open read-only for the view page.
    CBackupSettingsDlg::EditTaskOptions(this, m_draft.m_taskItem, m_kind == Kind::View);
}
