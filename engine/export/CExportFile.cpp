#include "engine/export/CExportFile.h"

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
constexpr unsigned kFilePermissions = 0600; // database contents are private

} // namespace

CExportFile::~CExportFile() {
    if (IsOpen())
        Close();
}

bool CExportFile::Open(const std::string& path) {
    if (IsOpen())
        Close();
    m_buffer.clear();
    m_failed = false;
    if (path.empty() || !m_file.Open(path, platform::ExclusiveFile::Mode::CreateWrite, kFilePermissions))
        return false;
    m_buffer.reserve(kBufferSize);
    return true;
}

bool CExportFile::Append(std::string_view piece) {
    if (!IsOpen() || m_failed)
        return false;
    if (m_buffer.size() + piece.size() > kBufferSize && !Flush())
        return false;
    if (piece.size() >= kBufferSize) {
        if (!m_file.Write(piece.data(), piece.size()))
            m_failed = true;
        return !m_failed;
    }
    m_buffer.append(piece);
    return true;
}

bool CExportFile::Flush() {
    if (!m_buffer.empty() && !m_file.Write(m_buffer))
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

bool CExportFile::Close() {
    if (!IsOpen())
        return false;
    bool flushed = m_failed ? false : Flush();
    bool closed = m_file.CloseChecked();
    m_buffer = std::string();
    return flushed && closed;
}
