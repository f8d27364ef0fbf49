#pragma once
// What the export tests compare values with, told independently of the writers.

#include <string>

namespace exportexpect {

// The bytes as hexadecimal digits, two upper-case digits a byte.
std::string Hex(const std::string& bytes);

} // namespace exportexpect
