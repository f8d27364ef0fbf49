#pragma once
// The wizard's server page. The sheet holds two: the source server and the destination server,
// told apart by m_bSourceServer; m_bCollectDatabases says whether a valid Next offers to load the
// server's databases. The constructor sets both to 1.

#include "wizard/CStandInPage.h"

#include <cstdint>

class CMySQLServerPage : public CStandInPage {
public:
    CMySQLServerPage() : CStandInPage(133) {}

    std::int32_t m_bCollectDatabases = 1;
    std::int32_t m_bSourceServer = 1;

protected:
    std::optional<WizardStep> Step() const override {
        return m_bSourceServer ? WizardStep::SourceServer : WizardStep::DestServer;
    }
    QString Detail() const override;
};
