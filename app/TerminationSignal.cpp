/*
 * Turns SIGTERM and SIGHUP into the Received Qt signal. The handler sets a flag and writes a byte
 * into a socket pair, and a notifier drains the other end on the event loop.
 */
#include "app/TerminationSignal.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Shared by every instance: the first one creates the pair, and later ones reuse it.
int s_pair[2] = {-1, -1};
volatile std::sig_atomic_t s_arrived = 0;

void OnSignal(int) {
    s_arrived = 1;
    const char byte = 1;
    // The handler makes only async-signal-safe calls. The socket is non-blocking, so a full buffer
    // drops the byte instead of blocking.
    [[maybe_unused]] const ssize_t written = ::write(s_pair[0], &byte, 1);
}

} // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent) {
    if (s_pair[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, s_pair) != 0)
        return;
    m_notifier = new QSocketNotifier(s_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::Drain);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

bool TerminationSignal::Arrived() {
    return s_arrived != 0;
}

TerminationSignal::~TerminationSignal() {
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
}

void TerminationSignal::Drain() {
    char bytes[16];
    bool received = false;
    // Reads until the non-blocking socket is empty, so signals that arrive together emit Received
    // once.
    while (::read(s_pair[1], bytes, sizeof bytes) > 0)
        received = true;
    if (received)
        emit Received();
}
