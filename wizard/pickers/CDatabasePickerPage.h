#pragma once
// What the three "Databases and Tables" pages share: the tree of the source server's databases
// and tables, the content check boxes and the buttons, with their handlers. The wizard page
// (CChooseDatabasesPage) and the edit page (CPageChooseDatabasesDlg) let the user check
// databases and tables; the view page (CPageViewChooseDatabasesDlg) shows the chosen ones
// without marks and changes nothing.

#include "wizard/pickers/ContentSwitchBoxes.h"
#include "wizard/sheets/TaskDraftPage.h"

#include <QString>

#include <memory>
#include <vector>

class CMutiTreeCtrl;
class QCheckBox;
class QTreeWidgetItem;

class CDatabasePickerPage : public TaskDraftPage {
    Q_OBJECT
public:
    static constexpr int kTree = 1154;
    static constexpr int kSelectAll = 1502;
    static constexpr int kRefresh = 1155;
    static constexpr int kEnterDatabase = 1523;
    static constexpr int kAdvancedSettings = 1445;

    enum class Kind { Choose, View };

    CDatabasePickerPage(TaskDraft& draft, int templateId, Kind kind);
    ~CDatabasePickerPage() override;

    // Writes the check states of database node `item` and its tables into entry `index` of the
    // draft's m_arrDatabases; 1 when the database is chosen wholly or partly, else 0.
    int ReadDatabaseNodeState(QTreeWidgetItem* item, int index);

    CMutiTreeCtrl* m_tree;
    std::vector<QTreeWidgetItem*> m_arrDatabaseItems;

protected:
    // Rebuilds the tree from the draft's m_arrDatabases.
    void FillTree();
    // Shows the task's switches and stored databases (m_arrDatabases becomes a copy of them).
    void ShowTaskChoice();
    // Type 7 offers neither newly-created box (hidden on the view page).
    void AdjustNewlyCreatedToType();
    // Sums ReadDatabaseNodeState over every node.
    int ReadAllNodes();
    // Stores the options and every database of m_arrDatabases into the task.
    void StoreChoice(const SBackupOptions& options);
    void ShowEmptyListHint();
    void FocusTree();

    // Lists the server again; the databases and tables still there keep their ticks.
    void OnRefresh();
    void OnSelectAll();
    void OnEnterDatabase();
    void OnAdvancedSettings();

    ContentSwitchBoxes m_switches;
    QCheckBox* m_newTables;
    QCheckBox* m_newDatabases;

private:
    Kind m_kind;
};
