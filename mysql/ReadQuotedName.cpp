/*
 * Reads one back-quoted identifier and turns each doubled back-quote into a single one. Example:
 * `a``b` gives a`b, with closed set to true.
 */
#include "mysql/ReadQuotedName.h"

SQuotedName ReadQuotedName(std::string_view text, std::size_t& pos) {
    SQuotedName quoted;
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != '`') {
            quoted.name += text[pos];
        } else if (pos + 1 < text.size() && text[pos + 1] == '`') {
            quoted.name += '`';
            ++pos;
        } else {
            ++pos;
            quoted.closed = true;
            break;
        }
    }
    return quoted;
}
