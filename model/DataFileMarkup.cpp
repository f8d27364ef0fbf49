#include "model/DataFileMarkup.h"

#include <string_view>

namespace {

// The unscrambled text, read byte by byte without a copy.
class ScrambledText {
public:
    ScrambledText(const std::string& bytes, std::uint8_t key) : m_bytes(bytes), m_key(key) {}

    std::size_t Size() const { return m_bytes.size(); }
    char At(std::size_t i) const { return static_cast<char>(static_cast<unsigned char>(m_bytes[i]) ^ m_key); }
    bool StartsWith(std::size_t i, std::string_view text) const {
        if (text.size() > Size() - i)
            return false;
        for (std::size_t k = 0; k < text.size(); ++k)
            if (At(i + k) != text[k])
                return false;
        return true;
    }
    // The position after the first text at or after i; the end when there is none.
    std::size_t After(std::size_t i, std::string_view text) const {
        for (; i < Size(); ++i)
            if (StartsWith(i, text))
                return i + text.size();
        return Size();
    }
    std::int64_t Count(std::size_t i, char c) const {
        std::int64_t count = 0;
        for (; i < Size(); ++i)
            count += At(i) == c ? 1 : 0;
        return count;
    }

private:
    const std::string& m_bytes;
    std::uint8_t m_key;
};

// The markup that the parser skips whole: comments, CDATA sections and processing instructions
// (the declaration among them) end at their first terminator, as the parser ends them.
struct SkippedMarkup {
    std::string_view start;
    std::string_view end;
};
constexpr SkippedMarkup kSkipped[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};

// The position after the markup at i when the parser skips it whole; i otherwise.
std::size_t AfterSkipped(const ScrambledText& text, std::size_t i) {
    for (const SkippedMarkup& skip : kSkipped)
        if (text.StartsWith(i, skip.start))
            return text.After(i + skip.start.size(), skip.end);
    return i;
}

// The position after the start or end tag at i, its '>'; a quoted value may hold '>' and '='.
// Counts its attributes into markup.
std::size_t AfterTag(const ScrambledText& text, std::size_t i, DataFileMarkup& markup) {
    char quote = 0;
    for (++i; i < text.Size(); ++i) {
        const char c = text.At(i);
        if (quote != 0)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '=')
            ++markup.attributes;
        else if (c == '>')
            return i + 1;
    }
    return i;
}

} // namespace

DataFileMarkup CountDataFileMarkup(const std::string& bytes, std::size_t from, std::uint8_t key) {
    const ScrambledText text(bytes, key);
    DataFileMarkup markup;
    markup.tags = text.Count(from, '<');
    std::size_t i = from;
    while (i < text.Size()) {
        if (text.At(i) != '<') {
            ++i;
        } else if (const std::size_t after = AfterSkipped(text, i); after != i) {
            i = after;
        } else if (text.StartsWith(i, "<!")) {
            markup.attributes += text.Count(i, '=');
            break;
        } else {
            i = AfterTag(text, i, markup);
        }
    }
    return markup;
}
