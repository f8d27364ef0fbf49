#pragma once
// The e-mail notice after a failed run: a request to the notice script of the program options.

#include <chrono>
#include <functional>
#include <string>

// Something that tells a long call to give up early (a stopped worker); may be empty.
using CancelCheck = std::function<bool()>;

// After a failed run: requests the e-mail notice script address of the program options with an
// HTTP or HTTPS GET, unchanged, for at most 30 seconds. Nothing for an empty address, another
// scheme or a failed request; nothing is logged.
void NotifyTaskFailure(const CancelCheck& cancelled = {});

// The GET of NotifyTaskFailure with its time limit. True when a response arrived.
bool RequestNoticeScript(const std::string& url, std::chrono::milliseconds timeout,
                         const CancelCheck& cancelled);
