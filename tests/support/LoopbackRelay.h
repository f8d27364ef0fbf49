#pragma once
// A TCP relay on 127.0.0.1 in front of a server on 127.0.0.1: the connections it accepts are passed
// through both ways, until HoldNewConnections; connections accepted after that get no answer at
// all, as from a server that hangs.

#include <atomic>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackRelay {
public:
    explicit LoopbackRelay(unsigned targetPort);
    ~LoopbackRelay();
    LoopbackRelay(const LoopbackRelay&) = delete;
    LoopbackRelay& operator=(const LoopbackRelay&) = delete;

    unsigned Port() const { return m_port; }
    void HoldNewConnections() { m_bHold = true; }
    // Connections accepted and held without an answer so far.
    int HeldCount() const { return m_held; }

private:
    void Serve();
    void Pass(int client, int upstream);

    unsigned m_targetPort;
    int m_listener = -1;
    unsigned m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_bHold{false};
    std::atomic<int> m_held{0};
    std::vector<int> m_heldClients;    // the listener thread's own until it has ended
    std::vector<std::thread> m_passes; // likewise
    std::thread m_thread;
};

} // namespace testsupport
