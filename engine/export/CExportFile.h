#pragma once
// An export file open for writing. Pieces (a header, a row, a footer) are appended whole through a
// buffer, so a row is never split between writes; every write and the close are checked, and once
// one has failed the file reports failure for good.

#include "platform/ExclusiveFile.h"

#include <string>
#include <string_view>

class CExportFile {
public:
    CExportFile() = default;
    ~CExportFile();
    CExportFile(const CExportFile&) = delete;
    CExportFile& operator=(const CExportFile&) = delete;

    // Creates the file or empties an existing one, private to the user (mode 0600); false when it
    // cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file.IsOpen(); }
    // Appends one piece at the end of the file; false when the file is not open or a write failed.
    bool Append(std::string_view piece);
    // Writes what is buffered and closes; false when anything written did not reach the file.
    // Closing a file that is not open returns false.
    bool Close();
    bool HasFailed() const { return m_failed; }

private:
    bool Flush();

    platform::ExclusiveFile m_file;
    std::string m_buffer;
    bool m_failed = false;
};
