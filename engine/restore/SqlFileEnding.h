#pragma once
// Whether a file name ends in ".sql", in any case of its letters ("dump.SQL").

#include <string>

bool EndsWithSqlInAnyCase(const std::string& name);
