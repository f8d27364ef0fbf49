#pragma once
// The text of a FLOAT value that converts back to the same FLOAT.

#include <string>
#include <string_view>

// Appends the shortest text that a server reading it (as a DOUBLE, then storing a FLOAT) turns
// into the same FLOAT as doubleText, the server's text of that FLOAT read as a DOUBLE: 1.1 for
// 1.100000023841858. When the shortest text would read beyond the FLOAT range (3.4028235e+38 for
// the largest FLOAT) or back as another FLOAT, the exact DOUBLE text of the value is appended
// instead. False, with nothing appended, when doubleText is no number within the FLOAT range.
bool AppendFloatText(std::string& out, std::string_view doubleText);
