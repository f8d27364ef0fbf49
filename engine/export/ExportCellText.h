#pragma once
// How one value becomes text in an export file, and the escaping the XML and HTML files add.

#include <mysql.h>

#include <string>
#include <string_view>

// A text escaped with the client library in the connection's character set: NUL, line feed,
// carriage return and character 26 as \0 \n \r \Z, a backslash and both quotes with a backslash
// before them, whatever the session's sql_mode. mysql is an open connection.
void EscapeText(std::string& escaped, const char* text, unsigned long length, MYSQL* mysql);

// The cell text of one value: empty for NULL; a text-like value escaped with the client library
// (NUL, line feed, carriage return and character 26 as \0 \n \r \Z; backslash and both quotes with a
// backslash before them) in the connection's character set; any other value up to its first NUL.
// The text is then trimmed of white space, and the exact text "NULL" becomes empty. mysql is an open
// connection.
void MakeCellText(std::string& cell, const char* value, unsigned long length, bool textLike, MYSQL* mysql);

// True when an XML 1.0 document can carry the text: it is UTF-8 and holds no character that XML
// 1.0 leaves out (the control characters other than tab, line feed and carriage return, U+FFFE
// and U+FFFF).
bool IsXmlText(std::string_view text);

// The bytes of a value as hexadecimal digits, two upper-case digits a byte; nothing for NULL.
void AppendHexText(std::string& out, const char* value, unsigned long length);

// Text inside a double-quoted XML attribute value: & < > " tab, line feed and carriage return as
// references, so the document stays well-formed and a parser gives back the text unchanged.
void AppendXmlAttributeValue(std::string& out, std::string_view text);

// A column name as an XML attribute name: a valid name stays as it is; a character that may not
// stand at its place becomes _xHHHH_ (its code point in hex, _xHHHHHHHH_ beyond FFFF; a byte that
// is not UTF-8 becomes _x00HH_), and an underscore that would start such a sequence becomes _x005F_,
// so different names never give the same attribute name.
void AppendXmlName(std::string& out, std::string_view name);

// Text inside an HTML element: & < > as references.
void AppendHtmlText(std::string& out, std::string_view text);

// The HTML cell text: "&nbsp;" for an empty text; otherwise & < > as references and every space as
// "&nbsp;".
void AppendHtmlCellText(std::string& out, std::string_view text);
