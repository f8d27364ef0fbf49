#include "mysql/OrderViewsByUse.h"

#include "mysql/ReadQuotedName.h"

#include <functional>
#include <map>

namespace {

// Moves pos past the string literal that begins at text[pos].
void SkipStringLiteral(std::string_view text, std::size_t& pos) {
    const char quote = text[pos];
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] == '\\') {
            ++pos;
        } else if (text[pos] == quote) {
            if (pos + 1 < text.size() && text[pos + 1] == quote) {
                ++pos;
            } else {
                ++pos;
                return;
            }
        }
    }
}

} // namespace

std::set<std::string> NamesUsedInDatabase(std::string_view definition, std::string_view database) {
    std::set<std::string> names;
    std::size_t pos = 0;
    while (pos < definition.size()) {
        const char c = definition[pos];
        if (c == '\'' || c == '"') {
            SkipStringLiteral(definition, pos);
            continue;
        }
        if (c != '`') {
            ++pos;
            continue;
        }
        if (ReadQuotedName(definition, pos).name == database && pos + 1 < definition.size() &&
            definition[pos] == '.' && definition[pos + 1] == '`') {
            ++pos;
            names.insert(ReadQuotedName(definition, pos).name);
        }
    }
    return names;
}

std::vector<std::string> OrderViewsByUse(CSqlConnection& source, const std::string& database,
                                         const std::vector<std::string>& views) {
    std::map<std::string, std::set<std::string>> uses;
    if (source.Query(
            "SELECT TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS WHERE TABLE_SCHEMA = '" +
            source.EscapeString(database) + "'")) {
        if (std::unique_ptr<CSqlResult> result = source.StoreResult())
            while (result->FetchRow())
                uses[result->Text(0)] = NamesUsedInDatabase(result->View(1), database);
    }

    std::vector<std::string> ordered;
    std::set<std::string> met;
    std::function<void(const std::string&)> place = [&](const std::string& view) {
        if (!met.insert(view).second)
            return; // placed already, or a circle of uses (only what a text seems to name)
        const std::set<std::string>& used = uses[view];
        for (const std::string& other : views)
            if (used.count(other))
                place(other);
        ordered.push_back(view);
    };
    for (const std::string& view : views)
        place(view);
    return ordered;
}
