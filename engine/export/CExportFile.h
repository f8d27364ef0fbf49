#pragma once
// An export file being written. It is written aside: made new under a private name in the folder of
// its path (never through a link, private to the user), and given its path only by Close, once it
// is whole. The folder is the export run's descriptor of it: the file, its private name and the
// move stay in that folder, whatever a path to it names meanwhile. Until then, and for good when it is given
// up, the file that had the path before stays as it was and nothing else is left in the folder. Pieces (a
// header, a row, a footer) are appended whole through a buffer, so a row is never split between writes; every
// write, the sync and the close are checked, and once one has failed the file reports failure for good.

#include "platform/ExclusiveFile.h"

#include <functional>
#include <string>
#include <string_view>

class CExportFile {
public:
    CExportFile() = default;
    // A file that was not closed is given up.
    ~CExportFile();
    CExportFile(const CExportFile&) = delete;
    CExportFile& operator=(const CExportFile&) = delete;

    // Where Close puts the whole, synced file, given its private name in the folder: the path it
    // took, or "" with errno set when it could not be moved (the file still under its private name).
    using Placement = std::function<std::string(const std::string& temporary)>;

    // Starts the file for path, whose last part is its name in the folder (a descriptor that stays
    // open until the file is closed), with mode 0600; false when it cannot be made. Close puts it
    // at path, in place of what has that name, or where the placement says.
    bool Open(int folder, const std::string& path);
    bool Open(int folder, const std::string& path, Placement placement);
    bool IsOpen() const { return m_file.IsOpen(); }
    // Appends one piece at the end of the file; false when the file is not open or a write failed.
    bool Append(std::string_view piece);
    // Writes what is buffered and puts the whole file in its place (PlacedPath); false (the file
    // given up) when anything written did not reach the disk or the move failed. Closing a file that
    // is not open returns false.
    bool Close();
    // The path the last Close put the file at.
    const std::string& PlacedPath() const { return m_placed; }
    // Gives the file up: what was written goes, and the path keeps what it had.
    void Discard();
    bool HasFailed() const { return m_failed; }
    // Whether the last Close wrote the whole file but could not move it into place.
    bool PlacementFailed() const { return m_placementFailed; }
    // The errno of the first failed write, sync, close or move (0 when none failed).
    int ErrorNumber() const { return m_errorNumber; }

private:
    bool Flush();
    // A system call of the file failed: the file fails for good, with the call's errno.
    void Failed();

    platform::ExclusiveFile m_file;
    int m_folder = -1;
    std::string m_temporary; // where it is written until then
    Placement m_placement;
    std::string m_placed;
    std::string m_buffer;
    bool m_failed = false;
    bool m_placementFailed = false;
    int m_errorNumber = 0;
};
