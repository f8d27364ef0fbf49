#include "wizard/pickers/PickerItems.h"

#include "wizard/pickers/TreeCheckStates.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyle>
#include <QTreeWidget>

QString TableItemText(const STableInfo& table) {
    const QString name = QString::fromStdString(table.TABLE_NAME);
    switch (table.TABLE_TYPE) {
    case 1:
        return QCoreApplication::translate("PickerItems", "%1 (Table)").arg(name);
    case 2:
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
        treecheck::SetCheckState(node, database.SELECTED + 1);
    }
    for (const STableInfo& table : database.TABLES) {
        auto* child = new QTreeWidgetItem(node, QStringList{TableItemText(table)});
        child->setIcon(0, style->standardIcon(QStyle::SP_FileIcon));
        if (checks) {
            treecheck::ShowCheckState(child, treecheck::kUnchecked);
            treecheck::SetCheckState(child, table.SELECTED + 1);
        }
    }
    return node;
}

int ReadDatabaseNodeState(const QTreeWidgetItem* node, SDatabaseInfo& database) {
    const int state = treecheck::GetCheckState(node);
    if (state == treecheck::kNone || state == treecheck::kUnchecked) {
        database.SELECTED = 0;
        for (STableInfo& table : database.TABLES)
            table.SELECTED = 0;
        return 0;
    }
    database.SELECTED = static_cast<std::uint8_t>(state - 1);
    const int children = node->childCount();
    for (std::size_t j = 0; j < database.TABLES.size() && j < static_cast<std::size_t>(children); ++j) {
        const int child = treecheck::GetCheckState(node->child(static_cast<int>(j)));
        database.TABLES[j].SELECTED = child == treecheck::kNone || child == treecheck::kUnchecked ? 0 : 2;
    }
    return 1;
}

SBackupDatabases AllDatabasesChoice(const std::vector<SDatabaseInfo>& databases) {
    SBackupDatabases choice;
    choice.SUM_DATABASES = static_cast<std::int32_t>(databases.size());
    choice.ARRAY_DATABASES_INFO = databases;
    return choice;
}

SBackupDatabases OneDatabaseChoice(const std::string& database, const std::vector<STableInfo>& tables,
                                   std::size_t chosen) {
    SDatabaseInfo info;
    info.DATABASE = database;
    info.SELECTED = chosen == tables.size() ? 2 : 1;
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
