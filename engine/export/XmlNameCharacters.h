#pragma once
// The characters an XML attribute name may hold, as the widest-spread parsers read them: the name
// classes of XML 1.0 fourth edition (its Appendix B: Letter, Digit, CombiningChar, Extender), which
// expat and the tools built on it still apply. The later editions allow more (the euro sign, any
// character beyond U+FFFF), but a document using them is not well-formed to those parsers. The colon
// is left out: in a name it would make a namespace prefix.

#include <cstdint>

// A Letter or the underscore: what may start a name.
bool IsXmlNameStartCharacter(std::uint32_t c);

// A character that may follow the first: a name start character, a Digit, a CombiningChar, an
// Extender, the hyphen or the full stop.
bool IsXmlNameCharacter(std::uint32_t c);
