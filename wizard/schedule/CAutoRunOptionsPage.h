#pragma once
// The wizard's schedule page, just before the summary: Next stores the schedule when it is
// complete for the chosen type.

#include "wizard/schedule/CSchedulePage.h"

class CAutoRunOptionsPage : public CSchedulePage {
    Q_OBJECT
public:
    explicit CAutoRunOptionsPage(TaskDraft& draft);

protected:
    bool OnSetActive() override;
    int OnWizardNext() override;
};
