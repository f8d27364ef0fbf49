#pragma once
// SIGTERM (and SIGHUP when the terminal goes) as a Qt signal on the user-interface thread: the
// handler only writes a byte into a socket pair, which a socket notifier reads.

#include <QObject>

class QSocketNotifier;

class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;
    // Whether a signal came since one was first installed, told at once, before the event loop reads
    // it (a start that reads its files asks between them).
    static bool Arrived();

signals:
    void Received();

private:
    void Drain();
    QSocketNotifier* m_notifier = nullptr;
};
