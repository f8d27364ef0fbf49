#pragma once
// The frame of every data file:
//
//     offset 0, 4 bytes   the signature 0xFABDFEC7, little-endian (C7 FE BD FA)
//     offset 4, the rest  the XML text, every byte combined by exclusive-or with the kind's key
//
// The XML text is what pugixml saves with the indent "\t", format_indent and the automatic
// encoding: the declaration <?xml version="1.0"?>, the kind's root element, its first child
// VERSION "4.1", then the kind's elements (one element table per kind, ElementTable.h).
// There is no length field and no checksum; the text runs to the end of the file.
//
// Saving replaces the file atomically (platform/AtomicFile.h): a failed or interrupted save leaves
// the old file. That is also how the rule that a data file is opened without sharing carries over:
// savers never open the file that readers open, and in this process the users of one file take
// turns (platform/PathTurnLock.h) instead of failing on each other, so a save is never lost to a
// collision; readers still open the file exclusively, so a collision with another process that
// holds it open fails as an open failure.
//
// Loading is all or nothing: a file that cannot be opened, is shorter than four bytes, has another
// signature, does not parse completely as XML, lacks the kind's root element, or holds more than
// the kind's limit (DataFileKinds.h), or texts that would write back more bytes than the largest file
// read, gives false, and the loaders then leave their data in memory
// as it was.

#include "model/DataFileKinds.h"
#include "model/ElementReader.h"
#include "model/ElementWriter.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileIdentity.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Stores source[i] ^ key into destination[i] for every byte of source and a zero byte after them;
// destination holds at least source.size() + 1 bytes. The result may contain zero bytes (a text
// byte equal to the key), so it is used with its explicit length. Returns the number of bytes.
std::size_t ScrambleString(const std::string& source, char* destination, std::uint8_t key);

// Combines buffer[0 .. length-1] with key in place, stores a zero byte at buffer[length] (the
// buffer holds length + 1 bytes) and returns the text up to its first zero byte.
std::string UnscrambleString(char* buffer, std::size_t length, std::uint8_t key);

// The file's first four bytes as a little-endian value (missing bytes of a shorter file count as
// 0). False, with signature 0, when the file cannot be opened.
bool ReadDataFileSignature(const std::string& path, std::uint32_t& signature);

// An empty document with the declaration, the kind's root and VERSION; returns the root.
pugi::xml_node StartDataDocument(pugi::xml_document& document, const DataFileKind& kind);

// The file bytes of a document: the signature and the saved, scrambled text.
std::string EncodeDataDocument(const pugi::xml_document& document, const DataFileKind& kind);

// Checks the signature, unscrambles and parses file bytes; returns the kind's root element, or a
// null node when any of that fails.
pugi::xml_node DecodeDataFile(std::string bytes, const DataFileKind& kind, pugi::xml_document& document);

// Opens the regular file `name` in the folder open as `folder` to read, without sharing, into file
// (never through a link, never waiting for a FIFO). identity receives the identity of the file
// when it is open, or, when it is not, of a regular file at the name whose mode refuses this
// account (nothing can be read from it); else it stays as it was. False (errno set) when the file
// is not open.
bool OpenDataFileIn(int folder, const std::string& name, platform::ExclusiveFile& file,
                    std::optional<platform::FileIdentity>& identity);

// Reads the whole file (opened without sharing, at most kMostDataFileBytes) into bytes; false, with bytes
// unchanged, when it cannot be opened or read or is larger. opened (when given) receives the identity
// of the file the read opened, also when it then fails, or of a regular file whose mode refuses this
// account; it stays as it was when no file was judged (none there, another holder has it, not a
// regular file).
bool ReadDataFileBytes(const std::string& path, std::string& bytes,
                       std::optional<platform::FileIdentity>* opened = nullptr);

// True when another holder has the data file at path open now (a reader's flock, shared or
// exclusive, keeps out the exclusive open of a read: platform/ExclusiveFile.h): a read fails only for
// as long as it holds the file, which is not a damaged file.
bool IsDataFileHeld(const std::string& path);

