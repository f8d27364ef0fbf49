#pragma once
// Text pieces that the trigger, view, routine, event and tablespace writers share.

#include "mysql/SqlTokens.h"

#include <string>
#include <string_view>

// The text with insertion put in front of the first occurrence of needle (which begins with a
// blank) outside quoted names, string literals and comments, read with the quoting of the SQL mode
// the text was written under, when needle occurs there at a position greater than 0; the text
// unchanged otherwise. Opens and closes the versioned comments around the parts of a CREATE
// statement ("*/ /*!50017" before " DEFINER="), whatever the names of its definer hold.
std::string InsertBeforeFirst(std::string text, std::string_view needle, std::string_view insertion,
                              SSqlQuoting quoting = {});

// A definer "user@host" split at its first "@". False, with both parts empty, when there is no
// "@", or it is the first or the last character.
bool SplitDefiner(std::string_view definer, std::string& user, std::string& host);

// The text for a "--" comment line: line breaks become blanks, so that a name cannot end the
// comment and put the rest of itself into the dump as a statement.
std::string CommentText(std::string_view text);

// Whether the SQL text, read with the quoting of the SQL mode it was written under, ends inside a
// "-- " or "#" comment (outside strings, quoted names and block comments), so that whatever is
// appended on its last line would be commented out.
bool EndsInLineComment(std::string_view sql, SSqlQuoting quoting = {});

// The text between "/*!" and the version, and " */"; on a line of its own when it ends in a line
// comment.
std::string VersionedComment(std::string_view version, std::string_view sql, SSqlQuoting quoting = {});
