#pragma once
// One MySQL connection setting. Two records are equal when their connection names match exactly.

#include "model/SSSLOptions.h"

#include <cstdint>
#include <string>

struct SMySQLServer {
    std::string CONNECTION_NAME;
    std::string SERVER = "localhost";
    std::uint32_t PORT = 3306;
    std::string USERNAME = "root";
    std::string PASSWORD;
    std::string DATABASE;
    std::string COMMENT;
    std::uint8_t SAVE_PWD = 0;
    std::uint8_t COMPRESSION = 0;
    std::uint8_t SSL = 0;
    std::uint8_t NEW_DATABASE = 0;
    std::string CHAR_SET; // empty: detect
    SSSLOptions SSL_OPTIONS;

    bool operator==(const SMySQLServer& other) const { return CONNECTION_NAME == other.CONNECTION_NAME; }
};
