#pragma once
// The separator texts of an export task hold escape sequences as typed ("\t", "\r\n"); a run turns
// them into the characters they stand for before the first file is written.

#include "model/SExportOptions.h"

#include <string>

// Replaces, in this order and each on all occurrences from left to right: \a \b \f \n \r \t \v
// by characters 7, 8, 12, 10, 13, 9, 11; \' by a single quote; \" by a double quote; \\ by one
// backslash; \? by a question mark. The order counts: backslash, backslash, n becomes a backslash
// followed by a line feed.
std::string ResolveEscapeSequences(const std::string& text);

// The four separator texts of the options resolved, each on its own.
void ResolveExportEscapes(SExportOptions& options);
