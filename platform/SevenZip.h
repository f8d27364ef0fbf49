#pragma once
// The external archiver "7z" (Debian package p7zip-full), used to pack backup files into 7z or zip
// archives and to unpack them again.
//
// The program is run by argument vector, never through a shell, and its exit code is checked.
// Paths are passed after "--" with wildcard matching switched off, and a relative path gets "./"
// in front, so no file name is ever taken for a switch, a wildcard or a list file.
//
// A path of the form platform::DescriptorPath (through a descriptor of ours, "/proc/self/fd/N/…") is
// given to the archiver with that descriptor, so it reaches exactly the folder or file we opened: a
// run hands it the archive it opened and the private folder it made, and whoever may rename a folder
// on the way to them cannot send the archiver anywhere else.
//
// A password never appears on the command line (where every user could read it): the archiver is
// given "-p" without a value when packing, which makes it ask for the password, and it asks by
// itself when unpacking an encrypted item. It runs without a controlling terminal, so it reads the
// answer from its standard input, where the password is written.

#include "platform/ChildProcess.h"

#include <string>
#include <vector>

namespace platform {

class SevenZip {
public:
    enum class Status {
        Ok,
        NotFound,        // no archiver program
        NotStarted,      // the program could not be started
        PasswordRefused, // the archiver cannot take the password (PasswordProblem); it was not run
        Failed,          // the archiver reported an error (exit code in the result)
        Stopped,         // the stop check ended the archiver
        FileError,       // the archive could not be put in place
    };
    struct Result {
        Status status = Status::NotFound;
        int exitCode = -1;
        std::string output;
        int systemError = 0; // FileError: the system's error number
        bool Ok() const { return status == Status::Ok; }
        // Why it failed, on one line: that there is no archiver or it could not start, why the
        // password was refused, the archiver's error lines (the system's text where it gives one,
        // such as "No space left on device", else its last line; kPasswordFailure when it asked
        // for the password and refused the one given or had none), or the system's text of a
        // FileError; "" when Ok or Stopped.
        std::string Reason() const;
    };

    // The reason of an unpacking that failed on the password: the archiver cannot tell a wrong
    // password from damaged encrypted data.
    static constexpr const char* kPasswordFailure =
        "wrong or missing archive password (or the archive is damaged)";

    // Why the archiver cannot take the password for an archive of the type ("7z", "zip"; "" for
    // any type, when unpacking), or "" when it can: no password holds a line break (the password
    // is answered on a line), and a zip password only ASCII characters (the archiver refuses any
    // other for the zip format, while 7z takes them).
    static std::string PasswordProblem(const std::string& type, const std::string& password);

    // "7z" in the program folder when it is an executable file there, else the first executable
    // "7z" on PATH; empty when there is none.
    static std::string Locate(const std::string& programFolder);

    explicit SevenZip(std::string program) : m_program(std::move(program)) {}
    const std::string& Program() const { return m_program; }

    // The archiver's own compression level: Pack's level when none is given.
    static constexpr int kDefaultLevel = 0;

    // Packs the files, in this order, into a new archive of the type "7z" or "zip", encrypted with
    // the password when it is not empty (AES-256; a 7z archive hides its file names too), at the level from 1
    // (fastest) to 9 (smallest); another level leaves the archiver's own. The archive is private to the user
    // (mode 0600). The archive is written under a temporary name beside the final one, synced, and renamed
    // into place only when the archiver ended with exit code 0 (a warning such as a missing input file counts
    // as failure); an archive already there is replaced, never added to. On failure nothing is left behind.
    Result Pack(const std::string& archive, const std::string& type, const std::vector<std::string>& files,
                const std::string& password, int level = kDefaultLevel, const StopCheck& stop = {}) const;

    // Unpacks every item of the archive, with its stored folders, into an existing folder,
    // overwriting files there. Exit code 0, or 1 (warnings), counts as success. Without a password
    // an encrypted item fails. Archives of the older forms (zip with ZipCrypto, 7z with its names in
    // the clear) unpack as well.
    Result Unpack(const std::string& archive, const std::string& folder, const std::string& password,
                  const StopCheck& stop = {}) const;

private:
    // type: the archive type of a packing, "" when unpacking (for PasswordProblem).
    Result Run(std::vector<std::string> args, const std::string& type, const std::string& password,
               const StopCheck& stop, int worstAcceptedExitCode) const;

    std::string m_program;
};

} // namespace platform
