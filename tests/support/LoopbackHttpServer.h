#pragma once
// A small HTTP listener on 127.0.0.1 for tests of outgoing requests: it records every request line
// and either answers "200 OK" at once or keeps the connection open without answering.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    enum class Mode { Answer, Silent };

    // onRequest, when given, runs on the listener's thread with each request line before the answer.
    explicit LoopbackHttpServer(Mode mode = Mode::Answer,
                                std::function<void(const std::string&)> onRequest = nullptr);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path) const;
    unsigned Port() const { return m_port; }
    // Connections accepted so far, and the request lines ("GET /path HTTP/1.1") received.
    int ConnectionCount() const { return m_connections; }
    std::vector<std::string> RequestLines() const;

private:
    void Serve();
    void Receive(int client);

    Mode m_mode;
    std::function<void(const std::string&)> m_onRequest;
    int m_listener = -1;
    unsigned m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_lock;
    std::vector<std::string> m_requestLines;
    std::vector<int> m_openClients;
    std::thread m_thread;
};

} // namespace testsupport
