/*
 * The wizard step over the shared database tree. Each activation rebuilds the tree and the
 * switches only when the server lists have changed since this page last showed them. Next checks
 * the switches and the tree's checks, then writes both into the task.
 */
#include "wizard/pickers/CChooseDatabasesPage.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/WizardPageIds.h"

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

CChooseDatabasesPage::CChooseDatabasesPage(TaskDraft& draft)
    : CDatabasePickerPage(draft, page_id::kChooseDatabases, Kind::Choose) {}

void CChooseDatabasesPage::OnInitDialog() {
    AdjustNewlyCreatedToType();
}

bool CChooseDatabasesPage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::ChooseDatabases);
    // m_shownLists records which load the tree shows. When no refill is due, returning early keeps
    // the checks from an earlier visit.
    if (!RefillsFromLists(m_draft, m_shownLists))
        return true;
    m_shownLists = m_draft.m_listsSource;
    {
        const platform::ui::ScopedWaitCursor wait(this);
        m_switches.Show(m_draft.m_taskItem.GetBackupOptions());
        FillTree();
    }
    // The hint comes only after a refill, so an empty list prompts once per load rather than on
    // every visit.
    if (m_draft.m_arrDatabases.empty())
        ShowEmptyListHint();
    return true;
}

int CChooseDatabasesPage::OnWizardNext() {
    SBackupOptions options;
    if (!m_switches.ReadChecked(this, m_draft.m_taskItem.GetBackupOptions(), options,
                                tr("Please choose the table structure or records option.")))
        return -1;
    // When nothing is checked, the page goes on only if the newly-created-databases switch is on
    // and the user answers Yes. Otherwise the focus goes to the tree and the page stays.
    if (ReadAllNodes() < 1) {
        if (options.NEWLY_CREATED_DATABASES != 1) {
            MessageBox(this, tr("Please choose the source databases or tables."), MessageIcon::Exclamation);
            FocusTree();
            return -1;
        }
        if (MessageBox(this,
                       tr("You did not choose any databases.\nDo you want to back up just the newly-created "
                          "databases on the server?"),
                       MessageIcon::Question, MessageButtons::YesNo) != platform::ui::IDYES) {
            FocusTree();
            return -1;
        }
    }
    StoreChoice(options);
    return 0;
}
