/*
 * Gathers the server's key words, built-in function names and character set introducers; AddWords
 * runs each query and collects the first column of its rows in upper case.
 */
#include "mysql/CServerWords.h"

#include "mysql/CharsetIntroducers.h"
#include "mysql/TextUtil.h"

#include <algorithm>

namespace {

// Adds the first column of the query's rows in upper case; false when the server gave none.
bool AddWords(CSqlConnection& source, const std::string& sql, std::set<std::string>& words) {
    if (!source.Query(sql))
        return false;
    std::unique_ptr<CSqlResult> result = source.StoreResult();
    if (!result || result->NumFields() != 1 || result->NumRows() == 0)
        return false;
    while (result->FetchRow())
        if (!result->IsNull(0))
            words.insert(ToUpper(result->View(0)));
    return true;
}

} // namespace

CServerWords CServerWords::Read(CSqlConnection& source) {
    CServerWords words;
    words.m_known = AddWords(source, "SELECT WORD FROM information_schema.KEYWORDS", words.m_words);
    // Without key words, the set is cleared and function names are not read, so Has answers false
    // while Known is false.
    if (!words.m_known)
        words.m_words.clear();
    else
        AddWords(source, "SELECT FUNCTION FROM information_schema.SQL_FUNCTIONS", words.m_words);
    // The introducer query runs whatever the key word outcome; a listed set utf8mb4 yields
    // "_UTF8MB4", and a refused or empty list leaves the flag false.
    std::set<std::string> introducers;
    AddWords(source, "SELECT CONCAT('_', CHARACTER_SET_NAME) FROM information_schema.CHARACTER_SETS",
             introducers);
    words.m_unknownIntroducer =
        std::any_of(introducers.begin(), introducers.end(),
                    [](const std::string& word) { return !IsCharsetIntroducer(word); });
    return words;
}

bool CServerWords::Has(std::string_view word) const {
    return m_words.count(ToUpper(word)) != 0;
}
