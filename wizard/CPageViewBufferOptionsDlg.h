#pragma once
// The property sheet's buffer tab in view mode: whether the buffer is used and how many records
// it stores, read-only.

#include "platform/ui/PropertyPage.h"

class CPageViewBufferOptionsDlg : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    // Beside the group and the box of CBufferOptionsPageBase.h:
    static constexpr int kBufferText = 1492;

    CPageViewBufferOptionsDlg();

protected:
    void OnInitDialog() override;
};
