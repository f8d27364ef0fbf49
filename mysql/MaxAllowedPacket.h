#pragma once
// The server's max_allowed_packet, and the longest statement it lets through.

#include "mysql/CSqlConnection.h"

#include <cstdint>
#include <limits>

// The server's max_allowed_packet; 0 when it cannot be read.
std::uint64_t ReadMaxAllowedPacket(CSqlConnection& connection);

// The longest statement a server of that max_allowed_packet takes: the packet holds the statement
// and one byte more, and must stay below the limit. The largest
// number (no limit) when the limit is not known (0).
std::uint64_t MaxStatementBytes(std::uint64_t maxAllowedPacket);
