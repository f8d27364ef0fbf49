/*
 * Builds export file paths from the folder, the cleaned database and table names and the file
 * type, and numbers the paths that would collide within one run. MakeExportFileNames calls
 * MakeExportFileName in two passes over the list: first it reserves every plain name in a
 * CRunFileNames, then it takes each name, passing a callback that rebuilds that entry's name with
 * a given number.
 */
#include "engine/export/MakeExportFileName.h"

#include "engine/CRunFileNames.h"
#include "engine/CleanFileName.h"
#include "model/TaskCodes.h"
#include "platform/FitFileName.h"

namespace {

const char* ExportFileExtension(std::uint8_t fileType) {
    switch (fileType) {
    case ExportFileType::Csv:
        return ".csv";
    case ExportFileType::Xml:
        return ".xml";
    case ExportFileType::Html:
        return ".html";
    default:
        return ".txt";
    }
}

} // namespace

std::string MakeExportFileName(const SExportOptions& options, const SExportTables& tables, std::size_t index,
                               unsigned number) {
    const std::string& folder = options.EXPORT_DIRECTORY;
    // Checked before path.back(), which would be undefined on an empty string.
    if (folder.empty() || index >= tables.ARRAY_EXPORT_TABLES.size())
        return {};
    const STableInfo& table = tables.ARRAY_EXPORT_TABLES[index];
    std::string path = folder;
    if (path.back() != '/')
        path += '/';
    const std::string stem = CleanFileName(table.DATABASE) + "_" + CleanFileName(table.TABLE_NAME);
    // Example: number 2 with type Xml gives "_2.xml", and number 0 gives ".xml" alone; keeping the
    // ending apart from the stem lets FitFileName shorten only the stem.
    const std::string ending = (number == 0 ? std::string() : "_" + std::to_string(number)) +
                               ExportFileExtension(options.EXPORT_FILE_TYPE);
    return path + platform::FitFileName(stem, ending);
}

std::vector<std::string> MakeExportFileNames(const SExportOptions& options, const SExportTables& tables) {
    const std::size_t count = tables.ARRAY_EXPORT_TABLES.size();
    CRunFileNames names;
    for (std::size_t i = 0; i < count; ++i)
        names.Reserve(MakeExportFileName(options, tables, i));
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < count; ++i)
        paths.push_back(names.Take(MakeExportFileName(options, tables, i), [&](unsigned number) {
            return MakeExportFileName(options, tables, i, number);
        }));
    return paths;
}

std::string ExportFolderPath(const SExportOptions& options) {
    std::string folder = options.EXPORT_DIRECTORY;
    // Only one slash is removed, so "/data//" becomes "/data/" and "/" becomes empty.
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}
