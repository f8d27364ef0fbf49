#pragma once
// What the wizard and edit pages of the export tables share: the source database (typed or
// chosen) with "Display" and "&Refresh", the source list of the database shown, the export list
// and the moves ">", ">>", "<", "<<", working on the draft's m_arrDatabaseNames, m_arrTables and
// m_arrExportTables. Moves map rows through the database the source list shows.

#include "wizard/sheets/TaskDraft.h"

#include <QWidget>

#include <optional>
#include <string>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class SelectTablesPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDatabase = 1367;
    static constexpr int kDisplay = 1527;
    static constexpr int kRefresh = 1155;
    static constexpr int kSourceList = 1013;
    static constexpr int kExportList = 1002;
    static constexpr int kAddSelected = 1003;
    static constexpr int kAddAll = 1004;
    static constexpr int kRemoveSelected = 1005;
    static constexpr int kRemoveAll = 1006;

    // `draft`: whose lists the panel works on.
    SelectTablesPanel(TaskDraft& draft, QWidget* parent);

    // The databases of the draft into the combo box, the first one shown; no export table chosen;
    // everything enabled.
    void Reload();
    // Edit page: the task's stored export tables, which "<" and "<<" take out; the combo box, ">"
    // and ">>" disabled until a Refresh.
    void ShowStoredExportTables();
    // False with "Please choose the export tables." when none is chosen; else the chosen tables
    // become the task's export tables.
    bool Store();

    void OnDisplay();
    // Lists the server again; the chosen tables it still has stay chosen.
    void OnRefresh();
    void OnAddSelected();
    void OnAddAll();
    void OnRemoveSelected();
    void OnRemoveAll();
    void OnSelchangeDatabase(int index);

protected:
    // Enter in the source database box lists the tables of the database typed (as "Display"),
    // rather than pressing the page's default button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillDatabaseCombo();
    void ShowDatabaseTables(const std::string& database);
    void ShowExportTables();
    // ">" and ">>"; "<" and "<<" are always enabled.
    void EnableAdding(bool adding);
    void OnDblclk(QListWidget* list, void (SelectTablesPanel::*moveSelected)());

    TaskDraft& m_draft;
    std::optional<std::string> m_shownDatabase;
    QComboBox* m_database;
    QPushButton* m_display;
    QPushButton* m_refresh;
    QListWidget* m_source;
    QListWidget* m_export;
    QPushButton* m_moves[4];
};
