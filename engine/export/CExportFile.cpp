/*
 * Writes an export file under a fresh private name through a folder descriptor, gathering appended
 * pieces in a 256 KiB buffer. On Close it flushes, syncs and closes, then hands the private name
 * to a placement that moves it to its final name. A failure sticks until the next Open, and both a
 * failed Close and Discard unlink the private name.
 */
#include "engine/export/CExportFile.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
constexpr unsigned kFilePermissions = 0600; // database contents are private

} // namespace

CExportFile::~CExportFile() {
    Discard();
}

bool CExportFile::Open(int folder, const std::string& path) {
    // The lambda copies folder and path so it outlives this call; passing true lets the move
    // replace an existing file of that name.
    return Open(folder, path, [folder, path](const std::string& temporary) {
        // When there is no '/', rfind gives npos and npos + 1 wraps to 0, so the whole path is the
        // name; "out/a.csv" gives "a.csv".
        const std::string name = path.substr(path.rfind('/') + 1);
        return platform::MoveIntoPlaceAt(folder, temporary, folder, name, true) ? path : std::string();
    });
}

bool CExportFile::Open(int folder, const std::string& path, Placement placement) {
    // Discarding first means reopening drops any earlier file that was not closed.
    Discard();
    m_placed.clear();
    m_failed = false;
    m_errorNumber = 0;
    const std::string name = path.substr(path.rfind('/') + 1);
    // A path ending in '/' has an empty name and is refused before anything is created.
    if (name.empty())
        return false;
    if (!platform::CreateUnderAsideName(name, m_temporary, [&](const std::string& temporary) {
            return m_file.OpenIn(folder, temporary, platform::ExclusiveFile::Mode::CreateNew,
                                 kFilePermissions);
        }))
        return false;
    m_folder = folder;
    m_placement = std::move(placement);
    m_buffer.reserve(kBufferSize);
    return true;
}

bool CExportFile::Append(std::string_view piece) {
    if (!IsOpen() || m_failed)
        return false;
    // For example, 200 KiB already buffered plus a 100 KiB piece exceeds 256 KiB, so the buffer is
    // written first and the order of pieces is kept.
    if (m_buffer.size() + piece.size() > kBufferSize && !Flush())
        return false;
    // A piece this large is written directly; the buffer is empty at this point, either already or
    // after the flush above.
    if (piece.size() >= kBufferSize) {
        if (!m_file.Write(piece.data(), piece.size()))
            Failed();
        return !m_failed;
    }
    m_buffer.append(piece);
    return true;
}

bool CExportFile::Flush() {
    if (!m_buffer.empty() && !m_file.Write(m_buffer))
        Failed();
    // The buffer is cleared even after a failed write, because the file has failed for good by
    // then.
    m_buffer.clear();
    return !m_failed;
}

bool CExportFile::Close() {
    if (!IsOpen())
        return false;
    // The sync runs only after a successful flush, so it never covers a partial file.
    bool flushed = !m_failed && Flush();
    if (flushed && !m_file.Sync()) {
        Failed();
        flushed = false;
    }
    // The close runs even after a failure so the descriptor is released, and it counts as a new
    // failure only if nothing had failed before.
    const bool closed = m_file.CloseChecked();
    if (flushed && !closed)
        Failed();
    // Assigning a new string frees the reserved capacity, which clear would keep.
    m_buffer = std::string();
    if (!flushed || !closed) {
        ::unlinkat(m_folder, m_temporary.c_str(), 0);
        m_failed = true;
        return false;
    }
    // The placement returns "" when it could not move the file, and the private name is then
    // unlinked.
    m_placed = m_placement(m_temporary);
    if (m_placed.empty()) {
        Failed();
        m_placementFailed = true;
        ::unlinkat(m_folder, m_temporary.c_str(), 0);
        return false;
    }
    return true;
}

void CExportFile::Failed() {
    // Only the first failure's errno is kept, so Failed must run right after the failing call,
    // before anything else changes errno.
    if (!m_failed)
        m_errorNumber = errno;
    m_failed = true;
}

void CExportFile::Discard() {
    if (!IsOpen())
        return;
    // The close is not checked because the contents are being dropped anyway.
    m_file.Close();
    ::unlinkat(m_folder, m_temporary.c_str(), 0);
    m_buffer = std::string();
}
