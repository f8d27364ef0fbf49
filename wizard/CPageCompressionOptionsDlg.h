#pragma once
// The property sheet's compression tab in edit mode: leaving it stores the settings as they stand.

#include "wizard/CCompressionPageBase.h"

class CPageCompressionOptionsDlg : public CCompressionPageBase {
    Q_OBJECT
public:
    CPageCompressionOptionsDlg() : CCompressionPageBase(294, true) {}

protected:
    bool OnKillActive() override {
        Store();
        return true;
    }
};
