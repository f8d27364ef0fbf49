#pragma once
// A text made fit to be (part of) a file name: carriage returns, line feeds, tabs, back and forward
// slashes, colons, asterisks, question marks, double quotes, less-than and greater-than signs and
// vertical bars removed, white space trimmed at both ends.

#include <string>

std::string CleanFileName(const std::string& text);
