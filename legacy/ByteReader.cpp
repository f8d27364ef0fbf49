/*
 * Implements the reads declared in ByteReader.h. Every fixed-size value goes through Take, which
 * moves the position only when all the bytes it asks for remain. Texts and whole records are also
 * charged to the optional budget that Load sets up. Count and Text check a stored length before
 * they size anything from it.
 */
#include "legacy/ByteReader.h"

#include "model/DataFileFrame.h"

namespace {

// The smallest entry of any list in the older files: a text length or a 32-bit value.
constexpr std::size_t kSmallestEntry = 4;

} // namespace

bool ByteReader::Load(const std::string& path, const DataFileKind& kind) {
    std::string bytes;
    // A file larger than the kind's most bytes is refused before any of it is parsed. Assigning a
    // new reader resets the position and the failed flag along with the bytes.
    if (!ReadDataFileBytes(path, bytes) || static_cast<std::int64_t>(bytes.size()) > kind.mostBytes)
        return false;
    *this = ByteReader(std::move(bytes));
    m_budget = DataFileBudget(kind);
    return true;
}

void ByteReader::ChargeSince(std::int64_t left, std::int64_t elements) {
    if (!m_budget)
        return;
    // The reading of the record's parts took left − Left() meanwhile. That is given back and
    // elements taken in its place, so the net charge since left is elements. For example, left
    // 100, Left() 90 and elements 4 give Take(−6).
    m_budget->Take(elements - (left - m_budget->Left()));
    if (m_budget->Spent())
        m_failed = true;
}

const char* ByteReader::Take(std::size_t size) {
    if (m_failed || size > Remaining()) {
        m_failed = true;
        return nullptr;
    }
    const char* bytes = m_bytes.data() + m_position;
    m_position += size;
    return bytes;
}

template <class T> T ByteReader::Number() {
    const char* bytes = Take(sizeof(T));
    T value = 0;
    // The value is assembled lowest byte first, so the bytes 0x34 0x12 read as U16 give 0x1234.
    // When the bytes are missing, the value stays 0.
    if (bytes)
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(bytes[i])) << (8 * i));
    return value;
}

std::uint8_t ByteReader::Byte() {
    return Number<std::uint8_t>();
}

std::uint16_t ByteReader::U16() {
    return Number<std::uint16_t>();
}

std::uint32_t ByteReader::U32() {
    return Number<std::uint32_t>();
}

std::uint64_t ByteReader::U64() {
    return Number<std::uint64_t>();
}

STaskTime ByteReader::Time() {
    STaskTime time;
    for (std::int32_t STaskTime::*field :
         {&STaskTime::YEAR, &STaskTime::MONTH, &STaskTime::DAY, &STaskTime::HOUR, &STaskTime::MINUTE,
          &STaskTime::SECOND, &STaskTime::DAY_OF_WEEK})
        time.*field = I32();
    // A failure during any of the seven reads gives a zero time, never a partly filled one.
    return m_failed ? STaskTime{} : time;
}

std::int32_t ByteReader::Count() {
    const std::int32_t count = I32();
    // Each entry takes at least four bytes, so a count above Remaining()/4 cannot fit. With 10
    // bytes left, a count of 3 fails and a count of 2 passes.
    if (count > 0 && static_cast<std::size_t>(count) > Remaining() / kSmallestEntry)
        m_failed = true;
    return m_failed ? 0 : count;
}

std::string ByteReader::Text(std::uint8_t key) {
    const std::int32_t length = I32();
    if (length < 0)
        m_failed = true;
    // On a negative length, the reader is already failed, so Take returns nullptr.
    const char* bytes = Take(m_failed ? 0 : static_cast<std::size_t>(length));
    if (!bytes)
        return {};
    std::string buffer(bytes, static_cast<std::size_t>(length));
    buffer.push_back('\0');
    std::string text = UnscrambleString(buffer.data(), static_cast<std::size_t>(length), key);
    if (m_budget) {
        m_budget->TakeText(text);
        m_failed = m_failed || m_budget->Spent();
    }
    return text;
}
