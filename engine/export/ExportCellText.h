#pragma once
// The escaping the XML and HTML files give a value's text.

#include <string>
#include <string_view>

// True when an XML 1.0 document can carry the text: it is UTF-8 and holds no character that XML
// 1.0 leaves out (the control characters other than tab, line feed and carriage return, U+FFFE
// and U+FFFF).
bool IsXmlText(std::string_view text);

// True when an HTML page shows the text as it is: an XML 1.0 text (above) without DEL and the C1
// control characters (U+007F to U+009F), which HTML counts as errors and browsers do not show.
bool IsHtmlText(std::string_view text);

// The bytes of a value as hexadecimal digits, two upper-case digits a byte.
void AppendHexText(std::string& out, std::string_view value);

// Text inside a double-quoted XML attribute value: & < > " tab, line feed and carriage return as
// references, so the document stays well-formed and a parser gives back the text unchanged.
void AppendXmlAttributeValue(std::string& out, std::string_view text);

// A column name as an XML attribute name: a valid name stays as it is; a character that may not
// stand at its place (XmlNameCharacters.h: the colon, a blank, the euro sign, any character beyond
// U+FFFF) becomes _xHHHH_ (its code point in hex, _xHHHHHHHH_ beyond FFFF; a byte that is not UTF-8
// becomes _x00HH_), the x of the name xmlns (a namespace declaration) becomes _x0078_, and an
// underscore that would be read as the start of such a sequence becomes _x005F_. Reading the
// sequences back from left to right gives a name in UTF-8 again, so different names never give the
// same attribute name.
void AppendXmlName(std::string& out, std::string_view name);

// Text inside an HTML element, given back unchanged by a parser: & < > " ' and the carriage return
// (which a parser reads as a line feed) as references; blanks, tabs and line feeds as they are.
void AppendHtmlText(std::string& out, std::string_view text);
