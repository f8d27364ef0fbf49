/*
 * Works out which character set a connection's setting asks for. DetectCharset only reads it,
 * querying the server when asked to detect. DetectAndSetCharset calls it and then sends SET NAMES
 * for a non-empty result.
 */
#include "mysql/DetectAndSetCharset.h"

#include "mysql/TextUtil.h"

std::string DetectCharset(CSqlConnection& connection, std::uint8_t level, unsigned long serverVersion,
                          const std::string& setting) {
    // Version numbers are major * 10000 + minor * 100 + patch, so 40100 is 4.1.0.
    if (serverVersion < 40100)
        return std::string();
    std::string charset = Trim(ToLower(setting));
    if (charset == "don't detect" || charset == "do not detect")
        return std::string();
    if (charset.empty() || charset == "auto-detect") {
        // Clearing "auto-detect" here means a failed query or an empty result leaves the empty
        // text, which stands for no character set.
        charset.clear();
        const char* query = level == 1 ? "SELECT @@CHARACTER_SET_DATABASE" : "SELECT @@CHARACTER_SET_SERVER";
        if (connection.Query(query)) {
            if (std::unique_ptr<CSqlResult> result = connection.StoreResult(); result && result->FetchRow())
                charset = Trim(result->Text(0));
        }
    }
    return charset;
}

std::string DetectAndSetCharset(CSqlConnection& connection, std::uint8_t level, unsigned long serverVersion,
                                const std::string& setting) {
    const std::string charset = DetectCharset(connection, level, serverVersion, setting);
    // The outcome of SET NAMES is not checked, so the name is returned even when the server
    // refused it.
    if (!charset.empty())
        connection.Query("SET NAMES '" + connection.EscapeString(charset) + "'");
    return charset;
}
