#include "mysql/DumpObjectText.h"

std::string InsertBeforeFirst(std::string text, std::string_view needle, std::string_view insertion,
                              SSqlQuoting quoting) {
    for (std::size_t pos = 0; pos < text.size();) {
        const SSqlToken token = NextSqlToken(text, pos, quoting);
        // Only blank tokens are searched, at any of their bytes, so a match inside a quoted name,
        // literal or comment is never seen because those tokens are skipped whole.
        if (token.kind == SqlTokenKind::Blank)
            for (std::size_t at = pos; at < pos + token.length; ++at)
                if (at > 0 && std::string_view(text).substr(at).starts_with(needle)) {
                    text.insert(at, insertion);
                    return text;
                }
        pos += token.length;
    }
    return text;
}

bool SplitDefiner(std::string_view definer, std::string& user, std::string& host) {
    user.clear();
    host.clear();
    std::string_view::size_type at = definer.find('@');
    // For example, "root@" and "@host" fail, while "a@b@c" splits into "a" and "b@c".
    if (at == std::string_view::npos || at == 0 || at + 1 >= definer.size())
        return false;
    user = definer.substr(0, at);
    host = definer.substr(at + 1);
    return true;
}

std::string CommentText(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c == '\n' || c == '\r')
            c = ' ';
    return result;
}

bool EndsInLineComment(std::string_view sql, SSqlQuoting quoting) {
    SqlTokenKind last = SqlTokenKind::Blank;
    bool lineComment = false;
    for (std::size_t pos = 0; pos < sql.size();) {
        const SSqlToken token = NextSqlToken(sql, pos, quoting);
        last = token.kind;
        // The token's first byte tells a # or -- comment from a block comment. The flag is reset
        // for each token, so only the last token counts.
        lineComment = token.kind == SqlTokenKind::Comment && (sql[pos] == '#' || sql[pos] == '-');
        pos += token.length;
    }
    return last == SqlTokenKind::Comment && lineComment;
}

std::string VersionedComment(std::string_view version, std::string_view sql, SSqlQuoting quoting) {
    std::string text = "/*!";
    text.append(version).append(" ").append(sql);
    if (EndsInLineComment(sql, quoting))
        text += "\n";
    return text + " */";
}
