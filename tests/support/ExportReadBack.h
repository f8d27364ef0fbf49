#pragma once
// Reads an export file of any of the four types back into its column names and rows, through the
// strict readers of tests/support: CSV and TEXT by the rules of LOAD DATA INFILE with the file's
// own separators, enclosure and escape character, XML with an XML parser, HTML by its layout (values
// held in hexadecimal come back as their bytes).

#include "model/SExportOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace exportreadback {

using Value = std::optional<std::string>; // nullopt for NULL

struct ExportContents {
    std::vector<std::string> names;       // empty for CSV and TEXT without ADD_COLUMN_NAMES
    std::vector<std::vector<Value>> rows; // the values of each row
};

// options are the resolved ones the file was written with. False with a message when the file
// does not follow its format (for XML: is not well-formed).
bool ReadExportFile(const std::string& text, const SExportOptions& options, ExportContents& contents,
                    std::string& error);

} // namespace exportreadback
