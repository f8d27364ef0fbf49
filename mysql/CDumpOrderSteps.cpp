// The streams and steps of the walk of the dump order: a stream's header and footer, and each step
// announced to the run, which runs its writer.

#include "mysql/CDumpOrder.h"

#include "mysql/DumpHeader.h"

bool CDumpOrder::BeginStream(const std::string& database, const std::string& object, const char* suffix) {
    if (!m_steps.OpenStream(database, object, suffix))
        return false;
    if (!DumpHeader(m_dump))
        m_steps.FramingFailed();
    return true;
}

bool CDumpOrder::BeginObjectStream(const std::string& object, const char* suffix) {
    if (!BeginStream(m_dump.database, object, suffix))
        return false;
    CreateDatabase();
    return true;
}

void CDumpOrder::EndStream(bool complete) {
    if (m_steps.StreamWhole(complete) && !DumpFooter(m_dump))
        m_steps.FramingFailed();
    m_steps.CloseStream();
}

bool CDumpOrder::Step(EDumpStep step, const std::string& name, const std::function<bool()>& write) {
    m_steps.Announce(step, name);
    return RunWriter(write);
}

bool CDumpOrder::RunWriter(const std::function<bool()>& write) {
    m_failure.clear();
    m_dump.failure = &m_failure;
    return m_steps.RunWriter(write, m_failure);
}
