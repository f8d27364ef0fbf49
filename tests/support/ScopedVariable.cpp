/*
 * Overrides an environment variable, then restores it or unsets it on destruction.
 */
#include "support/ScopedVariable.h"

#include <cstdlib>

namespace testsupport {

ScopedVariable::ScopedVariable(const char* name, const std::string& value) : m_name(name) {
    const char* saved = std::getenv(name);
    // m_had tells an unset variable from one set to an empty string, so the destructor unsets only
    // the first kind.
    m_had = saved != nullptr;
    m_saved = saved ? saved : "";
    ::setenv(name, value.c_str(), 1);
}

ScopedVariable::~ScopedVariable() {
    if (m_had)
        ::setenv(m_name, m_saved.c_str(), 1);
    else
        ::unsetenv(m_name);
}

} // namespace testsupport
