#pragma once
// A page of the options sheet: it reaches the sheet's working copy of the options.

#include "model/SSystemOptions.h"
#include "platform/ui/PropertyPage.h"

class QBoxLayout;
class QPushButton;

class COptionsPage : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    using PropertyPage::PropertyPage;

protected:
    // The sheet's copy (CSystemOptionsSheet::m_SystemOptions).
    SSystemOptions& Options() const;
    // The exclamation box of a refused field, with the focus on it.
    void Refuse(const QString& message, QWidget* control);
    // The page's "&Reset to default" button, added at the bottom right of `layout`.
    QPushButton* AddResetButton(QBoxLayout* layout, int id);
};
