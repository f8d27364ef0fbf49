#pragma once
// The output file of a dump. Statements are collected in a buffer of fixed size and written out
// whenever it fills, so writing a table needs the same memory whatever its size. Every write is
// checked: once one has failed (a full disk, a lost file) the file stays failed and every later
// Write, Flush and Close reports it. The file is opened without sharing (platform::ExclusiveFile).

#include "platform/ExclusiveFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CDumpFile {
public:
    static constexpr std::size_t kDefaultBufferSize = 256 * 1024;

    explicit CDumpFile(std::size_t bufferSize = kDefaultBufferSize);
    // Closes a file still open; a failure then goes unreported, so callers Close themselves.
    ~CDumpFile();
    CDumpFile(const CDumpFile&) = delete;
    CDumpFile& operator=(const CDumpFile&) = delete;

    // Creates or truncates the file; permissions apply to a file that is created.
    bool Open(const std::string& path, unsigned permissions = 0600);
    // Creates the new file name in a folder (a descriptor): fails when anything, a file or a link,
    // already has the name. path is how the file is shown (Path()).
    bool CreateIn(int folder, const std::string& name, const std::string& path, unsigned permissions = 0600);
    // Opens the character device name of the folder (a descriptor) for writing, shown as path.
    bool OpenDeviceIn(int folder, const std::string& name, const std::string& path);
    bool IsOpen() const { return m_file.IsOpen(); }
    const std::string& Path() const { return m_path; }

    // Appends bytes; false when this or an earlier write failed.
    bool Write(std::string_view bytes);
    // Writes the buffer out to the file; false when this or an earlier write failed.
    bool Flush();
    // Flush, fsync and close; false when anything written since Open did not reach the disk.
    bool Close();

    bool Failed() const { return m_failed; }
    // The errno of the failure (of the open, a write, the sync or the close); 0 when none is known.
    int ErrorNumber() const { return m_errorNumber; }
    // Bytes handed to Write since Open.
    std::uint64_t BytesWritten() const { return m_bytesWritten; }

private:
    // False once failed; writing to a file that is not open fails it.
    bool Usable();
    bool WriteOut(const char* data, std::size_t size);
    // Starts the file shown as path, opened by open (false with errno set when it cannot be).
    bool Start(const std::string& path, const std::function<bool(platform::ExclusiveFile&)>& open);
    // Marks the file failed with errno as the reason, unless it failed before.
    void Fail();

    // The file's bytes go to the disk while it is written, every kWriteBackBytes, so that Close's
    // fsync waits for the last of them only.
    static constexpr std::uint64_t kWriteBackBytes = 8 * 1024 * 1024;

    platform::ExclusiveFile m_file;
    std::string m_path;
    std::string m_buffer;
    std::size_t m_bufferSize;
    std::uint64_t m_bytesWritten = 0;
    std::uint64_t m_bytesInFile = 0;    // written out to the file
    std::uint64_t m_writeBackStart = 0; // the first byte not yet sent to the disk
    bool m_failed = false;
    int m_errorNumber = 0;
};
