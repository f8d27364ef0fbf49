#pragma once
// What the three restore file pages share: the list of backup files (1465) with its five
// columns, the two continue-on-error boxes (1464 SQL, 1463 file), and on the wizard and edit
// pages the buttons Add (1461), Remove (1462), Remove All (1466), Move Up (1458), Move Down
// (1459) and the archive password (1571). Row i of the list always shows entry i of Files().

#include "model/SFileInfo.h"

#include <QWidget>

#include <vector>

class CTaskItem;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class RestoreFilesPanel : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Wizard, Edit, View };

    RestoreFilesPanel(Kind kind, QWidget* parent);

    // Shows the task's files, continue flags and password.
    void Fill(const CTaskItem& task);
    // Edit page in view mode: nothing can be changed.
    void SetReadOnly();
    // False with "Please add the files." and the focus on Add when the list is empty.
    bool CheckNotEmpty();
    // Stores the files in list order, the password and the two flags into the task.
    void Store(CTaskItem& task);

    const std::vector<SFileInfo>& Files() const { return m_arrFiles; }

    void OnAddFiles();
    void OnRemove();
    void OnRemoveAll();
    void OnMoveUp();
    void OnMoveDown();

private:
    void SetFileRow(int row, const SFileInfo& file);
    std::vector<int> SelectedRows() const;
    void SelectOnly(int row);
    void Move(int step);

    QTreeWidget* m_listFiles;
    QCheckBox* m_continueSql;
    QCheckBox* m_continueFile;
    QLineEdit* m_password = nullptr;
    std::vector<QPushButton*> m_buttons;
    std::vector<SFileInfo> m_arrFiles;
};
