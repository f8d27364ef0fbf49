/*
 * Both library initialisers run under one once_flag, so repeated calls from any thread do the work
 * once.
 */
#include "engine/ClientLibraries.h"

#include <curl/curl.h>
#include <mysql.h>

#include <mutex>

void InitializeClientLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        mysql_library_init(0, nullptr, nullptr);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}
