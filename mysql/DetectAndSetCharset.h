#pragma once
// The character-set rule of a connection.

#include "mysql/CSqlConnection.h"

#include <cstdint>
#include <string>

// The character set that the setting text (a server record's CHAR_SET) asks for, in lower case;
// the empty text when it asks for none. Below 4.1.0, and for "don't detect" / "do not detect"
// (any case, blanks around), none. An empty setting or "auto-detect" takes the server's character
// set, or the current database's when level is 1; none when that cannot be read. Nothing is
// changed on the session.
std::string DetectCharset(CSqlConnection& connection, std::uint8_t level, unsigned long serverVersion,
                          const std::string& setting);

// DetectCharset, and the character set it names put into force on the connection with SET NAMES;
// returns its name (nothing is sent for the empty text).
std::string DetectAndSetCharset(CSqlConnection& connection, std::uint8_t level, unsigned long serverVersion,
                                const std::string& setting);
