#include "mysql/DumpNames.h"

#include "mysql/ReservedWords.h"
#include "mysql/TextUtil.h"

#include <algorithm>
#include <cstring>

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

char* ConcatStrings(char* buffer, std::size_t size, std::initializer_list<const char*> texts) {
    if (size == 0)
        return buffer;
    char* end = buffer;
    char* last = buffer + size - 1;
    for (const char* text : texts) {
        if (!text)
            break;
        std::size_t length = std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(last - end));
        std::memcpy(end, text, length);
        end += length;
    }
    *end = '\0';
    return end;
}

std::string DatabasePrefix(std::string_view database, int quote) {
    return QuoteName(database, quote) + ".";
}

std::string RemoveDatabasePrefix(std::string text, std::string_view prefix) {
    return ReplaceAll(std::move(text), prefix, "");
}
