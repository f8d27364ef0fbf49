/*
 * Both readers share Accumulate, which reads the leading digits and saturates once the value
 * passes the maximum; DigitsValue also requires the whole text to be digits.
 */
#include "dialogs/NumberText.h"

namespace {

// Adds digits until the first non-digit; stops counting once the value passes `maximum`.
long long Accumulate(const QString& text, long long maximum, qsizetype* used) {
    long long value = 0;
    qsizetype i = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Once the value passes the maximum, later digits are counted but not added, so it cannot
        // overflow: with a maximum of 99999, "1234567" stops growing at 123456 and reads as
        // 100000.
        if (value <= maximum)
            value = value * 10 + (text[i].unicode() - u'0');
    }
    *used = i;
    return value > maximum ? maximum + 1 : value;
}

} // namespace

std::optional<long long> DigitsValue(const QString& text, long long maximum) {
    qsizetype used = 0;
    const long long value = Accumulate(text, maximum, &used);
    // Rejects both a stray character (when fewer characters were used than the text holds) and a
    // value that is too large.
    if (used != text.size() || value > maximum)
        return std::nullopt;
    return value;
}

long long LeadingDigitsValue(const QString& text, long long maximum) {
    qsizetype used = 0;
    return Accumulate(text, maximum, &used);
}
