#pragma once
// A result set of the MySQL C API behind the CSqlResult seam.

#include "mysql/CSqlResult.h"

#include <mysql.h>

#include <vector>

class CMySQLResult : public CSqlResult {
public:
    // Takes ownership of result; mysql is the connection it came from; streamed for the results of
    // mysql_use_result, whose rows can fail to arrive.
    CMySQLResult(MYSQL* mysql, MYSQL_RES* result, bool streamed);
    ~CMySQLResult() override;
    CMySQLResult(const CMySQLResult&) = delete;
    CMySQLResult& operator=(const CMySQLResult&) = delete;

    unsigned NumFields() const override;
    std::uint64_t NumRows() const override;
    const SSqlField* Field(unsigned column) const override;
    bool FetchRow() override;
    bool Failed() const override { return m_failed; }
    const char* Value(unsigned column) const override;
    unsigned long Length(unsigned column) const override;

private:
    MYSQL* m_mysql;
    MYSQL_RES* m_result;
    bool m_streamed;
    std::vector<SSqlField> m_fields;
    MYSQL_ROW m_row = nullptr;
    unsigned long* m_lengths = nullptr;
    bool m_failed = false;
};
