/*
 * Holds the checks a server page makes when it is left, and the stores that follow them. Each
 * refusal shows its message and focuses the field at fault before returning false or none. Reading
 * the server record always comes first, so a refused server field stops a check before the
 * database or same-server tests. Server clashes are judged by SameServer, and a destination
 * database is compared as a run would name it, through CopiesOntoItsSource, which
 * StoreDestDatabase and the whole-task form share.
 */
#include "wizard/server/ServerPageRules.h"

#include "model/SameServer.h"
#include "model/TaskCodes.h"
#include "platform/Clock.h"
#include "platform/ui/MessageBox.h"
#include "wizard/server/DestDatabaseGroup.h"
#include "wizard/server/NewDatabaseName.h"
#include "wizard/server/ServerFieldsBlock.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

using platform::ui::MessageBox;
using platform::ui::MessageIcon;

// DATABASE is the box's current text, typed or chosen; the SSL settings come in through
// ReadServerRecord.
std::optional<SMySQLServer> ReadSourceDatabaseRecord(ServerFieldsBlock& block, QComboBox& databaseBox) {
    std::optional<SMySQLServer> record = block.ReadServerRecord();
    if (!record)
        return std::nullopt;
    record->DATABASE = databaseBox.currentText().toStdString();
    if (record->DATABASE.empty()) {
        MessageBox(&block, QCoreApplication::translate("ServerPageRules", "The database name is empty!"),
                   MessageIcon::Exclamation);
        databaseBox.setFocus();
        return std::nullopt;
    }
    return record;
}

namespace {

// Returns false in every case so a store can return its result straight from it.
bool RefuseSameServer(ServerFieldsBlock& block) {
    MessageBox(&block,
               QCoreApplication::translate(
                   "ServerPageRules",
                   "Please ensure that the destination server is different from the source server."),
               MessageIcon::Exclamation);
    block.HostEdit()->setFocus();
    return false;
}

} // namespace

bool StoreSourceServer(CTaskItem& task, std::uint8_t taskType, const SMySQLServer& record,
                       ServerFieldsBlock& block) {
    // Only these two types hold a separate destination server to compare with; any other type
    // stores the source as given.
    const bool ownDestination =
        taskType == TaskType::BackupToServer || taskType == TaskType::RestoreFromServer;
    if (ownDestination && SameServer(record, task.GetDestMySQLServer()))
        return RefuseSameServer(block);
    task.SetSourceMySQLServer(record);
    return true;
}

bool StoreDestServer(CTaskItem& task, std::uint8_t taskType, const SMySQLServer& record,
                     ServerFieldsBlock& block) {
    // Every type except RestoreFromFiles compares the record with the source server.
    if (taskType != TaskType::RestoreFromFiles && SameServer(record, task.GetSourceMySQLServer()))
        return RefuseSameServer(block);
    task.SetDestMySQLServer(record);
    return true;
}

// Checks in order: the server fields, the group's choice, a new name's length, then the self-copy
// test. Nothing is stored until all pass, and then the destination and both backup options are
// written together, so DEST_DATABASE always matches the stored record's DATABASE.
bool StoreDestDatabase(CTaskItem& task, ServerFieldsBlock& block, DestDatabaseGroup& group,
                       const QString& emptyExistingMessage) {
    std::optional<SMySQLServer> record = block.ReadServerRecord();
    if (!record)
        return false;
    const std::optional<DestDatabaseChoice> choice = group.Read(emptyExistingMessage);
    if (!choice)
        return false;
    // The length is checked only for a new database, counted with its macros replaced by
    // NewDatabaseNameCharacters.
    if (choice->newDatabase && NewDatabaseNameCharacters(choice->name, task) > kMostDatabaseNameCharacters) {
        MessageBox(&block,
                   QCoreApplication::translate(
                       "ServerPageRules", "The new database name is longer than %1 characters (its macros "
                                          "counted as a run replaces them).")
                       .arg(kMostDatabaseNameCharacters),
                   MessageIcon::Exclamation);
        group.FocusName();
        return false;
    }
    // Set before CopiesOntoItsSource, which reads the name from the record.
    record->DATABASE = choice->name;
    if (CopiesOntoItsSource(task, *record, choice->newDatabase)) {
        MessageBox(&block, SameDatabaseText(), MessageIcon::Exclamation);
        group.FocusName();
        return false;
    }
    task.SetDestMySQLServer(*record);
    // Read, change, write back, so the task's other backup options stay as they were.
    SBackupOptions options = task.GetBackupOptions();
    options.NEW_DEST_DATABASE = choice->newDatabase ? 1 : 0;
    options.DEST_DATABASE = choice->name;
    task.SetBackupOptions(options);
    return true;
}

// For example, a new name "%DATABASE%" becomes the source's "shop" and is refused when the server
// also matches. An existing database's name is compared as typed.
bool CopiesOntoItsSource(const CTaskItem& task, const SMySQLServer& destination, bool newDatabase) {
    const SMySQLServer source = task.GetSourceMySQLServer();
    // A new database's name is compared as a run would make it: "%DATABASE%" names the source.
    const std::string target = newDatabase
                                   ? NewDatabaseNameOfRun(destination.DATABASE, task, platform::Clock::Now())
                                   : destination.DATABASE;
    // Both must hold: the same database name on a different host or port is never refused.
    return SameServer(destination, source) && target == source.DATABASE;
}

// Only BackupToDatabase and RestoreFromDatabase are checked; every other type gives false whatever
// its destination holds.
bool CopiesOntoItsSource(const CTaskItem& task) {
    const std::uint8_t type = task.GetTaskType();
    return (type == TaskType::BackupToDatabase || type == TaskType::RestoreFromDatabase) &&
           CopiesOntoItsSource(task, task.GetDestMySQLServer(),
                               task.GetBackupOptions().NEW_DEST_DATABASE != 0);
}

QString SameDatabaseText() {
    return QCoreApplication::translate(
        "ServerPageRules",
        "Please ensure that the destination database is different from the source database.");
}

QString SourceDatabaseListHint() {
    return QCoreApplication::translate(
        "ServerPageRules",
        "If the list of the source databases is empty, or you \ndo not have enough privileges to SHOW "
        "DATABASES, \nplease enter the source database manually.");
}

QString DestDatabaseListHint() {
    return QCoreApplication::translate(
        "ServerPageRules",
        "If the list of the destination databases is empty, or you \ndo not have enough privileges to "
        "SHOW DATABASES, \nplease enter the source database manually.");
}
