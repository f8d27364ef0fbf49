/*
 * Tokenizes view definitions to find the database-qualified names they mention. Those names are
 * used for two things: ordering views so that each follows the views it reads, and finding views
 * that read a database written after their own. ReadViewUses fetches every definition of the
 * views' databases in one query and passes each to NamesUsed. OrderByUse and ReadingLaterDatabases
 * work only on the resulting map, so they need no server.
 */
#include "mysql/OrderViewsByUse.h"

#include "mysql/SqlTokens.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

// The code tokens of the text (no blanks, no comments), each with its text.
struct SCodeToken {
    SqlTokenKind kind;
    std::string_view text;
};

std::vector<SCodeToken> CodeTokens(std::string_view text) {
    std::vector<SCodeToken> tokens;
    for (std::size_t pos = 0; pos < text.size();) {
        const SSqlToken token = NextSqlToken(text, pos, SSqlQuoting{});
        // Blanks and comments are dropped, so a dotted name split by spaces or comments still
        // appears as three adjacent tokens.
        if (token.kind != SqlTokenKind::Blank && token.kind != SqlTokenKind::Comment)
            tokens.push_back({token.kind, text.substr(pos, token.length)});
        pos += token.length;
    }
    return tokens;
}

bool IsDot(const SCodeToken& token) {
    return token.kind == SqlTokenKind::Other && token.text == ".";
}

} // namespace

std::set<SObjectName> NamesUsed(std::string_view definition) {
    std::set<SObjectName> names;
    const std::vector<SCodeToken> tokens = CodeTokens(definition);
    // Matches the pattern quoted name, dot, quoted name. A quoted name right after a dot cannot
    // start a pair. Example: `a`.`b`.`c` gives only {a, b}, because after the jump i lands on the
    // second dot, and `c` is the last token.
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i].kind != SqlTokenKind::QuotedName || (i > 0 && IsDot(tokens[i - 1])) ||
            !IsDot(tokens[i + 1]) || tokens[i + 2].kind != SqlTokenKind::QuotedName)
            continue;
        names.insert({SqlTokenName(tokens[i].text, tokens[i].kind),
                      SqlTokenName(tokens[i + 2].text, tokens[i + 2].kind)});
        // Skipping past the second part keeps it from starting a pair of its own.
        i += 2;
    }
    return names;
}

namespace {

// What each view of the list names (NamesUsed), from information_schema.VIEWS of the views'
// databases; empty when the definitions cannot be read.
ViewUses ReadViewUses(CSqlConnection& source, const std::vector<SObjectName>& views) {
    ViewUses uses;
    if (views.empty())
        return uses;
    std::set<std::string> databases;
    for (const SObjectName& view : views)
        databases.insert(view.database);
    std::string schemas;
    for (const std::string& database : databases)
        schemas += (schemas.empty() ? "'" : ", '") + source.EscapeString(database) + "'";
    if (source.Query("SELECT TABLE_SCHEMA, TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS WHERE "
                     "TABLE_SCHEMA IN (" +
                     schemas + ")")) {
        // A refused query, or no result, leaves the map empty. OrderByUse then keeps the list
        // order, and ReadingLaterDatabases finds nothing.
        if (std::unique_ptr<CSqlResult> result = source.StoreResult())
            while (result->FetchRow())
                uses[{result->Text(0), result->Text(1)}] = NamesUsed(result->View(2));
    }
    return uses;
}

} // namespace

std::vector<SObjectName> OrderByUse(const std::vector<SObjectName>& views, const ViewUses& uses) {
    std::vector<SObjectName> ordered;
    std::set<SObjectName> met;
    // A depth-first walk: each view first places the listed views it uses, in list order, and then
    // itself. Used names that are not in the list, such as tables, are ignored.
    std::function<void(const SObjectName&)> place = [&](const SObjectName& view) {
        if (!met.insert(view).second)
            return; // placed already, or a circle of uses (only what a text seems to name)
        if (const auto used = uses.find(view); used != uses.end())
            for (const SObjectName& other : views)
                if (used->second.count(other))
                    place(other);
        ordered.push_back(view);
    };
    // Example: [v1, v2] where v1 uses v2. place(v1) places v2 first, giving [v2, v1], and the
    // later place(v2) returns at once. When v1 and v2 use each other, the result is the same.
    for (const SObjectName& view : views)
        place(view);
    return ordered;
}

std::vector<SObjectName> OrderViewsByUse(CSqlConnection& source, const std::vector<SObjectName>& views) {
    if (views.empty())
        return views;
    return OrderByUse(views, ReadViewUses(source, views));
}

std::vector<SViewReadingLater> ReadingLaterDatabases(const std::vector<SObjectName>& views,
                                                     const ViewUses& uses,
                                                     const std::vector<std::string>& databases) {
    std::vector<SViewReadingLater> found;
    for (const SObjectName& view : views) {
        // The view's own position in the run's order; only databases from own + 1 onward count as
        // later.
        const auto own = std::find(databases.begin(), databases.end(), view.database);
        const auto used = uses.find(view);
        if (own == databases.end() || used == uses.end())
            continue;
        // A set, so a database named by several objects is reported once, in name order.
        std::set<std::string> later;
        for (const SObjectName& name : used->second)
            if (std::find(own + 1, databases.end(), name.database) != databases.end())
                later.insert(name.database);
        for (const std::string& database : later)
            found.push_back({view, database});
    }
    return found;
}

std::vector<SViewReadingLater> ViewsReadingLaterDatabases(CSqlConnection& source,
                                                          const std::vector<SObjectName>& views,
                                                          const std::vector<std::string>& databases) {
    return ReadingLaterDatabases(views, ReadViewUses(source, views), databases);
}

std::string ViewReadingLaterFileWarning(const std::string& database, const std::string& view,
                                        const std::string& laterDatabase) {
    return "The view " + database + "." + view + " reads the database " + laterDatabase +
           ", whose file comes after the file of " + database +
           ": the files of this backup do not replay in the order written (one file, or a file per table, "
           "does)";
}
