/*
 * Builds a TLS-capable private test server: openssl writes a self-signed key and certificate into
 * the object's temporary folder, then a PrivateTestServer is started with options that point at
 * both files.
 */
#include "support/TlsTestServer.h"

#include "support/Process.h"

#include <gtest/gtest.h>

namespace testsupport {

TlsTestServer::TlsTestServer() {
    // -nodes leaves the key unencrypted so the server can read it without a passphrase, and the IP
    // subjectAltName lets a client that checks the host name accept 127.0.0.1.
    const ProcessResult made =
        RunProcess({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                    "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                    m_certificates.File("key.pem"), "-out", CertificateFile()});
    // The check does not stop the constructor, so the server is still started when openssl fails.
    EXPECT_EQ(made.exitCode, 0) << made.output;
    // m_certificates is declared before m_server, so the server is destroyed before its
    // certificate folder is removed.
    m_server = std::make_unique<PrivateTestServer>(std::vector<std::string>{
        "--ssl-cert=" + CertificateFile(), "--ssl-key=" + m_certificates.File("key.pem")});
}

} // namespace testsupport
