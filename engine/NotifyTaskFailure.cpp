/*
 * Sends the failure notice as a libcurl GET whose response body is thrown away; only the
 * transfer's success is returned. The cancel check is reached through libcurl's progress callback,
 * which runs during the transfer and aborts it when the check says so.
 */
#include "engine/NotifyTaskFailure.h"

#include "model/Globals.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

constexpr std::chrono::milliseconds kNoticeTimeLimit{30000};
constexpr const char* kAllowedProtocols = "http,https";

bool IsHttpUrl(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.starts_with("http://") || lower.starts_with("https://");
}

size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

// A non-zero return makes libcurl abort the transfer; an empty check never cancels.
int CheckCancel(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& check = *static_cast<const CancelCheck*>(cancelled);
    return check && check() ? 1 : 0;
}

} // namespace

bool RequestNoticeScript(const std::string& url, std::chrono::milliseconds timeout,
                         const CancelCheck& cancelled) {
    if (url.empty() || !IsHttpUrl(url))
        return false;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return false;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    // Both the first request and each redirect are held to HTTP and HTTPS, with at most 5
    // redirects.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L); // worker threads: no alarm signals
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DiscardBody);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<CancelCheck*>(&cancelled));
    // Without this libcurl never calls the progress callback, and the cancel check would never
    // run.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    return curl_easy_perform(handle) == CURLE_OK;
}

void NotifyTaskFailure(const CancelCheck& cancelled) {
    RequestNoticeScript(GetSystemOptions().EMAIL_SCRIPT_URL, kNoticeTimeLimit, cancelled);
}
