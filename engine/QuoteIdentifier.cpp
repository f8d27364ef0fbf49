/*
 * Doubling back-quotes keeps the name one identifier: a`b becomes `a``b`.
 */
#include "engine/QuoteIdentifier.h"

std::string QuoteIdentifier(const std::string& name, bool quote) {
    if (!quote)
        return name;
    std::string quoted = "`";
    for (char c : name) {
        quoted += c;
        if (c == '`')
            quoted += '`';
    }
    return quoted + "`";
}
