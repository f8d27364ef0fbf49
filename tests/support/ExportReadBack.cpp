/*
 * Reads an export file back into names and rows, switching on its file type. Type 2 goes to the
 * XML reader and type 3 to the HTML reader. Every other type is parsed as delimited text, built
 * from the export's own separator, enclosure, line end and escape options.
 */
#include "support/ExportReadBack.h"

#include "support/DelimitedReader.h"
#include "support/MarkupReaders.h"

namespace exportreadback {

namespace {

bool ReadDelimitedExport(const std::string& text, const SExportOptions& options, ExportContents& contents,
                         std::string& error) {
    // Only the first byte of FIELDS_ESCAPED is used as the escape; an empty option means no
    // escape.
    testsupport::DelimitedFormat format{options.FIELDS_TERMINATED, options.FIELDS_ENCLOSED,
                                        options.LINES_TERMINATED, options.FIELDS_ESCAPED.substr(0, 1)};
    std::size_t bodyStart = 0;
    // The names line is read on its own with ReadFirstRecord. The rows are then parsed from where
    // it ended; for example, "a,b\n" ends at byte 4.
    if (options.ADD_COLUMN_NAMES == 1) {
        // The line of names is escaped as the rows are, but in TEXT files never enclosed.
        testsupport::DelimitedFormat namesFormat = format;
        if (options.EXPORT_FILE_TYPE != ExportFileType::Csv)
            namesFormat.enclosure.clear();
        testsupport::Record names;
        if (!testsupport::ReadFirstRecord(text, namesFormat, names, bodyStart, error))
            return false;
        for (const testsupport::Field& name : names) {
            // Names must not read as NULL, for example a bare escape followed by N.
            if (!name) {
                error = "a column name reads as NULL";
                return false;
            }
            contents.names.push_back(*name);
        }
    }
    // The rows are parsed from a copy of the rest of the text; in rows, NULL fields stay nullopt.
    return testsupport::ReadDelimited(text.substr(bodyStart), format, contents.rows, error);
}

} // namespace

bool ReadExportFile(const std::string& text, const SExportOptions& options, ExportContents& contents,
                    std::string& error) {
    // Reset first, so a failed read may leave only part of the contents.
    contents = ExportContents();
    switch (options.EXPORT_FILE_TYPE) {
    case 2: {
        testsupport::XmlExport xml;
        if (!testsupport::ReadXmlExport(text, xml, error))
            return false;
        contents.names = xml.fieldNames;
        contents.rows = xml.rows;
        return true;
    }
    case 3: {
        testsupport::HtmlExport html;
        if (!testsupport::ReadHtmlExport(text, html, error))
            return false;
        contents.names = html.names;
        contents.rows = html.rows;
        return true;
    }
    default:
        return ReadDelimitedExport(text, options, contents, error);
    }
}

} // namespace exportreadback
