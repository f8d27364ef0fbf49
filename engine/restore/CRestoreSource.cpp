/*
 * Readies one restore file so that it can be read: a plain file is read where it is, a gzip file
 * is decompressed, and a 7z or zip archive is unpacked into a temporary folder made beside the
 * source. Prepare resets every field, then hands off to Decompress or Unpack. Three parallel
 * vectors (m_paths, m_names, m_members) describe each readable file, and Open later uses m_names
 * to choose between the private folder and the source path. Failures leave an error number and
 * text for the caller.
 */
#include "engine/restore/CRestoreSource.h"

#include "engine/RefusedLinks.h"
#include "engine/StagingFolderNames.h"
#include "engine/restore/DecompressGzipFile.h"
#include "engine/restore/UnpackedSqlFile.h"
#include "model/RestoreFileTypeOfPath.h"
#include "model/TaskCodes.h"
#include "mysql/TextUtil.h"
#include "platform/FolderBelow.h"
#include "platform/SevenZip.h"
#include "platform/SystemReason.h"
#include "platform/TrustedPath.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <utility>

namespace {

// Keeps the trailing slash: "dir/a.gz" gives "dir/", and a bare name gives an empty string.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// With no slash, npos + 1 wraps to 0, so the whole path is returned.
std::string NameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

CRestoreSource::EStatus CRestoreSource::Prepare(const SFileInfo& file, const std::string& password,
                                                std::int32_t gzipBufferKB, const std::string& archiver,
                                                const platform::StopCheck& stop) {
    // Drops any folder from an earlier call before the vectors are reset, so one object can be
    // prepared again and again.
    m_folder.Remove();
    m_paths = {file.FILE_PATH};
    // An empty name means the source is read in place; Decompress and Unpack overwrite it only on
    // success.
    m_names = {""};
    m_members = {""};
    m_refusedLink.clear();
    m_errorNumber = 0;
    m_errorText.clear();
    if (stop && stop())
        return EStatus::Stopped;
    switch (file.FILE_TYPE) {
    case RestoreFileType::Gzip:
        // A gzip entry whose name does not end in ".gz" is read as it is.
        return RestoreFileTypeOfPath(file.FILE_PATH) == RestoreFileType::Gzip
                   ? Decompress(file.FILE_PATH, gzipBufferKB, stop)
                   : EStatus::Ready;
    case RestoreFileType::SevenZip:
    case RestoreFileType::Zip:
        return Unpack(file.FILE_PATH, password, archiver, stop);
    default:
        return EStatus::Ready;
    }
}

bool CRestoreSource::Open(platform::ExclusiveFile& input, std::size_t i) {
    // m_names, m_paths and m_members have equal sizes after every Prepare, so one index i serves
    // all three.
    if (const std::string& name = m_names[i]; !name.empty()) {
        // A file in a folder of the archive is reached a level at a time, never through a link.
        const std::size_t slash = name.rfind('/');
        if (slash == std::string::npos)
            return input.OpenIn(m_folder.Fd(), name, platform::ExclusiveFile::Mode::Read);
        const platform::FolderHandle folder(
            platform::OpenFolderBelow(platform::DescriptorPath(m_folder.Fd()), name.substr(0, slash)));
        return folder.IsOpen() &&
               input.OpenIn(folder.Fd(), name.substr(slash + 1), platform::ExclusiveFile::Mode::Read);
    }
    // A source read in place records in m_refusedLink any link it would not follow.
    const int fd = platform::OpenTrustedFile(m_paths[i], m_refusedLink);
    return fd >= 0 && input.Adopt(fd);
}

bool CRestoreSource::MakeFolder(const std::string& source) {
    std::string folder = FolderOf(source);
    // A source with no folder part gets its temporary folder in the current directory.
    return m_folder.Create({folder.empty() ? "." : folder, ""}, kRestoreWorkPrefix);
}

CRestoreSource::EStatus CRestoreSource::Decompress(const std::string& source, std::int32_t gzipBufferKB,
                                                   const platform::StopCheck& stop) {
    if (!MakeFolder(source)) {
        m_errorNumber = GZIP_TARGET_NOT_CREATED;
        return EStatus::GzipFailed;
    }
    int systemError = 0;
    m_errorNumber =
        DecompressGzipFile(m_paths[0], gzipBufferKB, m_folder.Fd(), m_folder.Folder(), stop, &systemError);
    // A failure to open the source is explained with the open-specific reason; every other result
    // uses the generic system reason.
    m_errorText =
        m_errorNumber == GZIP_SOURCE_NOT_OPENED ? OpenFileReason(systemError) : SystemReason(systemError);
    if (m_errorNumber == GZIP_STOPPED)
        return EStatus::Stopped;
    if (m_errorNumber != GZIP_DONE)
        return EStatus::GzipFailed;
    // m_paths[0] still shows the source, but Open now reads the decompressed copy, which carries
    // the source's name inside the private folder.
    m_names = {NameOf(m_paths[0])};
    return EStatus::Ready;
}

CRestoreSource::EStatus CRestoreSource::Unpack(const std::string& source, const std::string& password,
                                               const std::string& archiver, const platform::StopCheck& stop) {
    // The archive holds the file named like the archive without its extension, or other .sql files.
    const std::uint8_t type = RestoreFileTypeOfPath(source);
    // Counts the extension's characters: ".7z" is 3 and ".zip" is 4. Any other type is refused.
    const std::size_t extension = type == RestoreFileType::SevenZip ? 3
                                  : type == RestoreFileType::Zip    ? 4
                                                                    : 0;
    if (extension == 0 || source.size() < extension)
        return EStatus::UnknownArchive;
    const platform::FolderHandle archive(platform::OpenTrustedFile(source, m_refusedLink));
    if (!archive.IsOpen()) {
        m_errorNumber = -1;
        m_errorText = m_refusedLink.empty() ? "the archive could not be opened" + OpenFileReason(errno)
                                            : RefusedLinkLine(m_refusedLink);
        return EStatus::ArchiveFailed;
    }
    if (!MakeFolder(source)) {
        m_errorNumber = -1;
        m_errorText = "cannot create a temporary folder";
        return EStatus::ArchiveFailed;
    }
    // "backup/dump.sql.zip" gives the expected name "dump.sql".
    const std::string expected = NameOf(source.substr(0, source.size() - extension));
    // Set before unpacking, so a failure still points Path(0) at the file that was looked for.
    m_paths = {m_folder.Folder() + expected};

    platform::SevenZip::Result result = platform::SevenZip(archiver).Unpack(
        platform::DescriptorPath(archive.Fd()), platform::DescriptorPath(m_folder.Fd()), password, stop);
    if (result.status == platform::SevenZip::Status::Stopped)
        return EStatus::Stopped;
    if (result.Ok()) {
        std::vector<std::string> names = FindUnpackedSqlFiles(m_folder.Fd(), expected, m_errorText, stop);
        if (stop && stop())
            return EStatus::Stopped;
        if (names.empty()) {
            m_errorNumber = -1;
            return EStatus::ArchiveFailed;
        }
        m_paths.clear();
        m_members.clear();
        for (const std::string& name : names) {
            m_paths.push_back(m_folder.Folder() + name);
            // The member stays empty only when the archive's single file is the expected one, for
            // example "dump.sql" in "dump.sql.zip".
            m_members.push_back(names.size() == 1 && name == expected ? std::string() : name);
        }
        m_names = std::move(names);
        return EStatus::Ready;
    }
    m_errorNumber = result.exitCode;
    // The archiver names the archive and the folder by the descriptors it was given: shown by their
    // paths (the longer descriptor path first, which the shorter may begin).
    std::pair<std::string, std::string> shown[] = {
        {platform::DescriptorPath(archive.Fd()), source},
        {platform::DescriptorPath(m_folder.Fd()), m_folder.Folder().substr(0, m_folder.Folder().size() - 1)}};
    // The longer descriptor path is replaced first. If the shorter one went first, it could
    // rewrite the start of the longer one and leave it unmatched.
    if (shown[0].first.size() < shown[1].first.size())
        std::swap(shown[0], shown[1]);
    m_errorText = result.Reason();
    for (const auto& [descriptorPath, path] : shown)
        m_errorText = ReplaceAll(m_errorText, descriptorPath, path);
    return EStatus::ArchiveFailed;
}
