/*
 * Holds the per-type defaults of the export file pages in a table indexed by combo position, turns
 * stored type codes into that position and into their view text, proposes a folder from the task
 * name, and checks the four separator boxes as typed. ExportTypeIndex returns the index that
 * ExportTypeDefaultsOf expects, so a stored value outside Csv to Text falls back to the CSV row.
 * The texts come back as untranslated English sources marked for the ExportFileRules context.
 */
#include "wizard/export/ExportFileRules.h"

#include "wizard/backup/BackupFileRules.h"

#include "engine/CleanFileName.h"
#include "engine/export/ResolveEscapeSequences.h"
#include "model/TaskCodes.h"
#include "platform/FitFileName.h"

#include <array>

#include <QtGlobal> // QT_TRANSLATE_NOOP: the texts are marked for translation, not translated here

#include <sys/stat.h>

namespace {

// Rows follow the combo order Csv, Xml, Html, Text. The separator strings hold backslash sequences
// as a user would type them, not the characters they stand for; ResolveEscapeSequences turns them
// into those characters later.
constexpr std::array<ExportTypeDefaults, kExportFileTypes> kDefaults = {{
    {"Tablename.csv", ",", "\"", "\\\\", "\\r\\n", true},
    {"Tablename.xml", "", "", "", "", false},
    {"Tablename.html", "", "", "", "", false},
    {"Tablename.txt", "\\t", "", "\\\\", "\\r\\n", true},
}};

// Reads one DateTime part through a member pointer. An invalid `now` gives -1 for every part, so
// the whole stamp then reads _-1-1-1-1-1-1.
std::string Number(const platform::DateTime& now, int (platform::DateTime::*part)() const) {
    return std::to_string(now.IsValid() ? (now.*part)() : -1);
}

} // namespace

const ExportTypeDefaults& ExportTypeDefaultsOf(int index) {
    // at() throws std::out_of_range for an index outside 0 to 3 rather than reading past the
    // table.
    return kDefaults.at(static_cast<std::size_t>(index));
}

// Any value outside Csv to Text, including 0 or a negative one, maps to 0, the CSV row.
int ExportTypeIndex(int storedType) {
    return storedType >= ExportFileType::Csv && storedType <= ExportFileType::Text
               ? storedType - ExportFileType::Csv
               : 0;
}

std::string ProposeExportFolder(const std::string& taskName, const std::string& backupFolder,
                                const platform::DateTime& now) {
    std::string base = CleanFileName(taskName);
    // CleanFileName can leave nothing, for example for an empty task name; Default is used then.
    if (base.empty())
        base = "Default";
    std::string stamp;
    // The stamp is added only when cleaning changed the name. An empty task name becomes Default,
    // which differs from it, so it gets a stamp. A name that needed no change is used bare.
    if (base != taskName) {
        using platform::DateTime;
        stamp = "_";
        for (int (DateTime::*part)() const : {&DateTime::Year, &DateTime::Month, &DateTime::Day,
                                              &DateTime::Hour, &DateTime::Minute, &DateTime::Second})
            stamp += Number(now, part);
    }
    // backupFolder is put in front unchanged, with no separator added between it and the name. The
    // result always ends in a slash.
    return backupFolder + platform::FitFileName(base, stamp) + "/";
}

std::string ExportFileTypeText(int storedType) {
    switch (storedType) {
    case ExportFileType::Csv:
        return QT_TRANSLATE_NOOP("ExportFileRules", "CSV File  (Table Export)");
    case ExportFileType::Xml:
        return QT_TRANSLATE_NOOP("ExportFileRules", "XML File  (Table Export)");
    case ExportFileType::Html:
        return QT_TRANSLATE_NOOP("ExportFileRules", "HTML File  (Table Export)");
    case ExportFileType::Text:
        return QT_TRANSLATE_NOOP("ExportFileRules", "TEXT File  (Table Export)");
    default:
        return QT_TRANSLATE_NOOP("ExportFileRules", "None");
    }
}

// The boxes are checked in their box order and only the first refusal is returned, with the index
// of the box it concerns. The enclosure and the escape are measured in bytes after resolving
// escapes. A typed backslash sequence can therefore pass as one byte, while a multibyte UTF-8
// character fails.
SeparatorRefusal RefuseExportSeparators(const std::string& fieldsTerminated, const std::string& enclosed,
                                        const std::string& escaped, const std::string& linesTerminated) {
    if (fieldsTerminated.empty())
        return {QT_TRANSLATE_NOOP("ExportFileRules",
                                  "Please enter what the fields are terminated by: without it the fields "
                                  "run together."),
                0};
    if (ResolveEscapeSequences(enclosed).size() > 1)
        return {QT_TRANSLATE_NOOP("ExportFileRules",
                                  "Fields Enclosed By takes one single-byte character, such as \" or ' (or "
                                  "nothing): a character such as € takes several bytes."),
                1};
    if (ResolveEscapeSequences(escaped).size() > 1)
        return {QT_TRANSLATE_NOOP("ExportFileRules",
                                  "Fields Escaped By takes one single-byte character (or \\\\ for a "
                                  "backslash, or nothing): a character such as € takes several bytes."),
                2};
    if (linesTerminated.empty())
        return {QT_TRANSLATE_NOOP("ExportFileRules",
                                  "Please enter what the lines are terminated by: without it the rows run "
                                  "together."),
                3};
    // A null message means all four boxes pass.
    return {};
}
