#pragma once
// Helpers for tests of the data files: the frame coded here on its own (not with the program's
// code), the data folder set for one test, and records turned into text for comparing them.

#include "model/DataFolderUse.h"
#include "model/ElementWriter.h"
#include "model/xml_string_writer.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The XML text of data-file bytes: everything after the first four bytes, each ^ key.
std::string DataFileText(const std::string& fileBytes, std::uint8_t key);
// Data-file bytes for a text: C7 FE BD FA, then every text byte ^ key.
std::string DataFileBytes(const std::string& text, std::uint8_t key);
// The XML text of the data file at path.
std::string ReadDataFileText(const std::string& path, std::uint8_t key);
void WriteDataFileText(const std::string& path, const std::string& text, std::uint8_t key);

// The one way a test sets the data folder (model/DataFolderUse.h DataFolderPath()): chosen for the
// life of the object, the folder's use left as it was; then the folder and its use are put back as
// they were. With programFolder, g_strProgramFolder is set and put back too.
class ScopedDataFolder {
public:
    explicit ScopedDataFolder(const std::string& dataFolder);
    ScopedDataFolder(const std::string& dataFolder, const std::string& programFolder);
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

private:
    std::string m_dataFolder;
    FolderUse m_use;
    std::string m_othersMayWrite;
    std::optional<std::string> m_programFolder;
};

// A record's elements as the data files write them: equal texts mean equal records, field by
// field (records that have no == of their own, or one that compares names only).
template <class R> std::string ElementsText(const R& record) {
    pugi::xml_document document;
    ElementWriter writer(document.append_child("R"));
    writer.Group("G", record);
    xml_string_writer out;
    document.save(out, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_auto);
    return out.result;
}
template <class R> std::string ElementsText(const std::vector<R>& records) {
    std::string text;
    for (const R& record : records)
        text += ElementsText(record);
    return text;
}

} // namespace testsupport
