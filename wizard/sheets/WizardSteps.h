#pragma once
// The steps of the new-task wizard by task type: which pages follow the welcome page, in order,
// and the sheet title each of them sets ("Task Wizard - <type text> - Step k of N").

#include <QString>

#include <string>
#include <vector>

enum class WizardStep {
    TaskName,
    SourceServer,
    DestServer,
    ChooseDatabases,
    SelectTables,
    ExportFile,
    BackupFile,
    Compression,
    Buffer,
    Schedule,
    SqlScript,
    SourceDatabase,
    ChooseTables,
    DestDatabase,
    RestoreFiles,
    Summary,
};

// The pages after the welcome page for the type, task name first and summary last; empty for a
// value that is not a task type.
const std::vector<WizardStep>& WizardSteps(int type);
// "Task Wizard - " + typeText + " - Step k of N" for a step of the type's sequence (k counts the
// task name page as 1, N is the sequence's length); "Task Wizard" when the type has no such step.
// Translated in the context "WizardSteps".
QString WizardStepTitle(int type, const std::string& typeText, WizardStep step);
