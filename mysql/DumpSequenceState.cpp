/*
 * Reads a sequence's current next value and cycle count and writes one SETVAL statement that puts
 * the sequence back to that state on replay. Both values are checked to be whole numbers before
 * they are spliced into the statement as text.
 */
#include "mysql/DumpSequenceState.h"

#include "mysql/CStatementList.h"
#include "mysql/DumpNames.h"

#include <string_view>

namespace {

// A whole number as the server writes one: digits, with a leading minus.
bool IsWholeNumber(std::string_view text) {
    // One leading minus is allowed, but "-" alone is empty after it and fails.
    if (text.starts_with('-'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

bool DumpSequenceState(const SDumpSettings& dump, const std::string& sequence) {
    CSqlConnection& source = *dump.source;
    const std::string quoted = QuoteName(sequence, dump.quote);
    // The sequence is selected like a table, and its single row gives the next value not yet
    // cached and the cycle count.
    if (!source.Query("SELECT next_not_cached_value, cycle_count FROM " + quoted))
        return false;
    std::unique_ptr<CSqlResult> result = source.StoreResult();
    if (!result || !result->FetchRow() || result->IsNull(0) || result->IsNull(1) ||
        !IsWholeNumber(result->View(0)) || !IsWholeNumber(result->View(1))) {
        if (dump.failure)
            *dump.failure = "The sequence " + sequence + " gave no state to back up!";
        return false;
    }
    CStatementList list(dump);
    // The 0 marks the value as not yet used, so the next NEXTVAL after replay returns it.
    list.Add("SELECT SETVAL(" + quoted + ", " + result->Text(0) + ", 0, " + result->Text(1) + ")");
    return list.FinalFlush(";", 0);
}
