#pragma once
// Whether an error of a connection means that the connection is gone: the server went away, the
// connection broke or the session was killed. Nothing more can be done on such a connection.

#include <string>

bool IsLostConnectionError(unsigned errorNumber);

// The one error line of a run that lost its connection to the server: "Lost the connection to the
// MySQL server!  Error NO. " with the client library's error number and text.
std::string LostConnectionLine(unsigned errorNumber, const std::string& error);
