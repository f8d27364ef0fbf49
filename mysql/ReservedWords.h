#pragma once
// The words the server reserves: a name spelled like one must be quoted in a statement.

#include <string_view>

// True when the word, in any case, is reserved by MariaDB 10.11 (as table, routine and event name).
bool IsReservedWord(std::string_view word);
