/*
 * Parses the server's DOUBLE text with std::from_chars and narrows it to float. It then writes the
 * shortest float text with std::to_chars, falling back to the double's text when that short form
 * fails the round-trip check.
 */
#include "mysql/FloatText.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

// The value of the whole text; false when it is no finite number within the FLOAT range.
bool ReadWithinFloatRange(const char* first, const char* last, double& value) {
    const auto [end, error] = std::from_chars(first, last, value);
    // Rejects a parse error, a parse that stops before last, and any magnitude above FLT_MAX; NaN
    // also fails the comparison.
    return error == std::errc() && end == last && std::fabs(value) <= FLT_MAX;
}

} // namespace

bool AppendFloatText(std::string& out, std::string_view doubleText) {
    double read = 0;
    if (!ReadWithinFloatRange(doubleText.data(), doubleText.data() + doubleText.size(), read))
        return false;
    const float value = static_cast<float>(read);
    char text[64];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double back = 0;
    // The short text is read back as a double and narrowed again; if it overflows or lands on
    // another float, the double overload writes a longer text that does read back.
    if (!ReadWithinFloatRange(text, end, back) || static_cast<float>(back) != value)
        end = std::to_chars(text, text + sizeof text, static_cast<double>(value)).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
    return true;
}
