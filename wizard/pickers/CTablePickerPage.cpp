/*
 * Shared base of the source tables pages: a list whose item i mirrors entry i of the draft's
 * m_arrTables, the content switch boxes, and the buttons. ShowTaskChoice copies the first stored
 * database's tables into m_arrTables and fills the list; ReadSelection writes the selection back
 * into SELECTED, and StoreChoice then saves it with the options. Because items map to entries by
 * position, the list must be refilled through FillList whenever m_arrTables changes.
 */
#include "wizard/pickers/CTablePickerPage.h"

#include "model/TaskCodes.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/backup/CBackupSettingsDlg.h"
#include "wizard/pickers/KeptChoices.h"
#include "wizard/pickers/LoadServerLists.h"
#include "wizard/pickers/PickerItems.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;
using platform::ui::WithControlId;

namespace {

// Modes of SelectEach.
enum { kSelect, kDeselect, kInvert };

} // namespace

CTablePickerPage::CTablePickerPage(TaskDraft& draft, int templateId, Kind kind)
    : TaskDraftPage(draft, templateId, tr("Source Tables")),
      m_listTables(WithControlId(new QListWidget(this), kTables)), m_switches(this), m_kind(kind) {
    SetHeaderTitle(tr("Source Tables"));
    SetHeaderSubtitle(tr("Please select the source tables."));
    // Multi-selection lets a click toggle one item without clearing the others; the view kind
    // allows no selection at all.
    m_listTables->setSelectionMode(kind == Kind::Choose ? QAbstractItemView::MultiSelection
                                                        : QAbstractItemView::NoSelection);
    // Sorting stays off because item positions must match m_arrTables indices.
    m_listTables->setSortingEnabled(false);

    auto* buttons = new QVBoxLayout;
    // Only the choose kind gets Refresh and the selection buttons; both kinds get the advanced
    // settings button.
    if (kind == Kind::Choose) {
        struct Button {
            int id;
            QString text;
            void (CTablePickerPage::*handler)();
        };
        const Button list[] = {
            {kRefresh, tr("&Refresh"), &CTablePickerPage::OnRefresh},
            {kSelectAll, tr("Select All"), &CTablePickerPage::OnSelectAll},
            {kDeselectAll, tr("Deselect All"), &CTablePickerPage::OnDeselectAll},
            {kInvert, tr("Invert"), &CTablePickerPage::OnInvert},
        };
        for (const Button& b : list) {
            auto* button = WithControlId(new QPushButton(b.text, this), b.id);
            connect(button, &QPushButton::clicked, this, b.handler);
            buttons->addWidget(button);
        }
    }
    auto* advanced = WithControlId(
        new QPushButton(kind == Kind::Choose ? tr("Advanced...") : tr("Advanced Settings..."), this),
        kAdvanced);
    connect(advanced, &QPushButton::clicked, this, &CTablePickerPage::OnAdvancedSettings);
    buttons->addWidget(advanced);
    buttons->addStretch();

    auto* group = new QGroupBox(tr("Source Tables and Views"), this);
    auto* groupLayout = new QHBoxLayout(group);
    m_listTables->setParent(group);
    groupLayout->addWidget(m_listTables, 1);
    groupLayout->addLayout(buttons);

    auto* kinds = new QGridLayout;
    // Four columns put the seven object-kind boxes into two rows, four and then three.
    m_switches.LayOut(kinds, 4);
    m_newTables = m_switches.AddNewlyCreated(
        this, ContentSwitchBoxes::kNewTables,
        kind == Kind::Choose ? tr("Back up all newly-created tables and views of the source database")
                             : tr("Back up all newly-created items"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(kinds);
    layout->addWidget(m_newTables);

    // The newly-created box was added to m_switches above, so it is disabled too.
    if (kind == Kind::View)
        m_switches.SetEnabled(false);
}

void CTablePickerPage::AdjustNewlyCreatedToType() {
    // Only RestoreFromDatabase tasks are affected: the box is disabled on either kind and also
    // hidden on the view kind.
    if (m_draft.m_nTaskType != TaskType::RestoreFromDatabase)
        return;
    m_newTables->setEnabled(false);
    if (m_kind == Kind::View)
        m_newTables->setVisible(false);
}

void CTablePickerPage::ShowTaskChoice() {
    const platform::ui::ScopedWaitCursor wait(this);
    m_switches.Show(m_draft.m_taskItem.GetBackupOptions());
    const SBackupDatabases stored = m_draft.m_taskItem.GetBackupDatabases();
    // Clearing first leaves m_arrTables empty when the task stores no database.
    m_draft.m_arrTables.clear();
    if (!stored.ARRAY_DATABASES_INFO.empty())
        m_draft.m_arrTables = stored.ARRAY_DATABASES_INFO.front().TABLES;
    FillList(true);
}

void CTablePickerPage::FillList(bool keepChoice) {
    m_listTables->clear();
    for (const STableInfo& table : m_draft.m_arrTables) {
        // Without keepChoice nothing is selected. Any SELECTED other than NotChosen counts as
        // chosen, so a partial mark selects as well.
        const bool chosen = keepChoice && table.SELECTED != Selected::NotChosen;
        // The view list holds only chosen entries, so its rows do not line up with m_arrTables.
        if (m_kind == Kind::View && !chosen)
            continue;
        auto* item = new QListWidgetItem(TableItemText(table), m_listTables);
        item->setSelected(m_kind == Kind::Choose && chosen);
    }
}

std::size_t CTablePickerPage::ReadSelection() {
    const platform::ui::ScopedWaitCursor wait(this);
    std::vector<STableInfo>& tables = m_draft.m_arrTables;
    std::size_t chosen = 0;
    // The loop stops at the shorter of the list and m_arrTables, so entries past the list keep
    // their SELECTED. For example, three items with the first and last selected give Whole,
    // NotChosen, Whole and return 2.
    for (int i = 0; i < m_listTables->count() && static_cast<std::size_t>(i) < tables.size(); ++i) {
        const bool selected = m_listTables->item(i)->isSelected();
        tables[static_cast<std::size_t>(i)].SELECTED = selected ? Selected::Whole : Selected::NotChosen;
        chosen += selected ? 1 : 0;
    }
    return chosen;
}

void CTablePickerPage::StoreChoice(const SBackupOptions& options, std::size_t chosen) {
    const platform::ui::ScopedWaitCursor wait(this);
    m_draft.m_taskItem.SetBackupOptions(options);
    m_draft.m_taskItem.SetBackupDatabases(
        OneDatabaseChoice(m_draft.m_taskItem.GetSourceMySQLServer().DATABASE, m_draft.m_arrTables, chosen));
}

void CTablePickerPage::RefuseNoTables() {
    MessageBox(this, tr("Please choose the source tables."), MessageIcon::Exclamation);
    m_listTables->setFocus();
}

void CTablePickerPage::OnRefresh() {
    if (MessageBox(this, tr("Do you want to refresh the tables on the source database now?"),
                   MessageIcon::Question, MessageButtons::YesNo) != platform::ui::IDYES)
        return;
    // The selection is written into m_arrTables and copied before the reload replaces it. This
    // lets KeepTableChoice carry it over by database and table name.
    ReadSelection();
    const std::vector<STableInfo> before = m_draft.m_arrTables;
    if (!LoadDatabaseTables(m_draft, m_draft.m_taskItem.GetSourceMySQLServer(), GetSheet())) {
        // A failed load leaves an empty list, and no selection is restored.
        m_listTables->clear();
        return;
    }
    const platform::ui::ScopedWaitCursor wait(this);
    // Tables in both listings keep their former SELECTED; new ones keep what the load gave them.
    KeepTableChoice(before, m_draft.m_arrTables);
    FillList(true);
}

void CTablePickerPage::SelectEach(int how) {
    const platform::ui::ScopedWaitCursor wait(this);
    for (int i = 0; i < m_listTables->count(); ++i) {
        QListWidgetItem* item = m_listTables->item(i);
        // kSelect selects every item, kDeselect clears every item, and kInvert flips each one, so
        // an item selected before ends unselected.
        item->setSelected(how == kSelect || (how == kInvert && !item->isSelected()));
    }
}

void CTablePickerPage::OnSelectAll() {
    SelectEach(kSelect);
}

void CTablePickerPage::OnDeselectAll() {
    SelectEach(kDeselect);
}

void CTablePickerPage::OnInvert() {
    SelectEach(kInvert);
}

void CTablePickerPage::OnAdvancedSettings() {
    CBackupSettingsDlg::EditTaskOptions(this, m_draft.m_taskItem, m_kind == Kind::View);
}
