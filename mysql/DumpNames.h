#pragma once
// Names and texts of the dump writers: quoting, LIKE patterns and delimiters.

#include "mysql/SqlTokens.h"

#include <functional>
#include <string>
#include <string_view>

// True when a statement must quote the name: anything but letters, digits, "_" and "$", a leading
// digit, a reserved word, a character-set introducer (IsCharsetIntroducer), or no name at all.
bool NameNeedsQuotes(std::string_view name);

// The name between back-quotes, with every back-quote inside it doubled, when quote is not 0 or
// the name needs quotes; the name itself otherwise (a plain name with quote 0).
std::string QuoteName(std::string_view name, int quote);

// The server's text, whose names stand in back-quotes, with the quotes taken off every name that may
// stand bare: a name that needs no quotes (NameNeedsQuotes) and that isKeyword does not take for a
// key word of the server (the server quotes those itself when it writes bare names). A name that
// a word touches stays quoted, and so does one the text ends inside. Literals and comments stay as
// they are; the code inside "/*!...*/" is read as code.
std::string UnquoteBareNames(std::string_view text, const std::function<bool(std::string_view)>& isKeyword);

// The text as a quoted LIKE pattern that matches exactly the text: backslashes doubled, then
// single quotes, "_" and "%" preceded by a backslash, all between single quotes.
std::string QuoteForLike(std::string_view text);

// The delimiter for a CREATE statement given to the DELIMITER command: the shortest run of two or
// more semicolons that does not occur in the text (a run of 1536 at most).
std::string MakeRoutineDelimiter(std::string_view createText);
