/*
 * Sets an environment variable for an object's lifetime and restores it afterwards, either to its
 * old value or to being unset.
 */
#include "support/ui/ScopedEnvironment.h"

#include <QtGlobal>

namespace testsupport {

ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
    // Only the pointer to the name is kept, so the name string must outlive the object.
    qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}

} // namespace testsupport
