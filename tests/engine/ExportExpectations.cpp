/*
 * Renders bytes as upper-case hexadecimal for the export tests' expected values.
 */
#include "ExportExpectations.h"

namespace exportexpect {

std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (char c : bytes) {
        // The unsigned cast keeps high bytes in range for the table: 0xE9 gives E, then 9.
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

} // namespace exportexpect
