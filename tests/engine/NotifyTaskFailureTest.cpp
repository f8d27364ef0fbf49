/*
 * Checks the HTTP request sent when a task fails, using a loopback listener that records request
 * lines and connections. The configured address must be requested with its path and query
 * unchanged. An empty address or one without the http scheme must cause no connection at all. A
 * server that never answers must be given up after the time limit or as soon as the cancel check
 * says so.
 */
#include "engine/NotifyTaskFailure.h"
#include "support/LoopbackHttpServer.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::LoopbackHttpServer;
using testsupport::TaskTestEnvironment;

TEST(NotifyTaskFailure, RequestsTheConfiguredAddressUnchanged) {
    TaskTestEnvironment environment;
    LoopbackHttpServer listener;
    environment.SetOptions(
        [&](SSystemOptions& options) { options.EMAIL_SCRIPT_URL = listener.Url("/mail.php?t=a%20b&x=1"); });
    NotifyTaskFailure();
    ASSERT_EQ(listener.RequestLines().size(), 1u);
    // The percent escape and the query string reach the server exactly as configured, neither
    // decoded nor encoded again.
    EXPECT_EQ(listener.RequestLines()[0], "GET /mail.php?t=a%20b&x=1 HTTP/1.1");
}

TEST(NotifyTaskFailure, EmptyAddressAndOtherSchemesRequestNothing) {
    TaskTestEnvironment environment;
    LoopbackHttpServer listener;
    const std::string port = std::to_string(listener.Port());
    for (const std::string& url :
         {std::string(), "ftp://127.0.0.1:" + port + "/", "gopher://127.0.0.1:" + port + "/",
          "127.0.0.1:" + port + "/", std::string("file:///etc/passwd")}) {
        environment.SetOptions([&](SSystemOptions& options) { options.EMAIL_SCRIPT_URL = url; });
        NotifyTaskFailure();
        // Besides NotifyTaskFailure, the request function is called directly with a one-second
        // limit and no cancel check, and it must report failure for each address.
        EXPECT_FALSE(RequestNoticeScript(url, 1s, {})) << url;
    }
    // All ten attempts (five through NotifyTaskFailure, five direct) must leave the listener
    // without a single connection.
    EXPECT_EQ(listener.ConnectionCount(), 0);
}

TEST(NotifyTaskFailure, ServerThatNeverAnswersIsLeftAfterTheTimeLimitOrACancel) {
    LoopbackHttpServer listener(LoopbackHttpServer::Mode::Silent);
    auto start = std::chrono::steady_clock::now();
    // A silent listener accepts the connection but never answers, so only the 300 ms limit can end
    // the wait; 30 s is a loose bound on that.
    EXPECT_FALSE(RequestNoticeScript(listener.Url("/"), 300ms, {}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "the time limit did not hold";

    start = std::chrono::steady_clock::now();
    // The limit here is 60 s, but the cancel check turns true after 200 ms, so returning within 30
    // s shows that the cancel ended the wait; both attempts connected, giving the count of 2.
    EXPECT_FALSE(RequestNoticeScript(listener.Url("/"), 60s,
                                     [&] { return std::chrono::steady_clock::now() - start > 200ms; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "the cancel did not end the wait";
    EXPECT_EQ(listener.ConnectionCount(), 2);
}
