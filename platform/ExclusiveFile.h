#pragma once
// A file opened without sharing: while one ExclusiveFile holds a path open, a second ExclusiveFile
// open of the same path (from this process or another) fails at once. The file is opened with
// open() and locked with flock(LOCK_EX | LOCK_NB) on its own open file description, so the lock
// lasts exactly as long as this object holds the file, and a holder that dies releases it. The lock
// is advisory: it keeps out every opener that locks the same way, not a plain open(). A character
// device (/dev/null, /dev/full) is shared by every writer of the system and is never locked.

#include "platform/FileIdentity.h"

#include <cstdint>
#include <string>

namespace platform {

class ExclusiveFile {
public:
    enum class Mode {
        Read,        // existing file, read only
        CreateWrite, // create or truncate, write only
        CreateNew,   // a new file, write only: fails when anything (a file, a link) has the name
        ReadWrite,   // existing file, read and write
    };

    ExclusiveFile() = default;
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;
    ExclusiveFile(ExclusiveFile&& other) noexcept;
    ExclusiveFile& operator=(ExclusiveFile&& other) noexcept;

    // False (errno set) when the file cannot be opened or another holder has it open. permissions
    // apply to a file that CreateWrite or CreateNew creates, and to a regular file that CreateWrite
    // empties (false when they cannot be set, as on another user's file).
    bool Open(const std::string& path, Mode mode, unsigned permissions = 0600);
    // The same for name in a folder descriptor, as a regular file only (platform/FolderBelow.h):
    // never through a link, never a FIFO or a device, and never waiting for one.
    bool OpenIn(int folder, const std::string& name, Mode mode, unsigned permissions = 0600);
    // A character device (such as /dev/null) in a folder descriptor, for writing (OpenDeviceAt).
    bool OpenDeviceIn(int folder, const std::string& name);
    // Takes a file opened elsewhere for reading (platform/TrustedPath.h), as Open would have it:
    // locked, or closed and false when another holder has it.
    bool Adopt(int fd);
    bool IsOpen() const { return m_fd >= 0; }
    void Close();
    // Closes and reports whether everything written reached the file system.
    bool CloseChecked();

    // Reads up to size bytes; returns the count read, 0 at the end, -1 on error.
    std::int64_t Read(void* buffer, std::size_t size);
    // Reads the whole rest of the file; false on a read error, and, with most (0 or more), when the
    // rest holds more than most bytes (only one more is read: platform/ReadRest.h).
    bool ReadAll(std::string& bytes, std::int64_t most = -1);
    // Writes all bytes; false on any short or failed write.
    bool Write(const void* data, std::size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    bool Seek(std::int64_t offset);
    std::int64_t Position() const; // -1 on error
    std::int64_t Length() const;   // -1 on error
    // The identity of the file held open; false on error.
    bool Identity(FileIdentity& identity) const;
    bool Sync();
    // Gives the open file exactly these permissions; false when they cannot be set.
    bool SetPermissions(unsigned permissions);
    // Starts writing the length bytes from offset to the disk without waiting for them, so that
    // a later Sync has less left to wait for (a hint: nothing when the file cannot do it).
    void StartWriteBack(std::int64_t offset, std::int64_t length);

private:
    // Takes fd, open in mode: locks it and empties a regular file that CreateWrite opened.
    bool Take(int fd, Mode mode, unsigned permissions);

    int m_fd = -1;
};

} // namespace platform
