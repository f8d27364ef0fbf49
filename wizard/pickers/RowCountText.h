#pragma once
// The rows-per-INSERT number as the user types it.

#include <cstdint>
#include <optional>
#include <string>

struct RowCountReading {
    enum class Verdict { Ok, NotANumber, OutOfRange };
    Verdict verdict = Verdict::OutOfRange;
    std::int32_t rows = 0;
};

// Digits with "," and "." group marks skipped ("1,000" and "1.000" give 1000); any other
// character is not a number; an empty text, a value below 2 or above 999999 (however large) is
// out of range.
RowCountReading ReadRowCount(const std::string& text);
