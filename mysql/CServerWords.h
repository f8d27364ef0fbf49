#pragma once
// The words the source server gives a meaning of its own: its key words, which it puts in quotes
// itself when it writes names bare (SQL_QUOTE_SHOW_CREATE=0), the names of its built-in functions,
// which an unqualified call reaches before a stored function of that name, and whether it has a
// character set beyond those whose introducers every name is checked against (IsCharsetIntroducer):
// "_" + its name would read as the start of a literal where a bare name stands.

#include "mysql/CSqlConnection.h"

#include <set>
#include <string>
#include <string_view>

class CServerWords {
public:
    // The words of information_schema.KEYWORDS and SQL_FUNCTIONS (MariaDB 10.6 on; MySQL 8.0 has the
    // key words alone). Unknown when the server lists no key words. The character sets of
    // information_schema.CHARACTER_SETS, whichever words it lists.
    static CServerWords Read(CSqlConnection& source);

    // Whether the server listed its words.
    bool Known() const { return m_known; }
    // Whether the word (in any letter case) is one of them.
    bool Has(std::string_view word) const;
    // Whether the server lists a character set whose introducer IsCharsetIntroducer does not know: a
    // name spelled like it is not seen to need quotes.
    bool HasUnknownIntroducer() const { return m_unknownIntroducer; }

private:
    bool m_known = false;
    std::set<std::string> m_words; // upper case
    bool m_unknownIntroducer = false;
};
