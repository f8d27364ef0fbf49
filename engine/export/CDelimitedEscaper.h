#pragma once
// How one value is written into a field of a CSV or TEXT file, the way the server's own
// SELECT ... INTO OUTFILE writes it, so that LOAD DATA INFILE with the same FIELDS TERMINATED BY,
// ENCLOSED BY, ESCAPED BY and LINES TERMINATED BY reads back exactly the value.
//
// With an escape character (the first character of FIELDS_ESCAPED), NULL is the escape character
// and N, never enclosed. Inside a value these get the escape character before them: the escape
// character itself; the first character of the enclosure, or, in a field that is not enclosed,
// each character of the field separator; each character of the line end; and NUL, written as the
// escape character and 0. A character that an escape would turn into another one (n t r b 0 Z N)
// is not escaped: as an enclosure it is doubled. Without an escape character, NULL is the bare word
// NULL and an enclosure character inside a value is doubled, as spreadsheets read it; every other
// byte is written as it is.

#include "model/SExportOptions.h"

#include <bitset>
#include <string>
#include <string_view>

class CDelimitedEscaper {
public:
    // options: the resolved ones of the task. enclosed: the field is written inside FIELDS_ENCLOSED
    // (the rows of both types; the names of CSV files only).
    CDelimitedEscaper(const SExportOptions& options, bool enclosed);

    void AppendNull(std::string& out) const;
    // The value with its enclosure around it.
    void AppendValue(std::string& out, std::string_view value) const;

private:
    std::string m_enclosure; // empty when the field is not enclosed
    std::string m_escape;    // the escape character, or empty
    std::bitset<256> m_escaped;
    int m_doubled = -1; // the enclosure character when it is doubled rather than escaped
};
