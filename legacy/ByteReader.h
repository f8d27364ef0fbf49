#pragma once
// Reads the values of the older binary files from a buffer, little-endian, with every read checked
// against the end of the buffer.
//
// The first read that does not fit (a value past the end, a negative text length, a text longer
// than what remains, a count of more entries than the remaining bytes can hold) marks the reader
// failed. From then on every read returns 0, an empty text or a zero time and consumes
// nothing, so a layout is read field after field and checked once at the end with Failed().
// Nothing is ever sized from a value read before its bytes are known to exist.
//
// A reader loaded as a file of a kind (model/DataFileKinds.h) also holds the kind's budget: every
// record read is charged what its save writes back (model/ElementCounter.h), and a read that
// charges more than the kind's limit marks the reader failed too, and so does a text that makes the
// texts read write back more bytes than the kind's most bytes. So an older file makes no more in
// memory than a current file of its kind may hold, and what is read is saved within the limit.

#include "model/DataFileKinds.h"
#include "model/ElementBudget.h"
#include "model/ElementCounter.h"
#include "model/STaskTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::string bytes) : m_bytes(std::move(bytes)) {}

    // Reads the whole file (opened without sharing) into the reader, with the budget of a file of
    // the kind; false when it cannot be read.
    bool Load(const std::string& path, const DataFileKind& kind);

    bool Failed() const { return m_failed; }
    bool AtEnd() const { return m_position == m_bytes.size(); }
    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_bytes.size() - m_position; }

    std::uint8_t Byte();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64();
    // N bytes copied as they stand into flag bytes, first byte first.
    template <std::size_t N> void Flags(std::array<std::uint8_t, N>& flags) {
        if (const char* bytes = Take(N))
            for (std::size_t i = 0; i < N; ++i)
                flags[i] = static_cast<std::uint8_t>(bytes[i]);
    }
    // Seven 32-bit values: YEAR, MONTH, DAY, HOUR, MINUTE, SECOND, DAY_OF_WEEK.
    STaskTime Time();
    // A signed 32-bit number of entries that follow, as stored: 0 or less means that none follow.
    // Every entry takes at least four bytes.
    std::int32_t Count();
    // A signed 32-bit length n, then n bytes, each combined by exclusive-or with key (kPlainText
    // leaves them); the value ends at the first zero byte among them. Charged to the budget by the
    // bytes its save writes.
    std::string Text(std::uint8_t key);

    // What the budget has left; 0 without one.
    std::int64_t BudgetLeft() const { return m_budget ? m_budget->Left() : 0; }
    // Charges the record read since the budget had `left`: its elements, in place of what the reading
    // of its parts charged meanwhile. Marks the reader failed when the budget is spent.
    void ChargeSince(std::int64_t left, std::int64_t elements);
    // Reads one record with read() and charges it as an item of a list.
    template <class Read> auto Record(Read read) {
        const std::int64_t left = BudgetLeft();
        auto record = read();
        ChargeSince(left, ElementsOfItem(record));
        return record;
    }

private:
    // The next size bytes, or nullptr (and failed) when they are not all there.
    const char* Take(std::size_t size);
    template <class T> T Number();

    std::string m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
    std::optional<ElementBudget> m_budget;
};
