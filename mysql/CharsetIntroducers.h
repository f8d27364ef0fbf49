#pragma once
// The words the server reads as a character-set introducer ("_latin1'text'", "_binary 0x41"):
// "_" followed by the name of a character set, and "_filename". A name spelled like one must be
// quoted in a statement, or the server takes it for the introducer of the literal it then expects.

#include <string_view>

// True when the word, in any case, is "_" + a character set of MariaDB 10.11 or MySQL 8 (with the
// alias utf8), or "_filename". The server's own list (CServerWords) adds those it knows beyond.
bool IsCharsetIntroducer(std::string_view word);
