#pragma once
// The export table tab of the property sheet in view mode: the stored export tables in order.

#include "wizard/sheets/TaskDraftPage.h"

class QListWidget;

class CPageViewSelectTablesDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageViewSelectTablesDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;

private:
    QListWidget* m_list;
};
