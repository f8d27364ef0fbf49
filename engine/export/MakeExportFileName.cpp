#include "engine/export/MakeExportFileName.h"

#include "engine/CleanFileName.h"
#include "model/TaskCodes.h"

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

std::string MakeExportFileName(const SExportOptions& options, const SExportTables& tables,
                               std::size_t index) {
    const std::string& folder = options.EXPORT_DIRECTORY;
    if (folder.empty() || index >= tables.ARRAY_EXPORT_TABLES.size())
        return {};
    const STableInfo& table = tables.ARRAY_EXPORT_TABLES[index];
    std::string path = folder;
    if (path.back() != '/')
        path += '/';
    path += CleanFileName(table.DATABASE);
    path += '_';
    path += CleanFileName(table.TABLE_NAME);
    path += ExportFileExtension(options.EXPORT_FILE_TYPE);
    return path;
}

std::string ExportFolderPath(const SExportOptions& options) {
    std::string folder = options.EXPORT_DIRECTORY;
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}
