#pragma once
// The words a server page uses for the server it shows.

#include <QString>

#include <cstdint>

// "Source server" or "Destination server".
QString ServerSide(std::int32_t sourceServer);
