/*
 * Buffers writes to the dump's output file and keeps every failure sticky. Start opens and resets
 * the state, Write fills the buffer or sends large writes through WriteOut, Flush empties the
 * buffer, and Close flushes, syncs and closes. Fail records the errno of the first failure only.
 */
#include "mysql/CDumpFile.h"

#include <cerrno>

// A zero size becomes 1, so any write of more than one byte bypasses the buffer.
CDumpFile::CDumpFile(std::size_t bufferSize) : m_bufferSize(bufferSize ? bufferSize : 1) {}

CDumpFile::~CDumpFile() {
    if (IsOpen())
        Close();
}

bool CDumpFile::Open(const std::string& path, unsigned permissions) {
    return Start(path, [&](platform::ExclusiveFile& file) {
        return file.Open(path, platform::ExclusiveFile::Mode::CreateWrite, permissions);
    });
}

bool CDumpFile::CreateIn(int folder, const std::string& name, const std::string& path, unsigned permissions) {
    return Start(path, [&](platform::ExclusiveFile& file) {
        return file.OpenIn(folder, name, platform::ExclusiveFile::Mode::CreateNew, permissions);
    });
}

bool CDumpFile::OpenDeviceIn(int folder, const std::string& name, const std::string& path) {
    return Start(path, [&](platform::ExclusiveFile& file) { return file.OpenDeviceIn(folder, name); });
}

bool CDumpFile::Start(const std::string& path, const std::function<bool(platform::ExclusiveFile&)>& open) {
    if (IsOpen())
        Close();
    m_path = path;
    m_buffer.clear();
    m_buffer.reserve(m_bufferSize);
    m_bytesWritten = 0;
    m_bytesInFile = 0;
    m_writeBackStart = 0;
    m_failed = false;
    m_errorNumber = 0;
    if (!open(m_file))
        Fail();
    return !m_failed;
}

bool CDumpFile::Write(std::string_view bytes) {
    if (!Usable())
        return false;
    // Counted before the bytes are buffered or written, so it includes the bytes of a write that
    // then fails.
    m_bytesWritten += bytes.size();
    // Example: with a 256 KiB buffer holding 200 KiB, a 100 KiB write flushes the 200 KiB and is
    // then buffered; a 300 KiB write flushes and goes straight to the file.
    if (m_buffer.size() + bytes.size() <= m_bufferSize) {
        m_buffer.append(bytes);
        return true;
    }
    if (!Flush())
        return false;
    if (bytes.size() >= m_bufferSize)
        return WriteOut(bytes.data(), bytes.size());
    m_buffer.append(bytes);
    return true;
}

bool CDumpFile::Flush() {
    if (!Usable())
        return false;
    bool ok = WriteOut(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    return ok;
}

bool CDumpFile::Close() {
    if (!IsOpen())
        return !m_failed;
    bool ok = Flush();
    // Devices such as /dev/null cannot be synchronised; that is no failure.
    if (ok && !m_file.Sync() && errno != EINVAL && errno != EROFS) {
        Fail();
        ok = false;
    }
    // Closing is tried even after a failed flush or sync, and its failure is recorded only when
    // nothing failed before.
    if (!m_file.CloseChecked() && ok) {
        Fail();
        ok = false;
    }
    return ok;
}

bool CDumpFile::Usable() {
    if (!IsOpen() && !m_failed) {
        errno = EBADF;
        Fail();
    }
    return !m_failed;
}

bool CDumpFile::WriteOut(const char* data, std::size_t size) {
    if (size > 0 && !m_file.Write(data, size))
        Fail();
    m_bytesInFile += size;
    // Example: once 8 MiB have gone out since the last start, that range is handed to
    // StartWriteBack, and the next range begins at the current end of the file.
    if (!m_failed && m_bytesInFile - m_writeBackStart >= kWriteBackBytes) {
        m_file.StartWriteBack(static_cast<std::int64_t>(m_writeBackStart),
                              static_cast<std::int64_t>(m_bytesInFile - m_writeBackStart));
        m_writeBackStart = m_bytesInFile;
    }
    return !m_failed;
}

void CDumpFile::Fail() {
    if (!m_failed)
        m_errorNumber = errno;
    m_failed = true;
}
