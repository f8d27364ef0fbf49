/*
 * Reads the server's key words once so that bare names can be checked against them in any letter
 * case.
 */
#include "mysql/CServerKeywords.h"

#include "mysql/TextUtil.h"

CServerKeywords CServerKeywords::Read(CSqlConnection& source) {
    CServerKeywords keywords;
    if (!source.Query("SELECT WORD FROM information_schema.KEYWORDS"))
        return keywords;
    std::unique_ptr<CSqlResult> result = source.StoreResult();
    if (!result || result->NumFields() != 1 || result->NumRows() == 0)
        return keywords;
    while (result->FetchRow()) {
        // A NULL word drops the whole list: the default object, not known, treats every word as a
        // possible key word.
        if (result->IsNull(0))
            return CServerKeywords();
        keywords.m_words.insert(ToUpper(result->View(0)));
    }
    keywords.m_known = true;
    return keywords;
}

bool CServerKeywords::MayBeKeyword(std::string_view word) const {
    return !m_known || m_words.count(ToUpper(word)) != 0;
}
