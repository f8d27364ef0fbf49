#pragma once
// The property sheet's schedule tab in edit mode: leaving it (another tab or OK) stores the
// schedule when it is complete for the chosen type.

#include "wizard/schedule/CSchedulePage.h"

class CPageAutoRunOptionsDlg : public CSchedulePage {
    Q_OBJECT
public:
    explicit CPageAutoRunOptionsDlg(TaskDraft& draft);

protected:
    bool OnKillActive() override;
};
