/*
 * Runs OnInitDialog and the fit of the width to the title on the first show only, in that order.
 */
#include "dialogs/CInitDialog.h"

#include "platform/ui/TitleWidth.h"

void CInitDialog::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
        platform::ui::FitWidthToTitle(*this);
    }
    QDialog::showEvent(event);
}
