#include "support/LoopbackRelay.h"

#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace testsupport {

namespace {

int ConnectLoopback(unsigned port) {
    const int upstream = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (upstream >= 0 && connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return upstream;
    if (upstream >= 0)
        close(upstream);
    return -1;
}

// Finds the packet headers in the client's stream (3 bytes of length, 1 of sequence number), counts
// those that open a command (but a quit) and keeps the start of each statement (COM_QUERY).
class CommandCounter {
public:
    static constexpr std::size_t kKept = 200;
    static constexpr char kQuit = '\x01'; // COM_QUIT

    int Feed(const char* data, std::size_t size, std::vector<std::string>& statements) {
        int commands = 0;
        for (std::size_t at = 0; at < size;) {
            if (m_payloadLeft > 0) {
                // A quit goes out as a connection closes and gets no answer, so a test could not
                // wait for it to be counted: it is not a command here.
                if (m_command && m_payload.empty() && data[at] != kQuit)
                    ++commands;
                const std::size_t taken = std::min(m_payloadLeft, size - at);
                if (m_command && m_payload.size() < kKept + 1)
                    m_payload.append(data + at, std::min(taken, kKept + 1 - m_payload.size()));
                m_payloadLeft -= taken;
                at += taken;
                if (m_payloadLeft == 0 && m_command && !m_payload.empty() && m_payload[0] == '\x03')
                    statements.push_back(m_payload.substr(1));
                continue;
            }
            m_header[m_headerBytes++] = static_cast<unsigned char>(data[at++]);
            if (m_headerBytes < 4)
                continue;
            m_headerBytes = 0;
            m_payloadLeft = m_header[0] | (m_header[1] << 8) | (m_header[2] << 16);
            m_command = m_header[3] == 0;
            m_payload.clear();
        }
        return commands;
    }

private:
    unsigned char m_header[4] = {};
    std::size_t m_headerBytes = 0;
    std::size_t m_payloadLeft = 0;
    bool m_command = false;
    std::string m_payload;
};

// Copies what one side sent to the other after the delay; false when the side has closed or
// failed. The client's commands are counted into `commands`, and its statements kept, when a
// counter is given.
bool Forward(int from, int to, int delayMs, CommandCounter* counter, std::atomic<int>& commands,
             std::mutex& statementsLock, std::vector<std::string>& statements) {
    char buffer[16384];
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got > 0 && counter) {
        std::vector<std::string> sent;
        commands += counter->Feed(buffer, static_cast<std::size_t>(got), sent);
        const std::lock_guard<std::mutex> lock(statementsLock);
        statements.insert(statements.end(), sent.begin(), sent.end());
    }
    if (got > 0 && delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs)); // the network's latency
    for (ssize_t sent = 0; got > 0 && sent < got;) {
        const ssize_t put = write(to, buffer + sent, static_cast<std::size_t>(got - sent));
        if (put <= 0)
            return false;
        sent += put;
    }
    return got > 0;
}

} // namespace

LoopbackRelay::LoopbackRelay(unsigned targetPort) : m_targetPort(targetPort) {
    m_listener = ListenOnLoopback(m_port);
    if (m_listener >= 0)
        m_thread = std::thread([this] { Serve(); });
}

LoopbackRelay::~LoopbackRelay() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (std::thread& pass : m_passes)
        pass.join();
    for (int client : m_heldClients)
        close(client);
    if (m_listener >= 0)
        close(m_listener);
}

std::vector<std::string> LoopbackRelay::Statements() const {
    const std::lock_guard<std::mutex> lock(m_statementsLock);
    return m_statements;
}

void LoopbackRelay::Serve() {
    for (int client; (client = AcceptNext(m_listener, m_stop)) >= 0;) {
        if (m_bHold) {
            m_heldClients.push_back(client);
            ++m_held;
            continue;
        }
        const int upstream = ConnectLoopback(m_targetPort);
        if (upstream < 0) {
            close(client);
            continue;
        }
        m_passes.emplace_back([this, client, upstream] { Pass(client, upstream); });
    }
}

void LoopbackRelay::Pass(int client, int upstream) {
    CommandCounter counter;
    while (!m_stop) {
        pollfd sides[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
        if (poll(sides, 2, 50) <= 0)
            continue;
        if ((sides[0].revents &&
             !Forward(client, upstream, m_delayMs, &counter, m_commands, m_statementsLock, m_statements)) ||
            (sides[1].revents &&
             !Forward(upstream, client, m_delayMs, nullptr, m_commands, m_statementsLock, m_statements)))
            break;
    }
    close(client);
    close(upstream);
}

} // namespace testsupport
