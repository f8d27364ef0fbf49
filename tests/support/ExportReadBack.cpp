#include "support/ExportReadBack.h"

#include "support/DelimitedReader.h"
#include "support/MarkupReaders.h"

namespace exportreadback {

namespace {

void UnescapeAll(std::vector<std::vector<std::string>>& rows) {
    for (auto& row : rows)
        for (auto& value : row)
            value = testsupport::UnescapeBackslashes(value);
}

} // namespace

bool ReadExportFile(const std::string& text, const SExportOptions& options, ExportContents& contents,
                    std::string& error) {
    contents = ExportContents();
    switch (options.EXPORT_FILE_TYPE) {
    case 2: {
        testsupport::XmlExport xml;
        if (!testsupport::ReadXmlExport(text, xml, error))
            return false;
        contents.names = xml.fieldNames;
        contents.rows = xml.rows;
        // Values written in hexadecimal are already their bytes.
        for (std::size_t row = 0; row < contents.rows.size(); ++row)
            for (std::size_t i = 0; i < contents.rows[row].size(); ++i)
                if (!xml.hexValues[row][i])
                    contents.rows[row][i] = testsupport::UnescapeBackslashes(contents.rows[row][i]);
        return true;
    }
    case 3:
        if (!testsupport::ReadHtmlExport(text, contents.names, contents.rows, error))
            return false;
        UnescapeAll(contents.rows);
        return true;
    default: {
        const bool enclosedNames = options.EXPORT_FILE_TYPE == 1;
        std::vector<testsupport::Record> records;
        // The line of names is escaped as the rows are, but in TEXT files never enclosed: it is read
        // apart.
        std::string body = text;
        if (options.ADD_COLUMN_NAMES == 1) {
            const std::size_t end = text.find(options.LINES_TERMINATED);
            if (end == std::string::npos) {
                error = "no line of column names";
                return false;
            }
            testsupport::DelimitedFormat names{options.FIELDS_TERMINATED,
                                               enclosedNames ? options.FIELDS_ENCLOSED : "",
                                               options.LINES_TERMINATED};
            if (!testsupport::ReadDelimited(text.substr(0, end + options.LINES_TERMINATED.size()), names,
                                            records, error))
                return false;
            contents.names = records.front();
            body = text.substr(end + options.LINES_TERMINATED.size());
        }
        testsupport::DelimitedFormat format{options.FIELDS_TERMINATED, options.FIELDS_ENCLOSED,
                                            options.LINES_TERMINATED};
        if (!testsupport::ReadDelimited(body, format, contents.rows, error))
            return false;
        return true;
    }
    }
}

} // namespace exportreadback
