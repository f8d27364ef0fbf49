#pragma once
// The key words of the source server, which it puts in quotes itself when it writes names bare
// (SQL_QUOTE_SHOW_CREATE=0): a dump that writes names bare keeps their quotes.

#include "mysql/CSqlConnection.h"

#include <set>
#include <string>
#include <string_view>

class CServerKeywords {
public:
    // The words of information_schema.KEYWORDS (MariaDB 10.6 and MySQL 8.0 on); a server without
    // the table, or one that refuses it, leaves every word a possible key word.
    static CServerKeywords Read(CSqlConnection& source);

    // False only when the server listed its key words and the word (in any letter case) is none.
    bool MayBeKeyword(std::string_view word) const;

private:
    bool m_known = false;
    std::set<std::string> m_words; // upper case
};
