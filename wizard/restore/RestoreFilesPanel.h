#pragma once
// What the three restore file pages share: the list of backup files with its five columns, the
// two continue-on-error boxes (SQL and file errors), and on the wizard and edit pages the buttons
// Add, Remove, Remove All, Move Up, Move Down and the archive password. Row i of the list always
// shows entry i of Files().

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
    static constexpr int kFiles = 1465;
    static constexpr int kContinueOnSqlError = 1464;
    static constexpr int kContinueOnFileError = 1463;
    static constexpr int kAdd = 1461;
    static constexpr int kRemove = 1462;
    static constexpr int kRemoveAll = 1466;
    static constexpr int kMoveUp = 1458;
    static constexpr int kMoveDown = 1459;
    static constexpr int kPassword = 1571;

    enum class Kind { Wizard, Edit, View };

    RestoreFilesPanel(Kind kind, QWidget* parent);

    // Shows the task's files, continue flags and password.
    void Fill(const CTaskItem& task);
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
