#pragma once
// A result set that passes every call on to another and, when its rows end with an error, has its
// CErrorKeepingConnection keep that error.

#include "engine/CErrorKeepingConnection.h"
#include "mysql/CSqlResult.h"

#include <memory>

class CErrorKeepingResult : public CSqlResult {
public:
    CErrorKeepingResult(std::unique_ptr<CSqlResult> result, CErrorKeepingConnection& connection)
        : m_result(std::move(result)), m_connection(connection) {}

    unsigned NumFields() const override { return m_result->NumFields(); }
    std::uint64_t NumRows() const override { return m_result->NumRows(); }
    const SSqlField* Field(unsigned column) const override { return m_result->Field(column); }
    bool FetchRow() override;
    bool Failed() const override { return m_result->Failed(); }
    const char* Value(unsigned column) const override { return m_result->Value(column); }
    unsigned long Length(unsigned column) const override { return m_result->Length(column); }

private:
    std::unique_ptr<CSqlResult> m_result;
    CErrorKeepingConnection& m_connection;
};
