/*
 * Builds the log text for a statement's start. It rereads the file from byte 0 up to the offset,
 * counting line breaks, then reads at most 81 bytes from there. Those bytes are cut at the first
 * line break and, past 80 bytes, back to a whole character.
 */
#include "engine/restore/StatementStartText.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kMostShownBytes = 80;

} // namespace

std::string StatementStartText(platform::ExclusiveFile& file, std::int64_t offset,
                               const platform::StopCheck& stop) {
    if (offset < 0 || !file.Seek(0))
        return {};
    std::array<char, 64 * 1024> block{};
    std::int64_t line = 1;
    for (std::int64_t at = 0; at < offset;) {
        if (stop && stop())
            return {};
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(block.size(), offset - at));
        const std::int64_t read = file.Read(block.data(), wanted);
        if (read <= 0)
            return {};
        line += std::count(block.data(), block.data() + read, '\n');
        at += read;
    }
    const std::int64_t read = file.Read(block.data(), kMostShownBytes + 1);
    if (read < 0)
        return {};
    std::string_view start(block.data(), static_cast<std::size_t>(read));
    start = start.substr(0, start.find_first_of("\r\n"));
    bool cut = false;
    if (start.size() > kMostShownBytes) {
        std::size_t end = kMostShownBytes;
        // Steps back over UTF-8 continuation bytes (10xxxxxx): with a two-byte character at bytes
        // 79 and 80, end moves to 79 and bytes 0 to 78 are kept.
        while (end > 0 && (static_cast<unsigned char>(start[end]) & 0xC0) == 0x80)
            --end; // a character is never cut
        start = start.substr(0, end);
        cut = true;
    }
    return "line " + std::to_string(line) + ": " + std::string(start) + (cut ? " ..." : "");
}
