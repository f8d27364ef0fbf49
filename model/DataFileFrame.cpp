#include "model/DataFileFrame.h"

#include "model/ReadStop.h"

#include "model/DataFileMarkup.h"
#include "model/DataFolder.h"
#include "model/DataFolderUse.h"
#include "model/ServiceLog.h"
#include "model/xml_string_writer.h"
#include "platform/AtomicFile.h"
#include "platform/ExclusiveFile.h"
#include "platform/FolderBelow.h"
#include "platform/NewEntryModes.h"
#include "platform/PathTurnLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace {

// pugixml's defaults, with two changes that keep texts exactly as they were saved:
// - parse_ws_pcdata_single keeps a text made only of blanks (" ", "\t"), which the defaults drop;
// - without parse_eol a carriage return stays as it is instead of becoming a line feed.
// Both only concern element texts: the indentation that pugixml writes between elements is never
// a single child and holds no carriage return, so the documents read the same otherwise.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;

constexpr std::size_t kSignatureSize = 4;

// Whether the scrambled text of the file bytes has more markup than a file of the kind written within
// its limit: two tags for each element at most, the root's two and the declaration, and no
// attribute. An attribute costs the parser's tree about what an element costs, and is charged as
// one: two tags. Counted before parsing, so that parsing needs memory in proportion to the limit.
bool HasMoreMarkupThanLimit(const std::string& bytes, const DataFileKind& kind) {
    const DataFileMarkup markup = CountDataFileMarkup(bytes, kSignatureSize, kind.key);
    return markup.tags + 2 * markup.attributes > 2 * (kind.mostElements + 1) + 1;
}

std::uint32_t SignatureOf(const std::string& bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kSignatureSize && i < bytes.size(); ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

// One line in "service.log" for a data file of the data folder that is refused because of what
// stands in its place; nothing for any other failure.
void SayRefusedDataFile(const std::string& path) {
    if (DataFolderPath().empty() || !path.starts_with(DataFolderPath()))
        return;
    if (const std::string problem = DataFileProblem(path); !problem.empty())
        WriteServiceLog("Refused the data file: " + problem + ".");
}

std::mutex g_HeldAtReadLock;
// The paths whose last read found the file held by another holder (WasDataFileHeldAtRead).
std::set<std::string> g_HeldAtRead; // guarded by g_HeldAtReadLock

void NoteReadHeld(const std::string& path, bool held) {
    std::lock_guard lock(g_HeldAtReadLock);
    if (held)
        g_HeldAtRead.insert(path);
    else
        g_HeldAtRead.erase(path);
}

// A data file is read only as a regular file reached without a link below the data folder: a
// FIFO or a device put in its place is refused at once rather than waited for. opened (when given)
// as the identity of OpenDataFileIn. A file another holder has open is noted as held at this read.
bool OpenDataFileToRead(const std::string& path, platform::ExclusiveFile& file,
                        std::optional<platform::FileIdentity>* opened) {
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(path, name));
    std::optional<platform::FileIdentity> identity;
    const bool open = folder.IsOpen() && OpenDataFileIn(folder.Fd(), name, file, identity);
    NoteReadHeld(path, !open && folder.IsOpen() && errno == EWOULDBLOCK);
    if (opened && identity)
        *opened = identity;
    if (!open)
        SayRefusedDataFile(path);
    return open;
}

} // namespace

std::size_t ScrambleString(const std::string& source, char* destination, std::uint8_t key) {
    for (std::size_t i = 0; i < source.size(); ++i)
        destination[i] = static_cast<char>(static_cast<unsigned char>(source[i]) ^ key);
    destination[source.size()] = '\0';
    return source.size();
}

std::string UnscrambleString(char* buffer, std::size_t length, std::uint8_t key) {
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<char>(static_cast<unsigned char>(buffer[i]) ^ key);
    buffer[length] = '\0';
    return std::string(buffer);
}

