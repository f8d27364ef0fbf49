/*
 * Adapts a MySQL C API result set to CSqlResult: column descriptions are copied once at
 * construction, and FetchRow keeps the current row and its byte lengths until the next fetch.
 */
#include "mysql/CMySQLResult.h"

CMySQLResult::CMySQLResult(MYSQL* mysql, MYSQL_RES* result, bool streamed)
    : m_mysql(mysql), m_result(result), m_streamed(streamed) {
    unsigned count = mysql_num_fields(m_result);
    MYSQL_FIELD* fields = mysql_fetch_fields(m_result);
    for (unsigned i = 0; fields && i < count; ++i) {
        SSqlField field;
        // With a name, exactly name_length bytes are copied; without one the name stays empty.
        field.name.assign(fields[i].name ? fields[i].name : "", fields[i].name ? fields[i].name_length : 0);
        field.type = static_cast<unsigned>(fields[i].type);
        field.flags = fields[i].flags;
        field.charsetnr = fields[i].charsetnr;
        m_fields.push_back(std::move(field));
    }
}

CMySQLResult::~CMySQLResult() {
    mysql_free_result(m_result);
}

unsigned CMySQLResult::NumFields() const {
    return mysql_num_fields(m_result);
}

std::uint64_t CMySQLResult::NumRows() const {
    return mysql_num_rows(m_result);
}

const SSqlField* CMySQLResult::Field(unsigned column) const {
    return column < m_fields.size() ? &m_fields[column] : nullptr;
}

bool CMySQLResult::FetchRow() {
    m_row = mysql_fetch_row(m_result);
    // Lengths are fetched only for a real row, so Length gives 0 after the last row.
    m_lengths = m_row ? mysql_fetch_lengths(m_result) : nullptr;
    // Only a streamed result can end on a read error, so a nonzero errno at the end marks Failed
    // rather than a plain end of rows.
    if (!m_row && m_streamed && mysql_errno(m_mysql) != 0)
        m_failed = true;
    return m_row != nullptr;
}

const char* CMySQLResult::Value(unsigned column) const {
    return m_row ? m_row[column] : nullptr;
}

unsigned long CMySQLResult::Length(unsigned column) const {
    return m_lengths ? m_lengths[column] : 0;
}
