#pragma once
// Names and texts of the dump writers: quoting, LIKE patterns, delimiters and the database qualifier.

#include "mysql/SqlTokens.h"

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

// The text with every qualifier that names the database taken away, so that the statement acts on
// the database that is current where it is replayed: the database's name as a name of its own, bare
// or quoted, directly before "." ("shop.t", "`shop`.t" become "t"). The name stays everywhere else:
// inside string literals, comments and longer names ("myshop.t", 'www.shop.com'), and where it is
// itself qualified ("other.shop.id": the table shop of the database other). The text is read with
// the quoting of the SQL mode it was written under; the code inside "/*!...*/" is read as code.
std::string RemoveDatabaseQualifier(std::string_view text, std::string_view database,
                                    SSqlQuoting quoting = {});
