/*
 * Builds the list of character-set names on the first call and returns that same list on every
 * later call.
 */
#include "dialogs/CharacterSetNames.h"

const QStringList& CharacterSetNames() {
    // A function-local static is initialised only once, even when first calls come at the same
    // time, so the returned reference stays valid for the rest of the program.
    static const QStringList names = [] {
        QStringList list;
        for (const char* name :
             {"Auto-detect", "Don't detect", "UTF8",  "Latin1",   "Latin2",  "Latin5", "Latin7", "UCS2",
              "ASCII",       "BINARY",       "Big5",  "GB2312",   "GBK",     "Dec8",   "GREEK",  "CP850",
              "CP852",       "CP866",        "CP932", "CP1250",   "CP1251",  "CP1256", "CP1257", "HP8",
              "KOI8R",       "KOI8U",        "SWE7",  "UJIS",     "SJIS",    "HEBREW", "TIS620", "EUCKR",
              "ARMSCII8",    "KEYBCS",       "MACCE", "MACROMAN", "GEOSTD8", "EUCJPMS"})
            list.append(QLatin1String(name));
        return list;
    }();
    return names;
}
