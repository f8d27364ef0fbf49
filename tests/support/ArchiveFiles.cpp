/*
 * Test helpers for compressed data: an in-memory gzip through zlib, an archive built by running
 * the 7z archiver, and a listing of a folder's entry names.
 */
#include "support/ArchiveFiles.h"

#include "support/Process.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

namespace testsupport {

std::string GzipBytes(const std::string& bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK); // 16: gzip header
    // deflateBound gives an upper limit for the output, so a single deflate call with Z_FINISH
    // finishes the stream. The resize below trims the result to total_out.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void PackWith7z(const std::string& archive, const std::vector<std::string>& files,
                const std::vector<std::string>& switches) {
    // -y answers yes to every prompt and -bd turns off the progress display. The extra switches go
    // before the archive name.
    std::vector<std::string> argv{"7z", "a", "-y", "-bd"};
    argv.insert(argv.end(), switches.begin(), switches.end());
    argv.push_back(archive);
    argv.insert(argv.end(), files.begin(), files.end());
    ProcessResult r = RunProcess(argv);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    // Lists the top level only, without recursion. directory_iterator throws if the folder does
    // not exist.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace testsupport
