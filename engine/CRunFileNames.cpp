/*
 * Hands out file names that differ even when case is ignored, comparing ASCII-lowercased keys held
 * in two sets: names kept back and names given out.
 */
#include "engine/CRunFileNames.h"

std::string CRunFileNames::Key(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

void CRunFileNames::Reserve(const std::string& plain) {
    m_reserved.insert(Key(plain));
}

std::string CRunFileNames::Take(const std::string& plain,
                                const std::function<std::string(unsigned)>& numbered) {
    if (m_taken.insert(Key(plain)).second)
        return plain;
    // The names given for different numbers differ, so one of the first (taken + reserved + 1)
    // numbers is free.
    const std::size_t tries = m_taken.size() + m_reserved.size() + 1;
    // Example: with "a.csv" taken and "b.csv" reserved, tries is 3, so numbers 2 to 4 are tried.
    // An empty name comes back only if numbered repeats a name.
    for (unsigned number = 2; number < tries + 2; ++number) {
        std::string name = numbered(number);
        const std::string key = Key(name);
        if (!m_reserved.count(key) && m_taken.insert(key).second)
            return name;
    }
    return {};
}
