#pragma once
// The end of the desktop session (log-out, shutdown): the program is asked whether the session
// may end, may hold the shutdown back while a task runs, and learns when the session ends.

#include <QObject>
#include <QString>

#include <functional>

namespace platform::ui {

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // Answers the desktop's question "may the session end?"; false refuses.
    using QueryHandler = std::function<bool()>;

    using QObject::QObject;
    virtual void SetQueryHandler(QueryHandler handler) = 0;
    // Holds shutdown and sleep back (as far as the system allows) until Release; `why` is shown
    // to the user by the system. False when the system did not grant it.
    virtual bool Inhibit(const QString& why) = 0;
    virtual void Release() = 0;
    virtual bool IsInhibited() const = 0;

signals:
    void Ending(); // the session ends now (the query was answered yes)
};

} // namespace platform::ui
