/*
 * Decides when a name must stand in back-quotes and quotes it, takes the back-quotes off names in
 * server text where they may go bare, and builds escaped LIKE patterns and DELIMITER runs for
 * CREATE statements. NameNeedsQuotes is the shared test: QuoteName uses it to skip quoting, and
 * UnquoteBareNames uses it to pick which quoted names to strip after NextSqlToken has split the
 * text into tokens.
 */
#include "mysql/DumpNames.h"

#include "mysql/CharsetIntroducers.h"
#include "mysql/ReservedWords.h"
#include "mysql/TextUtil.h"

#include <algorithm>

bool NameNeedsQuotes(std::string_view name) {
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '$';
    };
    // A leading digit could make a number of it (1e3, 0x1f), a character set's name after "_" the
    // introducer of a literal (_binary).
    return name.empty() || (name[0] >= '0' && name[0] <= '9') ||
           !std::all_of(name.begin(), name.end(), plain) || IsReservedWord(name) || IsCharsetIntroducer(name);
}

std::string QuoteName(std::string_view name, int quote) {
    if (quote == 0 && !NameNeedsQuotes(name))
        return std::string(name);
    // Doubling each back-quote keeps the name a single token, so a`b becomes `a``b`.
    const std::string doubled = ReplaceAll(std::string(name), "`", "``");
    return "`" + doubled + "`";
}

std::string UnquoteBareNames(std::string_view text, const std::function<bool(std::string_view)>& isKeyword) {
    // Bytes of 0x80 and above count as word bytes here. NameNeedsQuotes rejects them, so a name
    // holding such a byte never loses its quotes.
    const auto wordByte = [&](std::size_t at) {
        const char c = text[at];
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '$' || static_cast<unsigned char>(c) >= 0x80;
    };
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const SSqlToken token = NextSqlToken(text, pos, SSqlQuoting{});
        const std::string_view piece = text.substr(pos, token.length);
        // A name glued to a word byte on either side, as in x`a` or `a`1, keeps its quotes, since
        // dropping them would merge it with its neighbour into one word.
        const bool touched = (pos > 0 && wordByte(pos - 1)) ||
                             (pos + token.length < text.size() && wordByte(pos + token.length));
        pos += token.length;
        // An unclosed quoted name, which the text ends inside, is copied unchanged.
        if (token.kind == SqlTokenKind::QuotedName && token.closed && !touched) {
            std::string name = SqlTokenName(piece, token.kind);
            if (!NameNeedsQuotes(name) && !isKeyword(name)) {
                result += name;
                continue;
            }
        }
        result += piece;
    }
    return result;
}

std::string QuoteForLike(std::string_view text) {
    // Backslashes are doubled first because the backslashes added later before ', _ and % must not
    // be doubled too. For example, a_b% becomes 'a\_b\%'.
    std::string pattern = ReplaceAll(std::string(text), "\\", "\\\\");
    pattern = ReplaceAll(std::move(pattern), "'", "\\'");
    pattern = ReplaceAll(std::move(pattern), "_", "\\_");
    pattern = ReplaceAll(std::move(pattern), "%", "\\%");
    return "'" + pattern + "'";
}

std::string MakeRoutineDelimiter(std::string_view createText) {
    // The candidate starts as one semicolon, so the longest one is 1 + 1535 = 1536 semicolons, and
    // it is returned even when the text holds it.
    constexpr int kMostAppended = 1535;
    std::string candidate = ";";
    for (int appended = 1;; ++appended) {
        candidate += ';';
        // For example, a body holding ";;" but not ";;;" yields ";;;" on the second pass.
        if (createText.find(candidate) == std::string_view::npos || appended >= kMostAppended)
            return candidate;
    }
}
