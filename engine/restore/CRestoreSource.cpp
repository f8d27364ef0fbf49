#include "engine/restore/CRestoreSource.h"

#include "engine/StagingFolderNames.h"
#include "engine/restore/DecompressGzipFile.h"
#include "engine/restore/UnpackedSqlFile.h"
#include "model/TaskCodes.h"
#include "platform/SevenZip.h"
#include "platform/SystemReason.h"

#include <algorithm>
#include <cctype>

namespace {

std::string LowerEnd(const std::string& text, std::size_t count) {
    std::string end = text.substr(text.size() - std::min(count, text.size()));
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

CRestoreSource::EStatus CRestoreSource::Prepare(const SFileInfo& file, const std::string& password,
                                                std::int32_t gzipBufferKB, const std::string& archiver,
                                                const platform::StopCheck& stop) {
    m_folder.Remove();
    m_path = file.FILE_PATH;
    m_member.clear();
    m_errorNumber = 0;
    m_errorText.clear();
    if (stop && stop())
        return EStatus::Stopped;
    switch (file.FILE_TYPE) {
    case RestoreFileType::Gzip:
        // A gzip entry whose name does not end in ".gz" is read as it is.
        return LowerEnd(m_path, 3) == ".gz" ? Decompress(file.FILE_PATH, gzipBufferKB, stop) : EStatus::Ready;
    case RestoreFileType::SevenZip:
    case RestoreFileType::Zip:
        return Unpack(file.FILE_PATH, password, archiver, stop);
    default:
        return EStatus::Ready;
    }
}

bool CRestoreSource::MakeFolder(const std::string& source) {
    std::string folder = FolderOf(source);
    return m_folder.Create({folder.empty() ? "." : folder, ""}, kRestoreWorkPrefix);
}

CRestoreSource::EStatus CRestoreSource::Decompress(const std::string& source, std::int32_t gzipBufferKB,
                                                   const platform::StopCheck& stop) {
    if (!MakeFolder(source)) {
        m_errorNumber = GZIP_TARGET_NOT_CREATED;
        return EStatus::GzipFailed;
    }
    int systemError = 0;
    m_errorNumber = DecompressGzipFile(m_path, gzipBufferKB, m_folder.Folder(), stop, &systemError);
    m_errorText = SystemReason(systemError);
    if (m_errorNumber == GZIP_STOPPED)
        return EStatus::Stopped;
    return m_errorNumber == GZIP_DONE ? EStatus::Ready : EStatus::GzipFailed;
}

CRestoreSource::EStatus CRestoreSource::Unpack(const std::string& source, const std::string& password,
                                               const std::string& archiver, const platform::StopCheck& stop) {
    // The archive holds the file named like the archive without its extension.
    std::string end = LowerEnd(source, 3);
    std::size_t extension = end == ".7z" ? 3 : end == "zip" ? 4 : 0;
    if (extension == 0 || source.size() < extension)
        return EStatus::UnknownArchive;
    if (!MakeFolder(source)) {
        m_errorText = "cannot create a temporary folder";
        return EStatus::ArchiveFailed;
    }
    const std::string expected = NameOf(source.substr(0, source.size() - extension));

    platform::SevenZip::Result result =
        platform::SevenZip(archiver).Unpack(source, m_folder.Folder(), password, stop);
    if (result.status == platform::SevenZip::Status::Stopped)
        return EStatus::Stopped;
    if (result.Ok()) {
        // An archive may hold a link in place of the file: it is never followed.
        m_path = FindUnpackedSqlFile(m_folder.Folder(), expected, m_errorText);
        if (m_path.empty()) {
            m_errorNumber = -1;
            return EStatus::ArchiveFailed;
        }
        if (NameOf(m_path) != expected)
            m_member = m_path.substr(m_folder.Folder().size());
        return EStatus::Ready;
    }
    m_errorNumber = result.exitCode;
    m_errorText = result.Reason();
    return EStatus::ArchiveFailed;
}
