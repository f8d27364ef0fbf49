#pragma once
// An environment variable set to a value for as long as the object lives; then put back as it was.

#include <string>

namespace testsupport {

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    bool m_had = false;
    std::string m_saved;
};

} // namespace testsupport
