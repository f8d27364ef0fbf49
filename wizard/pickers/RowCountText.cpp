/*
 * Reads the rows-per-INSERT text into a verdict and a value kept within 2 to 999999.
 */
#include "wizard/pickers/RowCountText.h"

RowCountReading ReadRowCount(const std::string& text) {
    constexpr std::int64_t kLowest = 2;
    constexpr std::int64_t kHighest = 999999;
    std::int64_t value = 0;
    bool anyDigit = false;
    for (char c : text) {
        if (c == ',' || c == '.')
            continue;
        if (c < '0' || c > '9')
            return {RowCountReading::Verdict::NotANumber, 0};
        anyDigit = true;
        if (value <= kHighest) // larger values stay out of range without overflowing
            value = value * 10 + (c - '0');
    }
    // "" and "," have no digit, "1" is below 2, and "1,000,000" stops growing above 999999; all
    // three give OutOfRange.
    if (!anyDigit || value < kLowest || value > kHighest)
        return {RowCountReading::Verdict::OutOfRange, 0};
    return {RowCountReading::Verdict::Ok, static_cast<std::int32_t>(value)};
}
