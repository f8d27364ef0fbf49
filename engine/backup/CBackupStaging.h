#pragma once
// Where a backup run writes its files until they are whole: a private folder (mode 0700, a new
// unique name) made inside the folder of the final files, in which every file is created new. So
// the run never writes into, compresses or deletes a file it did not create, never follows a link
// someone put at a final name, and a final name only ever holds a whole file: the finished file
// (or its compressed form) is moved to its final name in one step. Whatever is still in the
// private folder when the object goes (the files of a stopped or failed run) goes with it.
//
// A final name that is a device (a fixed backup file such as /dev/null) is written in place.

#include "mysql/CDumpFile.h"
#include "platform/TemporaryFolder.h"

#include <functional>
#include <string>

class CBackupStaging {
public:
    // Whether an existing file at a final name may be replaced.
    using ReplaceRule = std::function<bool(const std::string& finalPath)>;

    explicit CBackupStaging(ReplaceRule mayReplace) : m_mayReplace(std::move(mayReplace)) {}
    CBackupStaging(const CBackupStaging&) = delete;
    CBackupStaging& operator=(const CBackupStaging&) = delete;

    // True when something has the final name that may not be replaced.
    bool Blocked(const std::string& finalPath) const;
    // Opens the file to write for the final name: new in the private folder (made on first use;
    // every file of a run lies in one folder), or the device in place. False (errno set) when the
    // folder or the file cannot be made.
    bool Open(CDumpFile& file, const std::string& finalPath);
    // Moves a file of the private folder to the final folder, under its own name, which becomes
    // finalPath; a file elsewhere (a device) stays and keeps its path. False with the log line
    // when the file cannot be moved (it then stays in the private folder).
    bool Publish(const std::string& path, std::string& finalPath, std::string& failure) const;

    // The log line of a final name that is taken.
    static std::string ExistsLine(const std::string& finalPath);

private:
    ReplaceRule m_mayReplace;
    std::string m_target; // the folder of the final files, as given, ending in '/'
    platform::TemporaryFolder m_folder;
};
