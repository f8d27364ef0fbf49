/*
 * Reads the server's max_allowed_packet as text and turns it into the longest statement that the
 * server accepts.
 */
#include "mysql/MaxAllowedPacket.h"

#include "mysql/FirstValue.h"

#include <charconv>
#include <optional>
#include <string>

std::uint64_t ReadMaxAllowedPacket(CSqlConnection& connection) {
    const std::optional<std::string> value = FirstValue(connection, "SELECT @@max_allowed_packet");
    std::uint64_t packet = 0;
    // A missing value, or text that is not a whole unsigned number, gives 0, which means the limit
    // is unknown.
    if (!value || std::from_chars(value->data(), value->data() + value->size(), packet).ec != std::errc())
        return 0;
    return packet;
}

std::uint64_t MaxStatementBytes(std::uint64_t maxAllowedPacket) {
    // Example: 1024 gives 1022. Both 0 and 1 give the largest value, so nothing is cut.
    return maxAllowedPacket >= 2 ? maxAllowedPacket - 2 : std::numeric_limits<std::uint64_t>::max();
}
