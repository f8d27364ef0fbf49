#pragma once
// Which statements may go out together with others in one query of the multi-statement mode,
// joined with ";", and how many.
//
// The server cuts such a query where its own parser finds a statement's end, so a statement may
// be joined only when that end is certainly its last byte and it gives exactly one result: it
// begins with a word of a known single-result kind (INSERT, REPLACE, UPDATE, DELETE, SELECT,
// CREATE, DROP, ALTER, TRUNCATE, RENAME, LOCK, UNLOCK, USE, START, COMMIT, ROLLBACK; not CALL,
// EXECUTE, SET or a compound block), holds no ";", "#", "--" or "/*" outside quoted text and no
// unclosed quote. Quoted text is read as the session reads it (backslashEscapes: without
// NO_BACKSLASH_ESCAPES); a backslash inside double quotes (an identifier under ANSI_QUOTES) or,
// when backslashMayEndACharacter (CSqlConnection), right after a byte above 127 makes the
// reading uncertain, and such a statement goes alone. Anything else goes alone as well: a routine
// or trigger body with its ";"s, a comment that would swallow what follows.

#include <cstddef>
#include <string_view>

// The most statements, and bytes of statements, that go out together in one query.
inline constexpr std::size_t kMostJoinedStatements = 1000;
inline constexpr std::size_t kMostJoinedBytes = 1024 * 1024;

bool IsJoinableStatement(std::string_view statement, bool backslashEscapes, bool backslashMayEndACharacter);
