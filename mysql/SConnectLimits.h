#pragma once
// How long a connection waits, in seconds: for the server to accept it, for data to read and for a
// write to go out. The defaults suit a dump, which may wait long for the server.

struct SConnectLimits {
    unsigned nConnectSeconds = 30;
    unsigned nReadSeconds = 3600;
    unsigned nWriteSeconds = 600;
};

// The limits of a connection a window waits for (a test connection, a list of databases or
// tables): the window is never held up longer than this by a server that does not answer.
inline constexpr SConnectLimits kInteractiveLimits{10, 10, 10};
