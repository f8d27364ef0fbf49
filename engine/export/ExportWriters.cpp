#include "engine/export/ExportWriters.h"

namespace {

enum ExportFileType : std::uint8_t { kCsv = 1, kXml = 2, kHtml = 3, kText = 4 };

bool AppendPiece(CExportFile& file, const std::string& piece) {
    return piece.empty() || file.Append(piece);
}

// Scratch text kept between rows; a very long row does not keep its memory afterwards.
void ReleaseIfLarge(std::string& scratch) {
    constexpr std::size_t kKeptCapacity = 1 << 20;
    if (scratch.capacity() > kKeptCapacity)
        scratch = std::string();
}

} // namespace

bool CreateExportFile(CExportFile& file, const std::string& path) {
    return !path.empty() && file.Open(path);
}

bool WriteExportHeader(CExportFile& file, const std::string& path, const std::vector<SExportColumn>& columns,
                       const SExportOptions& options) {
    if (path.empty())
        return false;
    std::string piece;
    switch (options.EXPORT_FILE_TYPE) {
    case kCsv:
    case kText:
        AppendDelimitedHeader(piece, columns, options, options.EXPORT_FILE_TYPE == kCsv);
        break;
    case kXml:
        AppendXmlHeader(piece, columns);
        break;
    case kHtml:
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
    piece.clear();
    switch (options.EXPORT_FILE_TYPE) {
    case kCsv:
    case kText:
        AppendDelimitedRow(piece, row, lengths, columns.size(), options);
        break;
    case kXml:
        AppendXmlRow(piece, row, lengths, columns);
        break;
    case kHtml:
        AppendHtmlRow(piece, row, lengths, columns);
        break;
    default:
        break;
    }
    bool written = AppendPiece(file, piece);
    ReleaseIfLarge(piece);
    return written;
}

bool WriteExportFooter(CExportFile& file, const std::string& path, std::uint8_t fileType) {
    if (path.empty())
        return false;
    std::string piece;
    if (fileType == kXml)
        AppendXmlFooter(piece);
    else if (fileType == kHtml)
        AppendHtmlFooter(piece);
    return AppendPiece(file, piece);
}
