#pragma once
// What the database and table pickers show and store: the text of a table or view, the nodes of
// the database tree, the choice read back from them and the task's stored choice.

#include "model/CTaskItem.h"
#include "model/SBackupDatabases.h"
#include "model/SDatabaseInfo.h"
#include "model/STableInfo.h"

#include <QString>

#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// TABLE_NAME + " (Table)" for a table, " (View)" for a view, nothing more for an unknown kind
// (translated in the context "PickerItems").
QString TableItemText(const STableInfo& table);

// Adds the database as the last root node with one child per table, in order. With `checks` the
// nodes show treecheck::kUnchecked + SELECTED as their check state, set child by child so that the
// database ends in the common state of its tables (its own only when it has none); without, no
// node has a mark.
QTreeWidgetItem* AddDatabaseNode(QTreeWidget& tree, const SDatabaseInfo& database, bool checks);

// Writes the check states of a database node and its children back into `database`: unchecked
// (or no mark) gives NotChosen to the database and all its tables and returns 0; otherwise the
// database gets SomeTables (partly) or Whole (checked), table j Whole when child j is checked or
// partly checked, else NotChosen, and 1 is returned. Children beyond the database's tables are ignored.
int ReadDatabaseNodeState(const QTreeWidgetItem* node, SDatabaseInfo& database);

// The stored choice of the database pickers: every database, chosen or not, counted.
SBackupDatabases AllDatabasesChoice(const std::vector<SDatabaseInfo>& databases);

// Whether the task's stored tables (those of its first database) were chosen from its source
// database; a task without stored databases has nothing chosen elsewhere.
bool TablesMatchSourceDatabase(const CTaskItem& task);

// The stored choice of the table pickers: the one source database with every table, SELECTED Whole
// when all `chosen` of the tables are chosen (also none of none), else SomeTables.
SBackupDatabases OneDatabaseChoice(const std::string& database, const std::vector<STableInfo>& tables,
                                   std::size_t chosen);
