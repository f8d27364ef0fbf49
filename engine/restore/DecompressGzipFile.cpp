#include "engine/restore/DecompressGzipFile.h"

#include "engine/restore/SqlFileEnding.h"
#include "platform/ExclusiveFile.h"
#include "platform/TrustedPath.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <new>
#include <unistd.h>

namespace {

// Blocks of decompressed data are written out together, up to this many bytes a write.
constexpr std::size_t kMostHeldBytes = 256 * 1024;

// Copies the decompressed stream into the target, reading blocks of size bytes into the buffer of
// capacity bytes (at least one block); GZIP_DONE only when the file held a gzip stream and it was
// complete.
std::int32_t CopyDecompressed(gzFile source, platform::ExclusiveFile& target, char* buffer,
                              std::size_t capacity, unsigned size, const platform::StopCheck& stop,
                              int& systemError) {
    std::size_t held = 0;
    for (;;) {
        if (stop && stop())
            return GZIP_STOPPED;
        int read = gzread(source, buffer + held, size);
        if (read < 0)
            return GZIP_DAMAGED;
        if (read == 0)
            break;
        held += static_cast<std::size_t>(read);
        if (capacity - held < size) {
            if (!target.Write(buffer, held)) {
                systemError = errno;
                return GZIP_TARGET_NOT_WRITTEN;
            }
            held = 0;
        }
    }
    if (held > 0 && !target.Write(buffer, held)) {
        systemError = errno;
        return GZIP_TARGET_NOT_WRITTEN;
    }
    int error = Z_OK;
    gzerror(source, &error);
    // Data that is no gzip stream is read as it is, which is no decompression.
    if (error == Z_OK && gzdirect(source))
        return GZIP_NOT_GZIP;
    return error == Z_OK ? GZIP_DONE : GZIP_DAMAGED;
}

} // namespace

std::string GzipFailureReason(std::int32_t result) {
    switch (result) {
    case GZIP_EMPTY_PATH:
        return "The file has no name.";
    case GZIP_TARGET_NOT_CREATED:
        return "The decompressed file could not be created.";
    case GZIP_SOURCE_NOT_OPENED:
        return "The file could not be opened.";
    case GZIP_NO_BUFFER:
        return "There was not enough memory to read it.";
    case GZIP_DAMAGED:
        return "The gzip data is damaged or cut short.";
    case GZIP_TARGET_NOT_WRITTEN:
        return "The decompressed file could not be written.";
    case GZIP_NOT_GZIP:
        return "The file is not gzip data.";
    default:
        return {};
    }
}

std::string DecompressedFileName(const std::string& gzipFileName) {
    std::string name =
        gzipFileName.size() > 3 ? gzipFileName.substr(0, gzipFileName.size() - 3) : gzipFileName;
    if (name.size() <= 4 || !EndsWithSqlInAnyCase(name))
        name += ".sql";
    return name;
}

std::int32_t DecompressGzipFile(std::string& path, std::int32_t bufferKB, int targetFolder,
                                const std::string& targetFolderPath, const platform::StopCheck& stop,
                                int* systemError) {
    int unused = 0;
    int& error = systemError ? *systemError : unused;
    error = 0;
    if (path.empty())
        return GZIP_EMPTY_PATH;
    std::string refusedLink;
    const int sourceFile = platform::OpenTrustedFile(path, refusedLink);
    if (sourceFile < 0) {
        error = errno;
        return GZIP_SOURCE_NOT_OPENED;
    }
    const std::string target = DecompressedFileName(path.substr(path.find_last_of('/') + 1));
    platform::ExclusiveFile output;
    if (!output.OpenIn(targetFolder, target, platform::ExclusiveFile::Mode::CreateWrite, 0600)) {
        error = errno;
        ::close(sourceFile);
        return GZIP_TARGET_NOT_CREATED;
    }

    std::int32_t result = GZIP_SOURCE_NOT_OPENED;
    if (gzFile source = gzdopen(sourceFile, "rb")) {
        // A block larger than one read can take is of no use.
        const auto size = static_cast<unsigned>(std::min<std::int64_t>(bufferKB, INT_MAX / 1024) * 1024);
        const std::size_t capacity = std::max<std::size_t>(size, kMostHeldBytes);
        std::unique_ptr<char[]> buffer(bufferKB > 0 ? new (std::nothrow) char[capacity] : nullptr);
        result = buffer ? CopyDecompressed(source, output, buffer.get(), capacity, size, stop, error)
                        : GZIP_NO_BUFFER;
        // Closing reports a stream that ended early as well.
        if (gzclose(source) != Z_OK && result == GZIP_DONE)
            result = GZIP_DAMAGED;
    } else {
        ::close(sourceFile);
    }
    if (!output.CloseChecked() && result == GZIP_DONE) {
        error = errno;
        result = GZIP_TARGET_NOT_WRITTEN;
    }
    if (result != GZIP_DONE) {
        ::unlinkat(targetFolder, target.c_str(), 0);
        return result;
    }
    path = targetFolderPath + target;
    return GZIP_DONE;
}
