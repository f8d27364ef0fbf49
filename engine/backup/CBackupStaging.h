#pragma once
// Where a backup run writes its files until they are whole: a private folder (mode 0700, a new
// unique name) made inside the folder of the final files, in which every file is created new. So
// the run never writes into, compresses or deletes a file it did not create, never follows a link
// someone put at a final name, and a final name only ever holds a whole file: the finished file
// (or its compressed form) is moved to its final name in one step. Whatever is still in the
// private folder when the object goes (the files of a stopped or failed run) goes with it.
//
// The folder of the final files is reached once, as platform/TrustedPath.h says, and everything
// after goes through descriptors: the private folder is made, written, emptied and removed through
// its own (platform/TemporaryFolder.h), and a file moves from it into the final folder by name in
// each descriptor. An account that may write the final folder (a member's backup folder) and swaps
// the private folder or the final one for a link meanwhile sends no file anywhere else.
//
// Every run gets files of its own: a final name that something the run may not replace already has
// (another task's backup of the same minute) is not taken; the file is claimed under the name
// numbered before its extension ("…_2.sql", NumberedBackupFileName), the first such name that is
// free at the moment of the claim, which no other run can then take.
//
// A final name that is a device (a fixed backup file such as /dev/null) is written in place.

#include "mysql/CDumpFile.h"
#include "platform/FolderBelow.h"
#include "platform/TemporaryFolder.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class CBackupStaging {
public:
    // Whether an existing file at a final name may be replaced; asked only when a name is taken.
    using ReplaceRule = std::function<bool(const std::string& finalPath)>;

    explicit CBackupStaging(ReplaceRule mayReplace) : m_mayReplace(std::move(mayReplace)) {}
    CBackupStaging(const CBackupStaging&) = delete;
    CBackupStaging& operator=(const CBackupStaging&) = delete;

    // Opens the file to write for the final name: new in the private folder (made on first use;
    // every file of a run lies in one folder), or the device in place. False (errno set) when the
    // folder or the file cannot be made; RefusedLink() then names a link on the way to the final
    // folder that may not be followed, if that was why.
    bool Open(CDumpFile& file, const std::string& finalPath);
    // The private folder (a descriptor) holding the files Open made; -1 before the first.
    int Folder() const { return m_folder.Fd(); }
    // The folder of the final files, as given, ending in '/' (empty before the first Open).
    const std::string& TargetFolder() const { return m_target; }
    // Deletes a file of the private folder (a run's file that is not whole); a device stays.
    void Discard(const std::string& path) const;
    // Moves a file of the private folder to the final folder, under its own name or, when that is
    // taken by something the run may not replace, the first free numbered name; finalPath becomes
    // the name it took. A file elsewhere (a device) stays and keeps its path. False with the log
    // line when the file cannot be moved (it then stays in the private folder).
    bool Publish(const std::string& path, std::string& finalPath, std::string& failure) const;
    // The final name a file of the private folder was made for (with the ending its compression
    // added, for a file named by NameAsPublished).
    std::string IntendedPath(const std::string& path) const;
    // Gives a file of the private folder the name under which, with `ending` (".7z") added, Publish
    // would put it in place now: its own, or the first free numbered one, so that an archive made of
    // it holds it under the name of the archive ("…_2.sql" in "…_2.sql.7z"), and archives of two runs
    // unpacked into one folder keep both. path becomes its new name. False (errno set) when it cannot
    // be renamed; it then keeps its name.
    bool NameAsPublished(std::string& path, const std::string& ending);

    // The link that made the last Open fail; "" when none did.
    const std::string& RefusedLink() const { return m_refusedLink; }

    // The log line when a final name and every numbered name after it are taken.
    static std::string ExistsLine(const std::string& finalPath);

private:
    // True when the path names a file of the private folder.
    bool IsStaged(const std::string& path) const;
    // Whether Publish could put a file at the name in the final folder now.
    bool MayTake(const std::string& name) const;

    ReplaceRule m_mayReplace;
    std::string m_target; // the folder of the final files, as given, ending in '/'
    std::unique_ptr<platform::FolderHandle> m_targetFolder; // that folder, once reached
    std::string m_refusedLink;
    platform::TemporaryFolder m_folder;
    std::map<std::string, std::string> m_intended; // by name in the private folder: the name it was made for
};
