#pragma once
// The property sheet's buffer tab in edit mode: leaving it stores the buffer options when the
// size is valid.

#include "wizard/CBufferOptionsPageBase.h"

class CPageBufferOptionsDlg : public CBufferOptionsPageBase {
    Q_OBJECT
public:
    CPageBufferOptionsDlg() : CBufferOptionsPageBase(297) {}

protected:
    bool OnKillActive() override { return Store(); }
};
