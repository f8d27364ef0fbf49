/*
 * Helpers shared by the option pages: the sheet's working copy of the options, a refused-field
 * warning that moves the focus, and a reset button row.
 */
#include "dialogs/COptionsPage.h"

#include "dialogs/CSystemOptionsSheet.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QPushButton>

SSystemOptions& COptionsPage::Options() const {
    // The cast holds only while the page belongs to a CSystemOptionsSheet.
    return static_cast<CSystemOptionsSheet*>(GetSheet())->m_SystemOptions;
}

void COptionsPage::Refuse(const QString& message, QWidget* control) {
    platform::ui::MessageBox(this, message, platform::ui::MessageIcon::Exclamation);
    control->setFocus();
}

QPushButton* COptionsPage::AddResetButton(QBoxLayout* layout, int id) {
    auto* reset = platform::ui::WithControlId(new QPushButton(tr("&Reset to default"), this), id);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(reset);
    // The stretch added before the row pushes the button to the bottom of the page, and the
    // stretch inside the row pushes it to the right.
    layout->addStretch(1);
    layout->addLayout(row);
    return reset;
}
