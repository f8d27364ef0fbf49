#include "mysql/DumpNames.h"

#include "mysql/ReservedWords.h"
#include "mysql/TextUtil.h"

#include <algorithm>

bool NameNeedsQuotes(std::string_view name) {
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '$';
    };
    // A leading digit could make a number of it (1e3, 0x1f).
    return name.empty() || (name[0] >= '0' && name[0] <= '9') ||
           !std::all_of(name.begin(), name.end(), plain) || IsReservedWord(name);
}

std::string QuoteName(std::string_view name, int quote) {
    if (quote == 0 && !NameNeedsQuotes(name))
        return std::string(name);
    const std::string doubled = ReplaceAll(std::string(name), "`", "``");
    return "`" + doubled + "`";
}

std::string QuoteForLike(std::string_view text) {
    std::string pattern = ReplaceAll(std::string(text), "\\", "\\\\");
    pattern = ReplaceAll(std::move(pattern), "'", "\\'");
    pattern = ReplaceAll(std::move(pattern), "_", "\\_");
    pattern = ReplaceAll(std::move(pattern), "%", "\\%");
    return "'" + pattern + "'";
}

std::string MakeRoutineDelimiter(std::string_view createText) {
    constexpr int kMostAppended = 1535;
    std::string candidate = ";";
    for (int appended = 1;; ++appended) {
        candidate += ';';
        if (createText.find(candidate) == std::string_view::npos || appended >= kMostAppended)
            return candidate;
    }
}

namespace {

// Whether the name can be written without quotes as a qualifier: a reserved word or a number
// cannot.
bool MayStandBare(std::string_view name) {
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '$' || static_cast<unsigned char>(c) >= 0x80;
    };
    return !name.empty() && !(name[0] >= '0' && name[0] <= '9') &&
           std::all_of(name.begin(), name.end(), plain) && !IsReservedWord(name);
}

} // namespace

std::string RemoveDatabaseQualifier(std::string_view text, std::string_view database, SSqlQuoting quoting) {
    const bool bare = MayStandBare(database);
    std::string result;
    result.reserve(text.size());
    char lastCode = '\0'; // the last character of code before the token (blanks and comments aside)
    std::size_t pos = 0;
    while (pos < text.size()) {
        const SSqlToken token = NextSqlToken(text, pos, quoting);
        const std::string_view piece = text.substr(pos, token.length);
        pos += token.length;
        // A name after "." or "@" is itself qualified, or part of a variable's name.
        const bool qualifier =
            (token.kind == SqlTokenKind::QuotedName || (token.kind == SqlTokenKind::Word && bare)) &&
            pos < text.size() && text[pos] == '.' && lastCode != '.' && lastCode != '@' &&
            SqlTokenName(piece, token.kind) == database;
        if (qualifier) {
            ++pos;          // and its "."
            lastCode = '.'; // what follows is qualified by it: "shop.shop.id" keeps "shop.id"
            continue;
        }
        result += piece;
        if (token.kind == SqlTokenKind::VersionStart)
            lastCode = '\0';
        else if (token.kind != SqlTokenKind::Blank && token.kind != SqlTokenKind::Comment)
            lastCode = piece.back();
    }
    return result;
}
