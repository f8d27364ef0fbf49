/*
 * Converts between data-file bytes and their XML text, and switches the data folder, and
 * optionally the program folder, for the life of one test object. A file's bytes are a four-byte
 * frame followed by the text with each byte XORed with a one-byte key. ScopedDataFolder reads the
 * current folder, its use and the others-may-write words before it switches, then puts them back
 * in its destructor.
 */
#include "support/DataFiles.h"

#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "support/TempFolder.h"

namespace testsupport {

std::string DataFileText(const std::string& fileBytes, std::uint8_t key) {
    // Files of four bytes or fewer give empty text. The four frame bytes are skipped without being
    // checked.
    std::string text = fileBytes.size() > 4 ? fileBytes.substr(4) : std::string();
    // XOR with the same key undoes itself, so DataFileText(DataFileBytes(t, k), k) gives back t.
    // For example, with key 0x20, 'A' (0x41) becomes 0x61 and back.
    for (char& c : text)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
    return text;
}

std::string DataFileBytes(const std::string& text, std::uint8_t key) {
    std::string bytes = "\xC7\xFE\xBD\xFA";
    for (char c : text)
        bytes += static_cast<char>(static_cast<unsigned char>(c) ^ key);
    return bytes;
}

std::string ReadDataFileText(const std::string& path, std::uint8_t key) {
    return DataFileText(ReadWholeFile(path), key);
}

void WriteDataFileText(const std::string& path, const std::string& text, std::uint8_t key) {
    WriteWholeFile(path, DataFileBytes(text, key));
}

ScopedDataFolder::ScopedDataFolder(const std::string& dataFolder)
    : m_dataFolder(DataFolderPath()), m_use(CurrentFolderUse()), m_othersMayWrite(OthersMayWriteWords()) {
    // The saved values are read in the member initializers, so they hold the state from before
    // this switch.
    ChooseDataFolder(dataFolder);
    // Applies the use saved before the switch to the newly chosen folder.
    DecideFolderUse(m_use, m_othersMayWrite);
}

ScopedDataFolder::ScopedDataFolder(const std::string& dataFolder, const std::string& programFolder)
    : ScopedDataFolder(dataFolder) {
    // The delegating constructor has already switched the data folder. The old program folder is
    // saved only here, so the destructor restores it only for objects built with this constructor.
    m_programFolder = g_strProgramFolder;
    g_strProgramFolder = programFolder;
}

ScopedDataFolder::~ScopedDataFolder() {
    // Puts back the saved folder first, then its saved use, in the same order as the constructor.
    ChooseDataFolder(m_dataFolder);
    DecideFolderUse(m_use, m_othersMayWrite);
    if (m_programFolder)
        g_strProgramFolder = *m_programFolder;
}

} // namespace testsupport
