#pragma once
// The character-set rule of a connection.

#include "mysql/CSqlConnection.h"

#include <cstdint>
#include <string>

// Puts the character set that the setting text (a server record's CHAR_SET) asks for into force
// on the connection with SET NAMES and returns its name; the empty text when nothing was set.
// Below 4.1.0, and for "don't detect" / "do not detect" (any case, blanks around), nothing is
// sent. An empty setting or "auto-detect" takes the server's character set, or the current
// database's when level is 1; when that cannot be read, nothing is set. Any other setting is used
// in lower case.
std::string DetectAndSetCharset(CSqlConnection& connection, std::uint8_t level, unsigned long serverVersion,
                                const std::string& setting);
