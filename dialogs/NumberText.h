#pragma once
// Reading the numbers typed into digits-only edits. Text that is not all digits, or a number
// too large for its field, is never wrapped round into some other value.

#include <QString>

#include <optional>

// The value of a text of digits '0'..'9' (an empty text counts as 0), or nothing when another
// character is in it or the value is above `maximum`.
std::optional<long long> DigitsValue(const QString& text, long long maximum);
// The value of the leading digits (none give 0), capped at `maximum` + 1 so an overlong number
// reads as too large rather than wrapping.
long long LeadingDigitsValue(const QString& text, long long maximum);
