#pragma once
// The names inside the server's own texts (CREATE TABLE, CREATE VIEW) as the dump's quote flag
// wants them. The source is always asked for quoted names: asked for bare ones, the server leaves
// names such as 1e3 or 0x1f bare, which then read as numbers, and it cannot show a routine named so.

#include "mysql/SDumpSettings.h"

#include <string>

// SET SQL_QUOTE_SHOW_CREATE=1 on the source, unless the dump's shortcuts know it was sent.
void AskForQuotedNames(const SDumpSettings& dump);

// The server's text (its names quoted) under the dump's quote flag: as it is with quote 1; with 0,
// the names that may stand bare lose their quotes (UnquoteBareNames), but those of the words the
// server knows (the dump's words: key words and built-in functions; every name when they are not
// known).
std::string NamesUnderQuoteFlag(const SDumpSettings& dump, std::string text);
