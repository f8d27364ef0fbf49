#pragma once
// Opening and closing a connection with the settings of a server record.

#include "model/SMySQLServer.h"
#include "mysql/CMySQLConnection.h"

// Opens the connection with the record's host, port, user, password, compression and SSL
// settings, always over TCP and without a default database. Returns &connection when connected,
// nullptr otherwise; the connection then holds the error (Errno, Error). A connection does not
// hang on a dead server: connecting gives up after 30 s, a read after an hour without data, a
// write after 10 minutes, and TCP keep-alive notices a peer that has gone within about two
// minutes. The session is prepared for dumping (PrepareSession).
CMySQLConnection* ConnectServer(CMySQLConnection& connection, const SMySQLServer& server);

// The limits of one connection, in seconds.
struct ConnectTimeouts {
    unsigned connectSeconds = 30;
    unsigned readSeconds = 3600;
    unsigned writeSeconds = 600;
};
// The limits of a connection a window waits for (a test connection, a database list): the window
// is never held up longer than this by a server that does not answer.
inline constexpr ConnectTimeouts kInteractiveTimeouts{10, 10, 10};

// ConnectServer with other limits than the task runs use.
CMySQLConnection* ConnectServer(CMySQLConnection& connection, const SMySQLServer& server,
                                const ConnectTimeouts& timeouts);

// Closes the connection (mysql_close).
void CloseConnection(CMySQLConnection& connection);

// Makes a session fit to be read by the dump writers and to run dump statements: its sql_mode
// loses the modes that change how string literals and names are quoted (NO_BACKSLASH_ESCAPES,
// ANSI_QUOTES and the combinations that include it), so the server's CREATE texts use back-quotes
// and the writers' backslash escapes mean what they say; and the server waits up to an hour for
// the client to take a streamed row. Nothing below 4.1.0. False when a statement failed.
bool PrepareSession(CSqlConnection& connection);
