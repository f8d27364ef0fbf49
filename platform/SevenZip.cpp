#include "platform/SevenZip.h"

#include "platform/AtomicFile.h"
#include "platform/FitFileName.h"
#include "platform/FolderBelow.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A path the archiver cannot mistake for a switch or a list file.
std::string SafePath(const std::string& path) {
    if (!path.empty() && path[0] != '/')
        return "./" + path;
    return path;
}

// Reserves a fresh name beside the archive and frees it again for the archiver to create.
std::string TemporaryName(const std::string& archive) {
    const std::size_t slash = archive.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string name =
        archive.substr(0, start) + FitFileName(std::string_view(archive).substr(start), ".tmp.XXXXXX");
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {};
    ::close(fd);
    ::unlink(name.c_str());
    return name;
}

// The archiver's lines that tell what went wrong (else its last line), on one line. Its report of a
// failed system call ("System ERROR:" over "errno=28 : No space left on device") gives the system's
// text alone.
std::string ArchiverErrorLines(const std::string& output) {
    std::string lines, last;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        std::string line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t systemText = line.find(" : ");
        if (line.starts_with("errno=") && systemText != std::string::npos)
            lines += (lines.empty() ? "" : " ") + line.substr(systemText + 3);
        else if (line != "System ERROR:" &&
                 (line.find("ERROR") != std::string::npos || line.find("Error") != std::string::npos ||
                  line.find("Can't") != std::string::npos))
            lines += (lines.empty() ? "" : " ") + line;
        if (line.find_first_not_of(" \t") != std::string::npos)
            last = line;
        start = end + 1;
    }
    return (lines.empty() ? last : lines).substr(0, 1000);
}

// Whether the archiver asked for the password and gave up on it: it said the password was wrong
// (a 7z archive whose names are hidden: "Cannot open encrypted archive. Wrong password?", an item:
// "Wrong password"), or it asked and got no answer ("Break signaled").
bool FailedOnThePassword(const std::string& output) {
    return output.find("Wrong password") != std::string::npos ||
           (output.find("Enter password") != std::string::npos &&
            output.find("Break signaled") != std::string::npos);
}

// The archiver's report of a failed system call: "errno=28 : No space left on device".
bool HasSystemError(const std::string& output) {
    return output.starts_with("errno=") || output.find("\nerrno=") != std::string::npos;
}

// The descriptors that the paths of the arguments (an output folder's too) go through.
std::vector<int> DescriptorsIn(const std::vector<std::string>& args) {
    std::vector<int> descriptors;
    for (const std::string& arg : args) {
        int fd = DescriptorOfPath(arg);
        if (fd < 0 && arg.starts_with("-o"))
            fd = DescriptorOfPath(arg.substr(2));
        if (fd >= 0)
            descriptors.push_back(fd);
    }
    return descriptors;
}

} // namespace

std::string SevenZip::PasswordProblem(const std::string& type, const std::string& password) {
    if (password.find_first_of("\r\n") != std::string::npos)
        return "the archive password holds a line break";
    if (type == "zip" && std::any_of(password.begin(), password.end(),
                                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return "the zip format takes an archive password of ASCII characters only";
    return {};
}

std::string SevenZip::Result::Reason() const {
    switch (status) {
    case Status::Ok:
    case Status::Stopped:
        return {};
    case Status::NotFound:
        return "the archiver 7z was not found";
    case Status::NotStarted:
        return "the archiver could not be started";
    case Status::PasswordRefused:
        return output;
    case Status::Failed:
        return FailedOnThePassword(output) && !HasSystemError(output) ? kPasswordFailure
                                                                      : ArchiverErrorLines(output);
    case Status::FileError:
        return systemError == 0 ? "the archive could not be put in place" : std::strerror(systemError);
    }
    return {};
}

std::string SevenZip::Locate(const std::string& programFolder) {
    if (!programFolder.empty()) {
        std::string local = programFolder;
        if (local.back() != '/')
            local += '/';
        local += "7z";
        if (IsExecutableFile(local))
            return local;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && IsExecutableFile(dir + "/7z"))
            return dir + "/7z";
        start = end + 1;
    }
    return {};
}

SevenZip::Result SevenZip::Run(std::vector<std::string> args, const std::string& type,
                               const std::string& password, const StopCheck& stop,
                               int worstAcceptedExitCode) const {
    Result result;
    if (m_program.empty())
        return result;
    if (std::string problem = PasswordProblem(type, password); !problem.empty()) {
        result.status = Status::PasswordRefused;
        result.output = std::move(problem);
        return result;
    }
    // The program, then its arguments: built forwards (an insert at the front makes the compiler
    // see a null string where there is none, -Wnull-dereference).
    std::vector<std::string> argv;
    argv.reserve(args.size() + 1);
    argv.push_back(m_program);
    for (std::string& arg : args)
        argv.push_back(std::move(arg));
    std::string answer = password + "\n";
    ChildProcessResult run =
        RunChildProcess(argv, password.empty() ? nullptr : &answer, stop, DescriptorsIn(argv));
    result.exitCode = run.exitCode;
    result.output = std::move(run.output);
    if (!run.started)
        result.status = Status::NotStarted;
    else if (run.stopped)
        result.status = Status::Stopped;
    else if (run.exitCode < 0 || run.exitCode > worstAcceptedExitCode)
        result.status = Status::Failed;
    else
        result.status = Status::Ok;
    return result;
}

SevenZip::Result SevenZip::Pack(const std::string& archive, const std::string& type,
                                const std::vector<std::string>& files, const std::string& password, int level,
                                const StopCheck& stop) const {
    Result result;
    if (m_program.empty())
        return result;
    std::string temporary = TemporaryName(archive);
    if (temporary.empty()) {
        result.status = Status::FileError;
        result.systemError = errno;
        return result;
    }
    std::vector<std::string> args = {"a", "-t" + type, "-spd", "-y", "-bd"};
    if (level >= 1 && level <= 9)
        args.push_back("-mx" + std::to_string(level));
    // With a password, zip items are encrypted with AES-256 rather than the weak ZipCrypto, and a 7z
    // archive encrypts its header too, so that not even the file names can be read without it.
    if (!password.empty()) {
        args.push_back("-p");
        args.push_back(type == "zip" ? "-mem=AES256" : "-mhe=on");
    }
    args.push_back("--");
    args.push_back(SafePath(temporary));
    for (const auto& file : files)
        args.push_back(SafePath(file));

    result = Run(std::move(args), type, password, stop, 0);
    if (!result.Ok())
        ::unlink(temporary.c_str());
    else if (!PutAsideFileInPlace(temporary, archive)) {
        result.status = Status::FileError;
        result.systemError = errno;
    }
    return result;
}

SevenZip::Result SevenZip::Unpack(const std::string& archive, const std::string& folder,
                                  const std::string& password, const StopCheck& stop) const {
    return Run({"x", "-spd", "-y", "-bd", "-o" + folder, "--", SafePath(archive)}, "", password, stop, 1);
}

} // namespace platform
