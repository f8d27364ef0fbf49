#pragma once
// One running copy of the program per user: the first one claims a lock and listens; a later
// one asks the first to show its window and ends.

#include <QObject>

namespace platform::ui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        First,      // this process holds the lock and now listens for "show"
        ShownOther, // another process holds it and answered "show"
        NoAnswer,   // another process holds it but did not answer in time
    };
    using QObject::QObject;
    virtual Outcome Claim() = 0;

signals:
    void ShowRequested(); // a later instance asked this (first) one to show itself
};

} // namespace platform::ui
