// CSV and TEXT files: one line per row, values separated and enclosed as the task says.

#include "engine/export/ExportCellText.h"
#include "engine/export/ExportColumnType.h"
#include "engine/export/ExportText.h"

namespace {

// Takes the separator after the last field off the line (the whole separator, however long).
void RemoveLastSeparator(std::string& line, std::size_t lineStart, const std::string& separator) {
    const std::size_t length = line.size() - lineStart;
    if (!separator.empty() && length >= separator.size() &&
        line.compare(line.size() - separator.size(), separator.size(), separator) == 0)
        line.resize(line.size() - separator.size());
}

bool StartsAt(const std::string& text, std::size_t pos, const std::string& token) {
    return !token.empty() && text.compare(pos, token.size(), token) == 0;
}

// A text-like cell is already escaped with backslashes, but the client library knows nothing of
// the file's delimiters: an enclosure inside an enclosed value, or a separator or line end inside a
// value that is not enclosed, would end the field early and the file could not be read back. Such
// an occurrence gets a backslash before it too; cells without one are appended unchanged.
// enclosure is the one around the cell in this line.
void AppendTextCell(std::string& out, const std::string& cell, const SExportOptions& options,
                    const std::string& enclosure) {
    auto isDelimiter = [&](std::size_t pos) {
        return enclosure.empty() ? StartsAt(cell, pos, options.FIELDS_TERMINATED) ||
                                       StartsAt(cell, pos, options.LINES_TERMINATED)
                                 : StartsAt(cell, pos, enclosure);
    };
    auto contains = [&](const std::string& token) {
        return !token.empty() && cell.find(token) != std::string::npos;
    };
    if (enclosure.empty() ? !contains(options.FIELDS_TERMINATED) && !contains(options.LINES_TERMINATED)
                          : !contains(enclosure)) {
        out += cell;
        return;
    }
    for (std::size_t i = 0; i < cell.size();) {
        if (cell[i] == '\\' && i + 1 < cell.size()) {
            out.append(cell, i, 2);
            i += 2;
            continue;
        }
        if (isDelimiter(i))
            out += '\\';
        out += cell[i++];
    }
}

} // namespace

void AppendDelimitedHeader(std::string& out, std::string& cell, const std::vector<SExportColumn>& columns,
                           const SExportOptions& options, bool encloseNames, MYSQL* mysql) {
    if (options.ADD_COLUMN_NAMES != 1)
        return;
    const std::string enclosure = encloseNames ? options.FIELDS_ENCLOSED : std::string();
    const std::size_t lineStart = out.size();
    for (const SExportColumn& column : columns) {
        out += enclosure;
        EscapeText(cell, column.strName.data(), column.strName.size(), mysql);
        AppendTextCell(out, cell, options, enclosure);
        out += enclosure;
        out += options.FIELDS_TERMINATED;
    }
    RemoveLastSeparator(out, lineStart, options.FIELDS_TERMINATED);
    out += options.LINES_TERMINATED;
}

void AppendDelimitedRow(std::string& out, std::string& cell, ExportRow row, const unsigned long* lengths,
                        const std::vector<SExportColumn>& columns, const SExportOptions& options,
                        MYSQL* mysql) {
    const std::size_t lineStart = out.size();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const bool textLike = IsTextLikeFieldType(columns[i].nFieldType);
        MakeCellText(cell, row[i], lengths[i], textLike, mysql);
        out += options.FIELDS_ENCLOSED;
        if (textLike)
            AppendTextCell(out, cell, options, options.FIELDS_ENCLOSED);
        else
            out += cell;
        out += options.FIELDS_ENCLOSED;
        out += options.FIELDS_TERMINATED;
    }
    RemoveLastSeparator(out, lineStart, options.FIELDS_TERMINATED);
    out += options.LINES_TERMINATED;
}
