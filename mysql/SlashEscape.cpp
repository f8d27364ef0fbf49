/*
 * Finds the run of bytes that AppendSlashEscaped may copy unchanged, and measures a well-formed
 * UTF-8 character. The template then stops only at a byte that needs an escape or a closer look.
 */
#include "mysql/SlashEscape.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace slashescape {

std::size_t PlainLength(std::string_view text, bool stopAtHigh) {
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time while none of them needs a look.
    const auto same = [](char c) { return _mm_set1_epi8(c); };
    const __m128i zero = same(0), newline = same('\n'), ret = same('\r'), backslash = same('\\'),
                  quote = same('\''), doubleQuote = same('"'), ctrlZ = same('\032');
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, zero), _mm_cmpeq_epi8(chunk, newline)),
                         _mm_or_si128(_mm_cmpeq_epi8(chunk, ret), _mm_cmpeq_epi8(chunk, backslash))),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, doubleQuote)),
                         _mm_cmpeq_epi8(chunk, ctrlZ)));
        // The movemask of the chunk itself has a bit set for each byte of 0x80 or more. ctz picks
        // the first hit: a quote at offset 3 sets bit 3, giving at + 3.
        const int mask = _mm_movemask_epi8(hits) | (stopAtHigh ? _mm_movemask_epi8(chunk) : 0);
        if (mask != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    // Takes the last bytes that fill no sixteen-byte chunk, or the whole text without SSE2, with
    // the same test.
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (kEscapes[byte] != 0 || (stopAtHigh && byte >= 0x80))
            break;
    }
    return at;
}

std::size_t Utf8CharacterLength(std::string_view text, std::size_t longest) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // text must not be empty, since its first byte is read unchecked.
    const unsigned lead = byte(0);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // With longest 3, a four-byte character counts as none. The size test rejects a cut character
    // before any byte past the end is read.
    if (length == 0 || length > longest || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    const unsigned second = byte(1);
    // Rejects overlong forms (E0 below A0, F0 below 90), surrogates (ED above 9F, so ED A0 80
    // gives 0) and code points above U+10FFFF (F4 above 8F).
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

} // namespace slashescape
