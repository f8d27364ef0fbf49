#pragma once
// What the server pages check and store when the user leaves them, shared by the wizard pages
// (Next) and the property sheet's edit pages (leaving the tab). Each refusal shows its message
// and focuses the field.

#include "model/CTaskItem.h"
#include "model/SMySQLServer.h"

#include <QString>

#include <optional>

class DestDatabaseGroup;
class QComboBox;
class ServerFieldsBlock;

// The server fields with the page's SSL settings and DATABASE taken from `databaseBox`; none when
// a field is refused or the box is empty ("The database name is empty!").
std::optional<SMySQLServer> ReadSourceDatabaseRecord(ServerFieldsBlock& block, QComboBox& databaseBox);

// Stores the record as the task's destination server, unless it names the task's source server
// (SameServer: the same port and host, by name or by address) for a task type other than 6: then it refuses
// and stores nothing.
bool StoreDestServer(CTaskItem& task, std::uint8_t taskType, const SMySQLServer& record,
                     ServerFieldsBlock& block);

// Stores the record as the task's source server, unless the task copies to a destination server of
// its own (types 2 and 7) and the record names that server (SameServer): then it refuses, as the
// destination page does, and stores nothing.
bool StoreSourceServer(CTaskItem& task, std::uint8_t taskType, const SMySQLServer& record,
                       ServerFieldsBlock& block);

// Reads the destination server and database and stores them with the two backup options that say
// whether the database is to be made and its name. A destination on the source's server
// (SameServer) with the source's database is refused (a new database's name with its macros
// replaced as a run replaces them), and so is a new database whose name would be longer than the
// server takes. `emptyExistingMessage` is the page's message for an empty
// existing-database box.
bool StoreDestDatabase(CTaskItem& task, ServerFieldsBlock& block, DestDatabaseGroup& group,
                       const QString& emptyExistingMessage);

// Whether the task would copy its source database onto itself: the destination (with its
// database) on the source's server (SameServer) names the source's database, a new database's name
// with its macros replaced as a run replaces them (the task's name as it stands for %TASKNAME%). The
// second form takes the destination the task holds, and is true only for the types that copy a
// database into a database: every command that changes such a task (Edit's OK, the rename) refuses
// it.
bool CopiesOntoItsSource(const CTaskItem& task, const SMySQLServer& destination, bool newDatabase);
bool CopiesOntoItsSource(const CTaskItem& task);
// The refusal of such a destination.
QString SameDatabaseText();

// The messages of an empty database list on the source and on the destination pages.
QString SourceDatabaseListHint();
QString DestDatabaseListHint();
