#pragma once
// The elements a read may still make, and the bytes its texts may still write, counted as they are
// written back (ElementReader.h for the current files, legacy/ByteReader.h for the older ones).

#include "model/SavedTextBytes.h"

#include <cstdint>
#include <string>
#include <string_view>

class ElementBudget {
public:
    // mostText: the most one text may write (all of textBytes when not given).
    ElementBudget(std::int64_t elements, std::int64_t textBytes, std::int64_t mostText = -1)
        : m_left(elements), m_textBytesLeft(textBytes), m_mostText(mostText < 0 ? textBytes : mostText) {}
    void Take(std::int64_t elements) { m_left -= elements; }
    // A text kept, charged by what its save writes: escaped, it may write five times its length. A
    // text that would write more than one text may spends the budget; its element (when given) is
    // kept.
    void TakeText(std::string_view text, const char* element = "") {
        const std::int64_t bytes = SavedTextBytes(text);
        if (bytes > m_mostText && m_textOverBound.empty())
            m_textOverBound = element;
        m_textBytesLeft = bytes > m_mostText ? -1 : m_textBytesLeft - bytes;
    }
    // More is read than the budget allows.
    bool Spent() const { return m_left < 0 || m_textBytesLeft < 0; }
    // The elements left.
    std::int64_t Left() const { return m_left; }
    // The element of the first text that would write more than one text may; empty when none did
    // (or its element was not given).
    const std::string& TextOverBound() const { return m_textOverBound; }

private:
    std::int64_t m_left;
    std::int64_t m_textBytesLeft;
    std::int64_t m_mostText;
    std::string m_textOverBound;
};
