#pragma once
// The property sheet's compression tab in view mode: the settings with every switch disabled.

#include "wizard/CCompressionPageBase.h"

class CPageViewCompressionOptionsDlg : public CCompressionPageBase {
    Q_OBJECT
public:
    CPageViewCompressionOptionsDlg() : CCompressionPageBase(298, false) {}
};
