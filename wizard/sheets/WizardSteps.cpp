/*
 * Gives each task type the ordered pages its new-task wizard walks after the welcome page, and
 * builds a page's sheet title from its place in that order. Types of one shape share a list:
 * backup and restore between servers use one, and between databases another. WizardStepTitle
 * searches the type's list for the step, so a step the list lacks, or any type that gets the empty
 * list, falls back to the plain title.
 */
#include "wizard/sheets/WizardSteps.h"

#include "model/TaskCodes.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using enum WizardStep;

// Only this list has the BackupFile and Compression steps.
const std::vector<WizardStep> kBackupToFiles = {TaskName,    SourceServer, ChooseDatabases, BackupFile,
                                                Compression, Buffer,       Schedule,        Summary};
const std::vector<WizardStep> kServerToServer = {TaskName, SourceServer, ChooseDatabases, DestServer,
                                                 Buffer,   Schedule,     Summary};
const std::vector<WizardStep> kDatabaseToDatabase = {TaskName, SourceDatabase, ChooseTables, DestDatabase,
                                                     Buffer,   Schedule,       Summary};
const std::vector<WizardStep> kExport = {TaskName, SourceServer, SelectTables, ExportFile, Schedule, Summary};
const std::vector<WizardStep> kScript = {TaskName, SourceServer, SqlScript, Schedule, Summary};
const std::vector<WizardStep> kRestoreFiles = {TaskName, RestoreFiles, DestServer, Buffer, Schedule, Summary};
// Returned for any value that is not a task type. Like the other lists it lives for the whole run,
// so the returned reference stays valid.
const std::vector<WizardStep> kNone;

} // namespace

const std::vector<WizardStep>& WizardSteps(int type) {
    switch (type) {
    case TaskType::BackupToSqlFiles:
        return kBackupToFiles;
    case TaskType::BackupToServer:
    // Restore from server walks the same pages as backup to server, so its titles also count N as
    // 7.
    case TaskType::RestoreFromServer:
        return kServerToServer;
    case TaskType::BackupToDatabase:
    case TaskType::RestoreFromDatabase:
        return kDatabaseToDatabase;
    case TaskType::ExportTables:
        return kExport;
    case TaskType::ExecuteScript:
        return kScript;
    case TaskType::RestoreFromFiles:
        return kRestoreFiles;
    default:
        return kNone;
    }
}

QString WizardStepTitle(int type, const std::string& typeText, WizardStep step) {
    const std::vector<WizardStep>& steps = WizardSteps(type);
    const auto found = std::find(steps.begin(), steps.end(), step);
    if (found == steps.end())
        return QCoreApplication::translate("WizardSteps", "Task Wizard");
    // Position is one-based. In kScript, SqlScript sits at offset 2, so k is 3 and the title reads
    // "Step 3 of 5".
    const auto k = found - steps.begin() + 1;
    return QCoreApplication::translate("WizardSteps", "Task Wizard - %1 - Step %2 of %3")
        .arg(QString::fromStdString(typeText), QString::number(k), QString::number(steps.size()));
}
