/*
 * Builds each piece of an export file with the text function of its file type and appends that
 * piece to the file in one call. Every writer first refuses an empty path, so an entry without a
 * file name writes nothing. The row writer reuses one thread-local scratch string, cleared at each
 * call, so rows of ordinary size need no new allocation.
 */
#include "engine/export/ExportWriters.h"

#include "model/TaskCodes.h"

namespace {

bool AppendPiece(CExportFile& file, const std::string& piece) {
    // An empty piece counts as written without touching the file: a type outside 1 to 4, or a
    // delimited header that produced no text, still returns true.
    return piece.empty() || file.Append(piece);
}

// Scratch text kept between rows; a very long row does not keep its memory afterwards.
void ReleaseIfLarge(std::string& scratch) {
    // 1 << 20 is 1 MiB: a scratch string that grew to, say, 5 MB for one long row is replaced by
    // an empty one, while smaller capacities are kept for the next row.
    constexpr std::size_t kKeptCapacity = 1 << 20;
    if (scratch.capacity() > kKeptCapacity)
        scratch = std::string();
}

} // namespace

bool CreateExportFile(CExportFile& file, int folder, const std::string& path,
                      CExportFile::Placement placement) {
    if (path.empty())
        return false;
    // A placement that converts to false takes the two-argument Open; otherwise it is moved into
    // Open.
    return placement ? file.Open(folder, path, std::move(placement)) : file.Open(folder, path);
}

bool WriteExportHeader(CExportFile& file, const std::string& path, const std::vector<SExportColumn>& columns,
                       const SExportOptions& options) {
    if (path.empty())
        return false;
    std::string piece;
    switch (options.EXPORT_FILE_TYPE) {
    case ExportFileType::Csv:
    case ExportFileType::Text:
        // CSV and TEXT share one header builder; the last argument encloses the names only for
        // CSV.
        AppendDelimitedHeader(piece, columns, options, options.EXPORT_FILE_TYPE == ExportFileType::Csv);
        break;
    case ExportFileType::Xml:
        AppendXmlHeader(piece, columns);
        break;
    case ExportFileType::Html:
        AppendHtmlHeader(piece, columns);
        break;
    default:
        break;
    }
    return AppendPiece(file, piece);
}

bool WriteExportRow(CExportFile& file, const std::string& path, ExportRow row, const unsigned long* lengths,
                    const std::vector<SExportColumn>& columns, const SExportOptions& options) {
    if (path.empty())
        return false;
    thread_local std::string piece;
    // The thread-local string still holds the previous row's text, so it is cleared first.
    piece.clear();
    switch (options.EXPORT_FILE_TYPE) {
    case ExportFileType::Csv:
    case ExportFileType::Text:
        AppendDelimitedRow(piece, row, lengths, columns.size(), options);
        break;
    case ExportFileType::Xml:
        AppendXmlRow(piece, row, lengths, columns);
        break;
    case ExportFileType::Html:
        AppendHtmlRow(piece, row, lengths, columns);
        break;
    default:
        break;
    }
    bool written = AppendPiece(file, piece);
    // Released only after the append, so the file receives the whole piece before the memory goes.
    ReleaseIfLarge(piece);
    return written;
}

bool WriteExportFooter(CExportFile& file, const std::string& path, std::uint8_t fileType) {
    if (path.empty())
        return false;
    std::string piece;
    // The footer depends on the file type alone; CSV and TEXT leave the piece empty, and
    // AppendPiece returns true for it.
    if (fileType == ExportFileType::Xml)
        AppendXmlFooter(piece);
    else if (fileType == ExportFileType::Html)
        AppendHtmlFooter(piece);
    return AppendPiece(file, piece);
}
