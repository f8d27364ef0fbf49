#pragma once
// Whether an error of a connection means that the connection is gone: the server went away, the
// connection broke or the session was killed. Nothing more can be done on such a connection.

bool IsLostConnectionError(unsigned errorNumber);
