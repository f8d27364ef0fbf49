#include "mysql/ServerTextQuoting.h"

#include "mysql/DumpNames.h"

void AskForQuotedNames(const SDumpSettings& dump) {
    if (!dump.shortcuts || !dump.shortcuts->QuoteShowCreateSent())
        dump.source->Query("SET SQL_QUOTE_SHOW_CREATE=1");
}

std::string NamesUnderQuoteFlag(const SDumpSettings& dump, std::string text) {
    if (dump.quote != 0)
        return text;
    const CServerKeywords read = dump.keywords ? CServerKeywords() : CServerKeywords::Read(*dump.source);
    const CServerKeywords& keywords = dump.keywords ? *dump.keywords : read;
    return UnquoteBareNames(text, [&](std::string_view name) { return keywords.MayBeKeyword(name); });
}
