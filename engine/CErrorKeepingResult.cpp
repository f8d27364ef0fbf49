/*
 * Passes rows through; an end of rows that Failed keeps the error.
 */
#include "engine/CErrorKeepingResult.h"

bool CErrorKeepingResult::FetchRow() {
    if (m_result->FetchRow())
        return true;
    if (m_result->Failed())
        m_connection.KeepError();
    return false;
}
