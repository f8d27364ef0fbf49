#pragma once
// Counts the elements that the writer (ElementWriter.h) writes for a record, without writing them:
// one for every value, flag text, group and container, each item with all of its own, each text of
// a container one. That is what a reader charges its budget (ElementReader.h) for a record that it
// makes, so a record made from elsewhere (an older file) is charged the same.

#include "model/ElementTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ElementCounter {
public:
    template <class T> void Value(const char*, const T&) { ++m_elements; }
    template <std::size_t N> void Flags(const char*, const std::array<std::uint8_t, N>&) { ++m_elements; }
    template <class R> void Group(const char*, const R& record) {
        ++m_elements;
        DescribeElements(*this, record);
    }
    template <class R> void Items(const char* item, const std::vector<R>& records) {
        for (const R& record : records)
            Group(item, record);
    }
    template <class R> void Array(const char*, const char* item, const std::vector<R>& records) {
        ++m_elements;
        Items(item, records);
    }
    void Strings(const char*, const char*, const std::vector<std::string>& texts, bool = false) {
        m_elements += 1 + static_cast<std::int64_t>(texts.size());
    }

    std::int64_t Elements() const { return m_elements; }

private:
    std::int64_t m_elements = 0;
};

// The elements of the record's own table: a record that is the root's children (the options, a
// backup history).
template <class R> std::int64_t ElementsOfRecord(const R& record) {
    ElementCounter counter;
    DescribeElements(counter, record);
    return counter.Elements();
}

// The elements of the record as an item of a list: its own element and its table.
template <class R> std::int64_t ElementsOfItem(const R& record) {
    return 1 + ElementsOfRecord(record);
}

// A text as an item of a container.
inline std::int64_t ElementsOfItem(const std::string&) {
    return 1;
}
