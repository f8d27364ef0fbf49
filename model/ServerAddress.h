#pragma once
// How a server is named where a user reads it (summary, logs, messages): host and port, so two
// servers on one host differ.

#include "model/SMySQLServer.h"

#include <string>

// "db1:3306"; an IPv6 address in brackets, "[::1]:3306".
std::string ServerAddress(const SMySQLServer& server);
