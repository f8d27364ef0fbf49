// CSV and TEXT files: one line per row, values separated, enclosed and escaped as the task says
// (CDelimitedEscaper.h).

#include "engine/export/CDelimitedEscaper.h"
#include "engine/export/ExportText.h"

void AppendDelimitedHeader(std::string& out, const std::vector<SExportColumn>& columns,
                           const SExportOptions& options, bool encloseNames) {
    // Only the value 1 writes the header line; any other value leaves out unchanged.
    if (options.ADD_COLUMN_NAMES != 1)
        return;
    // encloseNames passes through to the escaper, so the caller decides whether names are enclosed
    // like values; AppendDelimitedRow always passes true.
    const CDelimitedEscaper escaper(options, encloseNames);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Terminators go only between fields, so n columns give n-1 of them.
        if (i > 0)
            out += options.FIELDS_TERMINATED;
        escaper.AppendValue(out, columns[i].strName);
    }
    out += options.LINES_TERMINATED;
}

void AppendDelimitedRow(std::string& out, ExportRow row, const unsigned long* lengths,
                        std::size_t columnCount, const SExportOptions& options) {
    const CDelimitedEscaper escaper(options, true);
    for (std::size_t i = 0; i < columnCount; ++i) {
        if (i > 0)
            out += options.FIELDS_TERMINATED;
        // A null pointer stands for SQL NULL and gets the escaper's null form; otherwise
        // lengths[i] bounds the value, so zero bytes inside it are kept.
        if (row[i] == nullptr)
            escaper.AppendNull(out);
        else
            escaper.AppendValue(out, std::string_view(row[i], lengths[i]));
    }
    out += options.LINES_TERMINATED;
}
