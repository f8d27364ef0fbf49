/*
 * Runs a one-thread HTTP listener on loopback. The constructor opens the socket and starts Serve,
 * which accepts connections one at a time and hands each to Receive. Receive reads to the end of
 * the headers and records the request line under m_lock. It then either answers and closes, or
 * keeps the socket for the destructor to close.
 */
#include "support/LoopbackHttpServer.h"

#include "support/LoopbackListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

LoopbackHttpServer::LoopbackHttpServer(Mode mode, std::function<void(const std::string&)> onRequest)
    : m_mode(mode), m_onRequest(std::move(onRequest)) {
    m_listener = ListenOnLoopback(m_port);
    // When no socket can be made, no thread starts, Port stays 0 and the object does nothing.
    if (m_listener < 0)
        return;
    m_thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Stop is set before the join so the polling loops end within about 50 ms, and sockets are
    // closed only once the thread can no longer touch them.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (int client : m_openClients)
        close(client);
    if (m_listener >= 0)
        close(m_listener);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> LoopbackHttpServer::RequestLines() const {
    std::lock_guard lock(m_lock);
    return m_requestLines;
}

void LoopbackHttpServer::Serve() {
    for (int client; (client = AcceptNext(m_listener, m_stop)) >= 0;) {
        ++m_connections;
        Receive(client);
    }
}

void LoopbackHttpServer::Receive(int client) {
    std::string request;
    char buffer[1024];
    // Polling in 50 ms steps lets a client that never finishes its headers still be dropped once
    // stop is set.
    while (request.find("\r\n\r\n") == std::string::npos && !m_stop) {
        pollfd readable{client, POLLIN, 0};
        if (poll(&readable, 1, 50) <= 0)
            continue;
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string requestLine = request.substr(0, request.find("\r\n"));
    if (m_onRequest)
        m_onRequest(requestLine);
    {
        std::lock_guard lock(m_lock);
        m_requestLines.push_back(requestLine);
    }
    if (m_mode == Mode::Silent) {
        std::lock_guard lock(m_lock);
        m_openClients.push_back(client);
        return;
    }
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    (void)!write(client, answer.data(), answer.size());
    close(client);
}

} // namespace testsupport
