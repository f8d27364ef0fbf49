#pragma once
// The session end played by the test: AskToEnd() asks the program as the desktop would.

#include "platform/desktop/SessionEnd.h"

namespace testsupport {

class FakeSessionEnd : public platform::ui::SessionEnd {
    Q_OBJECT
public:
    bool grantInhibit = true;
    bool inhibited = false;
    QString why;

    void SetQueryHandler(QueryHandler handler) override { m_query = std::move(handler); }
    bool Inhibit(const QString& reason) override {
        inhibited = grantInhibit;
        why = reason;
        return grantInhibit;
    }
    void Release() override { inhibited = false; }
    bool IsInhibited() const override { return inhibited; }
    // Returns whether the program let the session end (and emits Ending when it did).
    bool AskToEnd() {
        if (m_query && !m_query())
            return false;
        emit Ending();
        return true;
    }

private:
    QueryHandler m_query;
};

} // namespace testsupport
