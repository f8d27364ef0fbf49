#pragma once
// Element table of a server record: the groups SOURCE_MYSQL_SERVER and DEST_MYSQL_SERVER of a task
// and the MYSQL_SERVER items of the server list. PASSWORD is written as held, whatever SAVE_PWD says.

#include "model/ElementTable.h"
#include "model/SMySQLServer.h"
#include "model/SSSLOptions.h"

template <class V, RecordOf<SSSLOptions> R> void DescribeElements(V& v, R& ssl) {
    v.Value("KEY_FILE", ssl.KEY_FILE);
    v.Value("CERT_FILE", ssl.CERT_FILE);
    v.Value("CA_FILE", ssl.CA_FILE);
    v.Value("CA_PATH", ssl.CA_PATH);
    v.Value("CIPHER", ssl.CIPHER);
}

template <class V, RecordOf<SMySQLServer> R> void DescribeElements(V& v, R& server) {
    v.Value("CONNECTION_NAME", server.CONNECTION_NAME);
    v.Value("SERVER", server.SERVER);
    v.Value("PORT", server.PORT);
    v.Value("USERNAME", server.USERNAME);
    v.Value("PASSWORD", server.PASSWORD);
    v.Value("DATABASE", server.DATABASE);
    v.Value("COMMENT", server.COMMENT);
    v.Value("SAVE_PWD", server.SAVE_PWD);
    v.Value("COMPRESSION", server.COMPRESSION);
    v.Value("SSL", server.SSL);
    v.Value("NEW_DATABASE", server.NEW_DATABASE);
    v.Value("CHAR_SET", server.CHAR_SET);
    v.Group("SSL_OPTIONS", server.SSL_OPTIONS);
}
