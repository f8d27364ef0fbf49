#pragma once
// The export settings of an export task. The field texts are kept as typed.

#include "model/TaskCodes.h"

#include <cstdint>
#include <string>

struct SExportOptions {
    std::uint8_t EXPORT_FILE_TYPE = ExportFileType::Csv; // ExportFileType
    std::string EXPORT_DIRECTORY;
    std::string FIELDS_TERMINATED;
    std::string FIELDS_ENCLOSED;
    std::string FIELDS_ESCAPED;
    std::string LINES_TERMINATED;
    std::uint8_t ADD_COLUMN_NAMES = 0;
};