bool OpenDataFileIn(int folder, const std::string& name, platform::ExclusiveFile& file,
                    std::optional<platform::FileIdentity>& identity) {
    if (file.OpenIn(folder, name, platform::ExclusiveFile::Mode::Read)) {
        if (platform::FileIdentity held; file.Identity(held))
            identity = held;
        return true;
    }
    const int error = errno;
    struct stat refused {};
    if (error == EACCES && ::fstatat(folder, name.c_str(), &refused, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(refused.st_mode))
        identity = platform::FileIdentity::Of(refused);
    errno = error;
    return false;
}

bool ReadDataFileSignature(const std::string& path, std::uint32_t& signature) {
    signature = 0;
    platform::PathTurnLock turn(path);
    platform::ExclusiveFile file;
    if (!OpenDataFileToRead(path, file, nullptr))
        return false;
    std::string head(kSignatureSize, '\0');
    std::int64_t got = 0;
    while (got < static_cast<std::int64_t>(kSignatureSize)) {
        std::int64_t n = file.Read(head.data() + got, kSignatureSize - static_cast<std::size_t>(got));
        if (n <= 0)
            break;
        got += n;
    }
    head.resize(static_cast<std::size_t>(got));
    signature = SignatureOf(head);
    return true;
}

pugi::xml_node StartDataDocument(pugi::xml_document& document, const DataFileKind& kind) {
    pugi::xml_node declaration = document.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    pugi::xml_node root = document.append_child(kind.rootName);
    root.append_child("VERSION").text().set("4.1");
    return root;
}

std::string EncodeDataDocument(const pugi::xml_document& document, const DataFileKind& kind) {
    // The text is saved after the signature and scrambled where it is: no second copy of a large
    // file is held.
    xml_string_writer writer;
    for (std::size_t i = 0; i < kSignatureSize; ++i)
        writer.result.push_back(static_cast<char>((kDataFileSignature >> (8 * i)) & 0xFF));
    document.save(writer, "\t", pugi::format_indent, pugi::encoding_auto);
    for (std::size_t i = kSignatureSize; i < writer.result.size(); ++i)
        writer.result[i] = static_cast<char>(static_cast<unsigned char>(writer.result[i]) ^ kind.key);
    return std::move(writer.result);
}

pugi::xml_node DecodeDataFile(std::string bytes, const DataFileKind& kind, pugi::xml_document& document) {
    if (bytes.size() < kSignatureSize || SignatureOf(bytes) != kDataFileSignature)
        return {};
    // Unscrambled where it is, and parsed up to its first zero byte as a text of UTF-8 (as
    // load_string takes one), without a second copy of a large file.
    char* text = bytes.data() + kSignatureSize;
    const std::size_t length = bytes.size() - kSignatureSize;
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ kind.key);
    if (ReadStopAsked() ||
        !document.load_buffer(text, ::strnlen(text, length), kParseOptions, pugi::encoding_utf8) ||
        ReadStopAsked())
        return {};
    return document.child(kind.rootName);
}

void SayDataFileOverLimit(const std::string& path, const DataFileKind& kind) {
    if (!DataFolderPath().empty() && path.starts_with(DataFolderPath()))
        WriteServiceLog("Refused the data file " + path + ": it holds more than " +
                        std::to_string(kind.mostElements) + " elements or texts that write more than " +
                        std::to_string(kind.mostBytes) + " bytes.");
}

bool ReadDataFileBytes(const std::string& path, std::string& bytes,
                       std::optional<platform::FileIdentity>* opened) {
    platform::PathTurnLock turn(path);
    platform::ExclusiveFile file;
    if (!OpenDataFileToRead(path, file, opened))
        return false;
    std::int64_t length = file.Length();
    if (length < 0 || length > kMostDataFileBytes)
        return false;
    std::string read;
    read.reserve(static_cast<std::size_t>(length));
    // What another writer adds after the length was seen is read only up to the limit.
    if (!file.ReadAll(read, kMostDataFileBytes))
        return false;
    bytes = std::move(read);
    return true;
}

bool IsDataFileHeld(const std::string& path) {
    platform::PathTurnLock turn(path);
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(path, name));
    platform::ExclusiveFile file;
    std::optional<platform::FileIdentity> identity;
    return folder.IsOpen() && !OpenDataFileIn(folder.Fd(), name, file, identity) && errno == EWOULDBLOCK;
}

bool WasDataFileHeldAtRead(const std::string& path) {
    {
        std::lock_guard lock(g_HeldAtReadLock);
        if (!g_HeldAtRead.contains(path))
            return false;
    }
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::regular;
}

pugi::xml_node ReadDataDocument(const std::string& path, const DataFileKind& kind,
                                pugi::xml_document& document, std::optional<platform::FileIdentity>* opened) {
    std::string bytes;
    if (!ReadDataFileBytes(path, bytes, opened) || static_cast<std::int64_t>(bytes.size()) > kind.mostBytes ||
        ReadStopAsked())
        return {};
    if (HasMoreMarkupThanLimit(bytes, kind)) {
        SayDataFileOverLimit(path, kind);
        return {};
    }
    return DecodeDataFile(std::move(bytes), kind, document);
}

bool WriteDataDocument(const std::string& path, const pugi::xml_document& document, const DataFileKind& kind,
                       std::uint64_t* fileSize) {
    if (IsLeftUnwritten(path))
        return false;
    std::string bytes = EncodeDataDocument(document, kind);
    // A file its reader would refuse is never written over the old one.
    if (static_cast<std::int64_t>(bytes.size()) > kind.mostBytes)
        return false;
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(path, name));
    if (!folder.IsOpen() ||
        !platform::ReplaceFileIn(folder.Fd(), path, bytes, platform::NewEntryModesBeside(path).file)) {
        SayRefusedDataFile(path);
        return false;
    }
    if (fileSize)
        *fileSize = bytes.size();
    return true;
}
