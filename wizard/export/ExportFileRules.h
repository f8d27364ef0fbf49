#pragma once
// The rules of the export file pages: the four file types with their sample names and separator
// defaults, the folder proposed from the task name, the view text of a type, and the folder
// browsing starts from.

#include "model/TaskCodes.h"
#include "platform/DateTime.h"

#include <string>

// The combo items of EXPORT_FILE_TYPE, ExportFileType::Csv to ExportFileType::Text; index = type - Csv.
inline constexpr int kExportFileTypes = ExportFileType::Text - ExportFileType::Csv + 1;

struct ExportTypeDefaults {
    const char* sample;     // "Tablename.csv"
    const char* terminated; // as typed: an escape stays two characters
    const char* enclosed;
    const char* escaped;
    const char* lines;
    bool separators; // CSV and TEXT: the separator boxes are in use
};

// The defaults of the type at `index` (0 to 3).
const ExportTypeDefaults& ExportTypeDefaultsOf(int index);

// The combo item index of a stored type; 0 (CSV) for a value that is no type.
int ExportTypeIndex(int storedType);

// The folder proposed when a task has none: backupFolder + the task name made fit for a file name
// ("Default" when nothing is left) + "/". When the name had to be changed, "_" and the year,
// month, day, hour, minute and second of `now` without padding (-1 each when `now` is invalid)
// follow the name. A long name is cut so the folder's name fits (platform/FitFileName.h).
std::string ProposeExportFolder(const std::string& taskName, const std::string& backupFolder,
                                const platform::DateTime& now);

// "CSV File  (Table Export)" and so on for the four types, "None" otherwise: the English source of
// the translation context "ExportFileRules".
std::string ExportFileTypeText(int storedType);

// Why the separators of a CSV or TEXT export are refused, as typed (escape sequences unresolved):
// an empty field or line separator runs the fields or the rows together, and an enclosure or an
// escape that stands for more than one character would be cut to its first (the server's LOAD DATA
// refuses such a one). `separator` is the index of the box (0 fields terminated, 1 enclosed,
// 2 escaped, 3 lines terminated); a null message takes them.
struct SeparatorRefusal {
    const char* message = nullptr; // English source of the translation context "ExportFileRules"
    int separator = 0;
};
SeparatorRefusal RefuseExportSeparators(const std::string& fieldsTerminated, const std::string& enclosed,
                                        const std::string& escaped, const std::string& linesTerminated);

// The folder picker and folder making: FolderToBrowse, WithFinalSlash and CreateFolderIfMissing
// of wizard/backup/BackupFileRules.h.
