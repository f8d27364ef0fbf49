#pragma once
// What the three "Source Tables" pages of types 3 and 8 share: the list of the source database's
// tables and views (item i stands for entry i of the draft's m_arrTables), the content check
// boxes and the buttons, with their handlers. The wizard page (CChooseTablesPage) and the edit
// page (CPageChooseTablesDlg) let the user select tables; the view page
// (CPageViewChooseTablesDlg) lists the chosen ones and changes nothing.

#include "wizard/pickers/ContentSwitchBoxes.h"
#include "wizard/sheets/TaskDraftPage.h"

#include <cstddef>

class QCheckBox;
class QListWidget;

class CTablePickerPage : public TaskDraftPage {
    Q_OBJECT
public:
    static constexpr int kTables = 1438;
    static constexpr int kRefresh = 1439;
    static constexpr int kSelectAll = 1442;
    static constexpr int kDeselectAll = 1441;
    static constexpr int kInvert = 1440;
    static constexpr int kAdvanced = 1456;

    enum class Kind { Choose, View };

    CTablePickerPage(TaskDraft& draft, int templateId, Kind kind);

    QListWidget* m_listTables;

protected:
    // Type 8 offers no newly-created box (hidden on the view page).
    void AdjustNewlyCreatedToType();
    // Shows the task's switches and makes m_arrTables a copy of the stored tables of its first
    // database; the list shows them (the view page only the chosen ones).
    void ShowTaskChoice();
    // Refills the list from m_arrTables; with `keepChoice` an entry's SELECTED selects its item.
    void FillList(bool keepChoice);
    // Writes the selection into SELECTED of m_arrTables (Whole or NotChosen) and returns how many are
    // chosen.
    std::size_t ReadSelection();
    // Stores the options and the one source database with all of m_arrTables into the task.
    void StoreChoice(const SBackupOptions& options, std::size_t chosen);
    void RefuseNoTables();

    // Lists the database again; the tables still there keep their selection.
    void OnRefresh();
    void OnSelectAll();
    void OnDeselectAll();
    void OnInvert();
    void OnAdvancedSettings();

    ContentSwitchBoxes m_switches;
    QCheckBox* m_newTables;

private:
    void SelectEach(int how);

    Kind m_kind;
};