// True when the last read of the data file at path in this process (ReadDataFileBytes,
// ReadDataFileSignature, and so every loader) could not open it only because another holder had it
// open (its exclusive open failed with EWOULDBLOCK), and a regular file still stands at the name: the
// read failed for as long as that holder holds the file, which is no damaged file. A later read of
// path that opens the file, or fails otherwise, forgets it. Paths count as one when spelt the same.
bool WasDataFileHeldAtRead(const std::string& path);

// Reads a whole data file and decodes it; a null node when it cannot be read or decoded, is larger
// than the kind's most bytes, or when its text has more tags and attributes than a file within the kind's
// limit (an attribute charged as an element; DataFileMarkup.h): that is refused before it is parsed, so
// parsing needs memory in proportion to the limit. opened as for ReadDataFileBytes.
pugi::xml_node ReadDataDocument(const std::string& path, const DataFileKind& kind,
                                pugi::xml_document& document,
                                std::optional<platform::FileIdentity>* opened = nullptr);

// Replaces the file at path with the encoded document; false when that fails, and false without
// writing when the file would be larger than the kind's most bytes: its reader would refuse it.
bool WriteDataDocument(const std::string& path, const pugi::xml_document& document, const DataFileKind& kind,
                       std::uint64_t* fileSize = nullptr);

// The writer every kind uses: body(ElementWriter&) adds the kind's elements after VERSION.
// fileSize, when given, receives the length of the file written.
template <class Body>
bool SaveDataFile(const std::string& path, const DataFileKind& kind, Body&& body,
                  std::uint64_t* fileSize = nullptr) {
    pugi::xml_document document;
    ElementWriter writer(StartDataDocument(document, kind));
    body(writer);
    return WriteDataDocument(path, document, kind, fileSize);
}

// The bytes SaveDataFile would write for body, written nowhere.
template <class Body> std::string DataFileBytes(const DataFileKind& kind, Body&& body) {
    pugi::xml_document document;
    ElementWriter writer(StartDataDocument(document, kind));
    body(writer);
    return EncodeDataDocument(document, kind);
}

// One line in "service.log" for a file of the data folder that holds more than its kind's limit.
void SayDataFileOverLimit(const std::string& path, const DataFileKind& kind);

// What a read of a file of the kind may make: the kind's limit, less VERSION, and texts that write
// back no more than the kind's most bytes.
inline ElementBudget DataFileBudget(const DataFileKind& kind) {
    ElementBudget budget(kind.mostElements, kind.mostBytes, kind.mostTextBytes);
    budget.Take(1); // VERSION
    return budget;
}

// The reader every kind uses: body(ElementReader&) reads the kind's elements from the root. False,
// without calling body, when the file cannot be read or decoded; false after it when what it read
// would write back more elements than the kind's limit, or texts of more than its most bytes
// (DataFileKinds.h): the caller then drops
// what body read, as for a file that cannot be read. opened as for ReadDataFileBytes. Given
// textOverBound, a file refused for one text over the kind's bound of a text is not said in
// service.log here: the text's element is put there, for the caller to say with that field's own
// bound (TaskFieldBounds.h).
template <class Body>
bool LoadDataFile(const std::string& path, const DataFileKind& kind, Body&& body,
                  std::optional<platform::FileIdentity>* opened = nullptr,
                  std::string* textOverBound = nullptr) {
    pugi::xml_document document;
    pugi::xml_node root = ReadDataDocument(path, kind, document, opened);
    if (!root)
        return false;
    ElementBudget budget = DataFileBudget(kind);
    ElementReader reader(root, &budget);
    body(reader);
    if (!budget.Spent())
        return true;
    if (textOverBound && !budget.TextOverBound().empty())
        *textOverBound = budget.TextOverBound();
    else
        SayDataFileOverLimit(path, kind);
    return false;
}
