#pragma once
// The property sheet's compression tab in edit mode: leaving it stores the settings, or refuses a
// password the archive format cannot take.

#include "wizard/backup/CCompressionPageBase.h"
#include "wizard/sheets/WizardPageIds.h"

class CPageCompressionOptionsDlg : public CCompressionPageBase {
    Q_OBJECT
public:
    explicit CPageCompressionOptionsDlg(TaskDraft& draft)
        : CCompressionPageBase(draft, page_id::kEditCompression, true) {}

protected:
    bool OnKillActive() override { return Store(); }
};
