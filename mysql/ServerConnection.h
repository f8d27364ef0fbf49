#pragma once
// Opening and closing a connection with the settings of a server record.

#include "model/SMySQLServer.h"
#include "mysql/CMySQLConnection.h"
#include "mysql/SConnectLimits.h"

#include <functional>

// Opens the connection with the record's host, port, user, password, compression and SSL
// settings, always over TCP and without a default database. Returns &connection when connected,
// nullptr otherwise; the connection then holds the error (Errno, Error). A connection does not
// hang on a dead server: connecting, reading and writing give up after the limits (by default 30 s,
// an hour without data and 10 minutes), and TCP keep-alive notices a peer that has gone within
// about two minutes. Local files are off: a LOAD DATA LOCAL INFILE fails with the server's error,
// and the client reads no file for it. The session is prepared for dumping (PrepareSession).
//
// With a stop check the connection is opened without blocking, and the check is asked every tenth
// of a second while the server is waited for: once it says stop, the attempt is given up (nullptr,
// the handle closed), however long the server would still take to answer.
CMySQLConnection* ConnectServer(CMySQLConnection& connection, const SMySQLServer& server,
                                const SConnectLimits& limits = {}, const std::function<bool()>& stopped = {});

// Closes the connection (mysql_close).
void CloseConnection(CMySQLConnection& connection);

// Makes a session fit to be read by the dump writers and to run dump statements: its sql_mode
// loses the modes that change how string literals and names are quoted (NO_BACKSLASH_ESCAPES,
// ANSI_QUOTES and the combinations that include it), so the server's CREATE texts use back-quotes
// and the writers' backslash escapes mean what they say; and the server waits up to an hour for
// the client to take a streamed row. Nothing below 4.1.0. False when a statement failed.
bool PrepareSession(CSqlConnection& connection);
