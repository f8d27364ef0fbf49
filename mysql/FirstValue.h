#pragma once
// A single value read from a server.

#include "mysql/CSqlConnection.h"

#include <optional>
#include <string>

// The first value of the statement's first row; nothing for NULL, no row or a failed statement.
// The whole result is read.
std::optional<std::string> FirstValue(CSqlConnection& connection, const std::string& sql);
