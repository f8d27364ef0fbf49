/*
 * Forwards every call to the wrapped connection and, when Query, StoreResult, UseResult,
 * NextResult or SelectDb fails, copies that connection's error into m_kept. Results come back
 * wrapped, so a failing row fetch is kept too. The kept error lasts until TakeError, even across
 * later calls that succeed.
 */
#include "engine/CErrorKeepingConnection.h"

#include "engine/CErrorKeepingResult.h"

#include <utility>

SServerError CErrorKeepingConnection::TakeError() {
    return std::exchange(m_kept, SServerError());
}

void CErrorKeepingConnection::KeepError() {
    // An error number of 0 leaves the earlier kept error in place.
    if (const unsigned number = m_connection.Errno(); number != 0)
        m_kept = SServerError{number, m_connection.Error()};
}

bool CErrorKeepingConnection::Query(std::string_view sql) {
    return Kept(m_connection.Query(sql));
}

std::unique_ptr<CSqlResult> CErrorKeepingConnection::StoreResult() {
    return Kept(m_connection.StoreResult());
}

std::unique_ptr<CSqlResult> CErrorKeepingConnection::UseResult() {
    return Kept(m_connection.UseResult());
}

// Only a positive value is taken as a failure; 0 and negative values pass on without keeping
// anything.
int CErrorKeepingConnection::NextResult() {
    const int next = m_connection.NextResult();
    if (next > 0)
        KeepError();
    return next;
}

bool CErrorKeepingConnection::SelectDb(const std::string& database) {
    return Kept(m_connection.SelectDb(database));
}

bool CErrorKeepingConnection::Kept(bool ok) {
    if (!ok)
        KeepError();
    return ok;
}

std::unique_ptr<CSqlResult> CErrorKeepingConnection::Kept(std::unique_ptr<CSqlResult> result) {
    if (!result) {
        KeepError();
        return result;
    }
    // The wrapper holds *this, so the result must not outlive this connection.
    return std::make_unique<CErrorKeepingResult>(std::move(result), *this);
}
