#include "mysql/CharsetIntroducers.h"

#include "mysql/TextUtil.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The character sets, in ascending order, lower case; "filename" is the server's own one for file
// names, which it takes as an introducer too.
constexpr std::string_view kCharacterSets[] = {
    "armscii8", "ascii",   "big5",    "binary", "cp1250",   "cp1251",  "cp1256",   "cp1257",  "cp850",
    "cp852",    "cp866",   "cp932",   "dec8",   "eucjpms",  "euckr",   "filename", "gb18030", "gb2312",
    "gbk",      "geostd8", "greek",   "hebrew", "hp8",      "keybcs2", "koi8r",    "koi8u",   "latin1",
    "latin2",   "latin5",  "latin7",  "macce",  "macroman", "sjis",    "swe7",     "tis620",  "ucs2",
    "ujis",     "utf16",   "utf16le", "utf32",  "utf8",     "utf8mb3", "utf8mb4",
};

} // namespace

bool IsCharsetIntroducer(std::string_view word) {
    if (word.size() < 2 || word[0] != '_')
        return false;
    const std::string name = ToLower(word.substr(1));
    return std::binary_search(std::begin(kCharacterSets), std::end(kCharacterSets), std::string_view(name));
}
