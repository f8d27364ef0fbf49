#pragma once
// The export table tab of the property sheet in view mode: the stored export tables in order.

#include "platform/ui/PropertyPage.h"

class QListWidget;

class CPageViewSelectTablesDlg : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    CPageViewSelectTablesDlg();

protected:
    void OnInitDialog() override;

private:
    QListWidget* m_list;
};
