#pragma once
// The wizard's server page. The sheet holds two: the source server and the destination server,
// told apart by m_bSourceServer; m_bCollectDatabases says whether a valid Next offers to load the
// server's databases for the picker page that follows (not again after Back when the fields are
// unchanged). The constructor sets both to 1.

#include "model/SMySQLServer.h"
#include "wizard/sheets/TaskDraftPage.h"

#include <cstdint>

class ServerFieldsBlock;

class CMySQLServerPage : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CMySQLServerPage(TaskDraft& draft);

    std::int32_t m_bCollectDatabases = 1;
    bool m_bSourceServer = true;

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    // Loads what the next page lists, after asking, unless the lists still hold what this record
    // listed; false keeps the user on the page.
    bool CollectDatabases(const SMySQLServer& record);

    ServerFieldsBlock* m_block;
};
