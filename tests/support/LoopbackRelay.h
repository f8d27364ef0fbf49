#pragma once
// A TCP relay on 127.0.0.1 in front of a server on 127.0.0.1: the connections it accepts are passed
// through both ways, until HoldNewConnections; connections accepted after that get no answer at
// all, as from a server that hangs. With a delay it stands for a network between client and
// server: whatever it passes on waits that long first, in each direction. It counts the commands
// the clients send (statements, database selections and the like) and keeps their statements.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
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
    void SetDelay(std::chrono::milliseconds perDirection) {
        m_delayMs = static_cast<int>(perDirection.count());
    }
    // The commands clients sent through the relay so far: the packets that open one (sequence
    // number 0 in the MySQL protocol, without compression or SSL), but the quit a client sends as it
    // closes, which gets no answer to wait for.
    int Commands() const { return m_commands; }
    // The statements (COM_QUERY) clients sent through the relay so far, in order, each cut after
    // its first 200 bytes.
    std::vector<std::string> Statements() const;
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
    std::atomic<int> m_delayMs{0};
    std::atomic<int> m_commands{0};
    mutable std::mutex m_statementsLock;
    std::vector<std::string> m_statements;
    std::vector<int> m_heldClients;    // the listener thread's own until it has ended
    std::vector<std::thread> m_passes; // likewise
    std::thread m_thread;
};

} // namespace testsupport
