#include "mysql/ServerTextQuoting.h"

#include "mysql/DumpNames.h"

void AskForQuotedNames(const SDumpSettings& dump) {
    if (!dump.shortcuts || !dump.shortcuts->QuoteShowCreateSent())
        dump.source->Query("SET SQL_QUOTE_SHOW_CREATE=1");
}

std::string NamesUnderQuoteFlag(const SDumpSettings& dump, std::string text) {
    if (dump.quote != 0)
        return text;
    // A name the server may take for a word of its own keeps its quotes.
    const CServerWords* words = dump.words && dump.words->Known() ? dump.words : nullptr;
    return UnquoteBareNames(text, [&](std::string_view name) { return !words || words->Has(name); });
}
