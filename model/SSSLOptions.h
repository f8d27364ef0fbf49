#pragma once
// The SSL settings of one connection, handed to the client library in this order.

#include <string>

struct SSSLOptions {
    std::string KEY_FILE;
    std::string CERT_FILE;
    std::string CA_FILE;
    std::string CA_PATH;
    std::string CIPHER;

    bool operator==(const SSSLOptions&) const = default;
};
