#include "model/ServiceLog.h"

#include "model/DataFileNames.h"
#include "model/DataFolderUse.h"
#include "platform/Clock.h"
#include "platform/FolderBelow.h"
#include "platform/NewEntryModes.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string ServiceLogLine(const std::string& message) {
    platform::DateTime now = platform::Clock::Now();
    bool valid = now.IsValid();
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "[%d-%02d-%02d  %02d:%02d:%02d]\t\t", valid ? now.Year() : -1,
                  valid ? now.Month() : -1, valid ? now.Day() : -1, valid ? now.Hour() : -1,
                  valid ? now.Minute() : -1, valid ? now.Second() : -1);
    return stamp + message + "\r\n";
}

std::atomic<const char*> g_EchoProgram{nullptr};
std::atomic<bool> g_UnwritableSaid{false};

// A message logged before the start chose the data folder, on standard error.
void EchoBeforeTheFolder(const std::string& message) {
    const char* program = g_EchoProgram.load();
    if (!message.empty())
        std::fprintf(stderr, "%s: %s\n", program != nullptr ? program : program_invocation_short_name,
                     message.c_str());
}

// The message on standard error, after the one line that says why the log is not written.
void EchoUnwritten(const std::string& path, const std::string& message, int error) {
    const char* program = g_EchoProgram.load();
    if (program == nullptr)
        return;
    if (!g_UnwritableSaid.exchange(true))
        std::fprintf(stderr, "%s: cannot write the log %s: %s; its lines go here instead.\n", program,
                     path.c_str(), std::strerror(error));
    if (!message.empty())
        std::fprintf(stderr, "%s: %s\n", program, message.c_str());
}

} // namespace

void EchoServiceLogWhenUnwritable(const char* program) {
    g_EchoProgram = program;
}

bool WriteServiceLog(const std::string& message, LogEcho echo) {
    const std::string& dataFolder = DataFolderPath();
    if (dataFolder.empty()) {
        if (echo == LogEcho::WhenUnwritable)
            EchoBeforeTheFolder(message);
        return false;
    }
    // Appending with O_APPEND and one write per line: writers in this or another process never
    // collide or overwrite each other's lines.
    const std::string path = ServiceLogFileIn(dataFolder);
    const platform::FolderHandle folder(platform::OpenFolderBelow(dataFolder, ""));
    // Never through a link, never a FIFO put in its place.
    const int fd = folder.IsOpen() ? platform::OpenRegularFileAt(folder.Fd(), ServiceLogFileIn(""),
                                                                 O_WRONLY | O_CREAT | O_APPEND)
                                   : -1;
    if (fd < 0) {
        if (echo == LogEcho::WhenUnwritable)
            EchoUnwritten(path, message, errno);
        return false;
    }
    platform::GiveFolderFileMode(fd, path);
    bool ok = true;
    if (!message.empty()) {
        std::string line = ServiceLogLine(message);
        ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }
    const int error = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok && echo == LogEcho::WhenUnwritable)
        EchoUnwritten(path, message, errno != 0 ? errno : error);
    return ok;
}
