/*
 * Filters the name into a copy character by character, then cuts that copy to the span between its
 * first and last non-white-space characters.
 */
#include "model/CleanFileName.h"

std::string CleanFileName(const std::string& name) {
    static const std::string kRemoved = "\r\n\t\\/:*?\"<>|";
    static const std::string kWhiteSpace = " \t\r\n\v\f";
    std::string kept;
    kept.reserve(name.size());
    for (char c : name)
        if (kRemoved.find(c) == std::string::npos)
            kept += c;
    const std::size_t first = kept.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos)
        return {};
    // Last cannot be npos once first was found; " a:b " becomes " ab ", first 1, last 2, giving
    // "ab".
    return kept.substr(first, kept.find_last_not_of(kWhiteSpace) - first + 1);
}
