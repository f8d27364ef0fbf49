#pragma once
// Names and texts of the dump writers: quoting, LIKE patterns, delimiters and the database prefix.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// True when a statement must quote the name: anything but letters, digits, "_" and "$", a leading
// digit, a reserved word, or no name at all.
bool NameNeedsQuotes(std::string_view name);

// The name between back-quotes, with every back-quote inside it doubled, when quote is not 0 or
// the name needs quotes; the name itself otherwise (a plain name with quote 0).
std::string QuoteName(std::string_view name, int quote);

// The text as a quoted LIKE pattern that matches exactly the text: backslashes doubled, then
// single quotes, "_" and "%" preceded by a backslash, all between single quotes.
std::string QuoteForLike(std::string_view text);

// The delimiter for a CREATE statement given to the DELIMITER command: the shortest run of two or
// more semicolons that does not occur in the text (a run of 1536 at most).
std::string MakeRoutineDelimiter(std::string_view createText);

// Copies the texts, up to the first nullptr among them, one after the other into buffer, cut at
// size - 1 bytes and zero-terminated; returns the position of the terminating zero so a further
// call can go on from there. Nothing is written when size is 0.
char* ConcatStrings(char* buffer, std::size_t size, std::initializer_list<const char*> texts);

// The prefix that names an object of the database in a server's CREATE and DROP texts: the quoted
// database name and ".".
std::string DatabasePrefix(std::string_view database, int quote);
// The text with every occurrence of the prefix removed, so that the statement acts on the
// database that is current where it is replayed.
std::string RemoveDatabasePrefix(std::string text, std::string_view prefix);
