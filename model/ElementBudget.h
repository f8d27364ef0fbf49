#pragma once
// The elements a read may still make, counted as they are written back (ElementReader.h for the
// current files, legacy/ByteReader.h for the older ones).

#include <cstdint>

class ElementBudget {
public:
    explicit ElementBudget(std::int64_t elements) : m_left(elements) {}
    void Take(std::int64_t elements) { m_left -= elements; }
    // More is read than the budget allows.
    bool Spent() const { return m_left < 0; }
    std::int64_t Left() const { return m_left; }

private:
    std::int64_t m_left;
};
