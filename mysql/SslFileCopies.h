#pragma once
// The SSL key, certificate and certificate-authority files of a connection as the client library
// gets them. The library opens the files it is named with a plain open: a FIFO there would hold the
// connection for good, a link would send it to any file, and a file that grows without end would
// take the memory. So each named file is read once here, as a regular file only (walked as
// platform/TrustedPath.h walks: no link another account may have put there, never a FIFO or a
// device, never waiting), and at most kMostSslFileBytes, into a sealed memory file of this process;
// the library is given that one's path through the descriptor (/proc/self/fd/N). Nothing done to
// the named file afterwards reaches the library. A folder of certificate authorities (the library
// opens the files in it by name when it checks a certificate) is given as a private temporary folder
// of copies: every entry of the named folder but its subfolders is read as a named file is, and one
// that cannot be (a FIFO, a socket, a link that may not be followed) refuses the connection with its
// name; at most kMostSslFolderFiles files of kMostSslFileBytes in all.

#include "model/SSSLOptions.h"

#include "platform/TemporaryFolder.h"

#include <cstdint>
#include <memory>
#include <string>

inline constexpr std::int64_t kMostSslFileBytes = std::int64_t{16} << 20;
// The most files a folder of certificate authorities holds (a system's own folder has some hundreds).
inline constexpr int kMostSslFolderFiles = 10'000;

class SslFileCopies {
public:
    SslFileCopies() = default;
    ~SslFileCopies();
    SslFileCopies(const SslFileCopies&) = delete;
    SslFileCopies& operator=(const SslFileCopies&) = delete;

    // Copies every file the options name; false, with problem naming the first file that cannot be
    // taken and why, otherwise.
    bool Take(const SSSLOptions& options, std::string& problem);

    // What the library is given for each file: the copy's path, or nullptr for a file not named.
    const char* Key() const { return Path(m_key); }
    const char* Cert() const { return Path(m_cert); }
    const char* Ca() const { return Path(m_ca); }
    // The folder of certificate authorities: the copies' folder, or nullptr for none named.
    const char* CaPath() const { return m_caFolder ? m_caPath.c_str() : nullptr; }

private:
    struct Copy {
        int fd = -1;
        std::string path;
    };
    static const char* Path(const Copy& copy) { return copy.fd >= 0 ? copy.path.c_str() : nullptr; }
    // One file into copy; "" or the problem.
    static std::string TakeFile(const std::string& named, Copy& copy);
    // The regular files of the named folder into m_caFolder; "" or the problem, with failed naming
    // the file it concerns (the folder itself when empty).
    std::string TakeFolder(const std::string& named, std::string& failed);

    Copy m_key, m_cert, m_ca;
    std::unique_ptr<platform::TemporaryFolder> m_caFolder;
    std::string m_caPath;
};
