#pragma once
// One file of a restore run made ready to be read: a plain file is read where it is; a gzip file is
// decompressed, and a 7z or zip archive unpacked, into a private temporary folder (beside the file
// when that folder can be made there, else in the system's temporary folder), so no file beside the
// source is ever overwritten or deleted. The temporary folder goes when the object goes; the folders
// that killed restores left in that folder go when the next one is made there.
//
// The source is reached as platform/TrustedPath.h says and opened as a regular file only, never
// waiting (a FIFO or a device in its place fails at once). The private folder is made and used
// through its descriptor alone (platform/TemporaryFolder.h): the archiver is given the archive and
// the folder through the descriptors opened (platform/SevenZip.h), and the file to read is opened in
// that folder as a regular file only, so whoever may write the folder beside the archive can neither
// send what is unpacked elsewhere nor have a link read in its place.

#include "model/SFileInfo.h"
#include "platform/ChildProcess.h"
#include "platform/ExclusiveFile.h"
#include "platform/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CRestoreSource {
public:
    enum class EStatus {
        Ready,
        GzipFailed, // ErrorNumber: the result of DecompressGzipFile; ErrorText the system's reason, if any
        UnknownArchive, // an archive whose name ends neither in ".7z" nor in "zip"
        ArchiveFailed, // ErrorNumber: the archiver's exit code (-1 when it did not run); ErrorText tells more
        Stopped,       // the stop check ended the work
    };

    // Makes the file ready. archiver: the 7z program (empty when there is none); password: the
    // archive password, empty for none.
    EStatus Prepare(const SFileInfo& file, const std::string& password, std::int32_t gzipBufferKB,
                    const std::string& archiver, const platform::StopCheck& stop = {});

    // How many files there are to read: one, or the files of an archive.
    std::size_t FileCount() const { return m_paths.size(); }
    // File `i` to read, as a path to show: the source itself, or the temporary file (which need not
    // exist, for example when an archive did not hold a file of the expected name). Of an archive:
    // its ".sql" files and its file named like the archive without its extension, in the order they
    // replay in (UnpackedSqlFile.h); an archive with none fails (ArchiveFailed, ErrorText names what
    // was looked for).
    const std::string& Path(std::size_t i = 0) const { return m_paths[i]; }
    // The archive's file `i` (its path in the archive) when it is not the archive's one file named
    // like the archive, else empty.
    const std::string& Member(std::size_t i = 0) const { return m_members[i]; }
    // Opens file `i`, as a regular file only (false with errno set, kNotARegularFile for anything
    // else); RefusedLink() then names a link on the way to the source that may not be followed, if
    // that was why.
    bool Open(platform::ExclusiveFile& input, std::size_t i = 0);
    const std::string& RefusedLink() const { return m_refusedLink; }
    std::int32_t ErrorNumber() const { return m_errorNumber; }
    const std::string& ErrorText() const { return m_errorText; }

private:
    EStatus Decompress(const std::string& source, std::int32_t gzipBufferKB, const platform::StopCheck& stop);
    EStatus Unpack(const std::string& source, const std::string& password, const std::string& archiver,
                   const platform::StopCheck& stop);
    bool MakeFolder(const std::string& source);

    platform::TemporaryFolder m_folder;
    std::vector<std::string> m_paths;
    std::vector<std::string>
        m_names; // each file's path in the private folder; empty: the source, read in place
    std::vector<std::string> m_members;
    std::string m_refusedLink;
    std::int32_t m_errorNumber = 0;
    std::string m_errorText;
};
