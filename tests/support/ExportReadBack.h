#pragma once
// Reads an export file of any of the four types back into its column names and rows, with the
// backslash escapes of the values undone (values an XML file holds in hexadecimal come back as
// their bytes), through the readers of tests/support.

#include "model/SExportOptions.h"

#include <string>
#include <vector>

namespace exportreadback {

struct ExportContents {
    std::vector<std::string> names; // empty for CSV and TEXT without ADD_COLUMN_NAMES
    std::vector<std::vector<std::string>> rows;
};

// options are the resolved ones the file was written with. False with a message when the file
// does not follow its format (for XML: is not well-formed).
bool ReadExportFile(const std::string& text, const SExportOptions& options, ExportContents& contents,
                    std::string& error);

} // namespace exportreadback
