#pragma once
// File-name cleaning, used wherever a name from a task or a server becomes part of a file name
// (task base names, backup and export file names): removes carriage return, line feed, tab,
// backslash, slash, colon, asterisk, question mark, double quote, less-than, greater-than and
// vertical bar, then trims white space at both ends. What is left never holds a folder separator.

#include <string>

std::string CleanFileName(const std::string& name);
