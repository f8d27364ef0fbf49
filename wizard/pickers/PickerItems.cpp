/*
 * Converts between the model's database and table records and the pickers' tree nodes and texts,
 * and builds the SBackupDatabases a task stores. AddDatabaseNode writes SELECTED as the check
 * state kUnchecked + SELECTED, and ReadDatabaseNodeState subtracts kUnchecked to get it back; the
 * static_assert pins down that mapping.
 */
#include "wizard/pickers/PickerItems.h"

#include "model/TaskCodes.h"
#include "wizard/pickers/TreeCheckStates.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyle>
#include <QTreeWidget>

// A node's check state is kUnchecked + SELECTED: NotChosen unchecked, SomeTables partly, Whole checked.
static_assert(treecheck::kUnchecked + Selected::NotChosen == treecheck::kUnchecked &&
              treecheck::kUnchecked + Selected::SomeTables == treecheck::kPartly &&
              treecheck::kUnchecked + Selected::Whole == treecheck::kChecked);

QString TableItemText(const STableInfo& table) {
    const QString name = QString::fromStdString(table.TABLE_NAME);
    switch (table.TABLE_TYPE) {
    case TableType::Table:
        return QCoreApplication::translate("PickerItems", "%1 (Table)").arg(name);
    case TableType::View:
        return QCoreApplication::translate("PickerItems", "%1 (View)").arg(name);
    default:
        return name;
    }
}

QTreeWidgetItem* AddDatabaseNode(QTreeWidget& tree, const SDatabaseInfo& database, bool checks) {
    QStyle* style = tree.style();
    auto* node = new QTreeWidgetItem(&tree, QStringList{QString::fromStdString(database.DATABASE)});
    node->setIcon(0, style->standardIcon(QStyle::SP_DriveHDIcon));
    if (checks) {
        treecheck::ShowCheckState(node, treecheck::kUnchecked);
        // The node has no children yet, so this sets only its own state, and each child added
        // below recomputes it. Example: a Whole database with tables Whole and NotChosen is
        // checked here, stays checked after the first child and turns partly after the second.
        treecheck::SetCheckState(node, treecheck::kUnchecked + database.SELECTED);
    }
    for (const STableInfo& table : database.TABLES) {
        auto* child = new QTreeWidgetItem(node, QStringList{TableItemText(table)});
        child->setIcon(0, style->standardIcon(QStyle::SP_FileIcon));
        if (checks) {
            treecheck::ShowCheckState(child, treecheck::kUnchecked);
            treecheck::SetCheckState(child, treecheck::kUnchecked + table.SELECTED);
        }
    }
    return node;
}

int ReadDatabaseNodeState(const QTreeWidgetItem* node, SDatabaseInfo& database) {
    const int state = treecheck::GetCheckState(node);
    // No mark counts as unchecked, and every table is cleared without looking at the children.
    if (state == treecheck::kNone || state == treecheck::kUnchecked) {
        database.SELECTED = Selected::NotChosen;
        for (STableInfo& table : database.TABLES)
            table.SELECTED = Selected::NotChosen;
        return 0;
    }
    // Partly (2) minus kUnchecked gives SomeTables, and checked (3) gives Whole.
    database.SELECTED = static_cast<std::uint8_t>(state - treecheck::kUnchecked);
    const int children = node->childCount();
    // Child j is table j because AddDatabaseNode adds them in order; the loop stops at the shorter
    // of the two counts.
    for (std::size_t j = 0; j < database.TABLES.size() && j < static_cast<std::size_t>(children); ++j) {
        const int child = treecheck::GetCheckState(node->child(static_cast<int>(j)));
        const bool unchecked = child == treecheck::kNone || child == treecheck::kUnchecked;
        database.TABLES[j].SELECTED = unchecked ? Selected::NotChosen : Selected::Whole;
    }
    return 1;
}

SBackupDatabases AllDatabasesChoice(const std::vector<SDatabaseInfo>& databases) {
    SBackupDatabases choice;
    // Unchosen databases are kept and counted too, since each one's SELECTED carries the choice.
    choice.SUM_DATABASES = static_cast<std::int32_t>(databases.size());
    choice.ARRAY_DATABASES_INFO = databases;
    return choice;
}

SBackupDatabases OneDatabaseChoice(const std::string& database, const std::vector<STableInfo>& tables,
                                   std::size_t chosen) {
    SDatabaseInfo info;
    info.DATABASE = database;
    // Only the count decides: 5 of 5 gives Whole, 3 of 5 gives SomeTables and 0 of 0 gives Whole.
    // The tables' own SELECTED is not read.
    info.SELECTED = chosen == tables.size() ? Selected::Whole : Selected::SomeTables;
    info.TABLES = tables;
    SBackupDatabases choice;
    choice.SUM_DATABASES = 1;
    choice.ARRAY_DATABASES_INFO = {info};
    return choice;
}

bool TablesMatchSourceDatabase(const CTaskItem& task) {
    const SBackupDatabases stored = task.GetBackupDatabases();
    return stored.ARRAY_DATABASES_INFO.empty() ||
           stored.ARRAY_DATABASES_INFO.front().DATABASE == task.GetSourceMySQLServer().DATABASE;
}
