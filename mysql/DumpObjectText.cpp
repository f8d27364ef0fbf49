#include "mysql/DumpObjectText.h"

std::string InsertBeforeFirst(std::string text, std::string_view needle, std::string_view insertion) {
    std::string::size_type pos = text.find(needle);
    if (pos != std::string::npos && pos > 0)
        text.insert(pos, insertion);
    return text;
}

bool SplitDefiner(std::string_view definer, std::string& user, std::string& host) {
    user.clear();
    host.clear();
    std::string_view::size_type at = definer.find('@');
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

bool EndsInLineComment(std::string_view sql) {
    char quote = 0; // the quote character of the string or name being read
    bool blockComment = false, lineComment = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (lineComment) {
            lineComment = c != '\n';
        } else if (blockComment) {
            if (c == '*' && next == '/') {
                blockComment = false;
                ++i;
            }
        } else if (quote) {
            if (c == '\\' && quote != '`')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"' || c == '`') {
            quote = c;
        } else if (c == '#') {
            lineComment = true;
        } else if (c == '-' && next == '-' &&
                   (i + 2 >= sql.size() || static_cast<unsigned char>(sql[i + 2]) <= ' ')) {
            lineComment = true;
            ++i;
        } else if (c == '/' && next == '*' && (i + 2 >= sql.size() || sql[i + 2] != '!')) {
            blockComment = true;
            ++i;
        }
    }
    return lineComment;
}

std::string VersionedComment(std::string_view version, std::string_view sql) {
    std::string text = "/*!";
    text.append(version).append(" ").append(sql);
    if (EndsInLineComment(sql))
        text += "\n";
    return text + " */";
}
