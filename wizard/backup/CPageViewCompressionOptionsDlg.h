#pragma once
// The property sheet's compression tab in view mode: the settings with every switch disabled.

#include "wizard/backup/CCompressionPageBase.h"
#include "wizard/sheets/WizardPageIds.h"

class CPageViewCompressionOptionsDlg : public CCompressionPageBase {
    Q_OBJECT
public:
    explicit CPageViewCompressionOptionsDlg(TaskDraft& draft)
        : CCompressionPageBase(draft, page_id::kViewCompression, false) {}
};
