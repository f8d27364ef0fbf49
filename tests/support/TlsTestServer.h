#pragma once
// A throwaway server of one test's own that offers TLS: a self-signed certificate for 127.0.0.1 is
// made for it (by the openssl command) in a temporary folder.

#include "support/PrivateTestServer.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

namespace testsupport {

class TlsTestServer {
public:
    // Fails the test when the certificate cannot be made or the server does not start.
    TlsTestServer();

    TestServer& Server() { return m_server->Server(); }
    // The server's certificate, which also serves a client as its certificate authority.
    std::string CertificateFile() const { return m_certificates.File("cert.pem"); }

private:
    TempFolder m_certificates;
    std::unique_ptr<PrivateTestServer> m_server;
};

} // namespace testsupport
