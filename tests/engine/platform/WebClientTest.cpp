#include "engine/platform/WebClient.h"

#include "engine/platform/Curl.h"

#include "engine/platform/LoopbackHttpServer.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

using testing::HttpAnswer;
using testing::LoopbackHttpServer;
using testing::TempDir;
using testing::WriteFile;

std::string AllByteValues() {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    return s;
}

HttpAnswer Route(const std::string& path) {
    if (path == "/hello") return {200, "hello from the loopback"};
    if (path.rfind("/echo/", 0) == 0) return {200, path.substr(6)};
    if (path == "/bytes") return {200, AllByteValues()};
    if (path == "/missing") return {404, "no such page"};
    if (path == "/broken") return {500, "server trouble"};
    if (path == "/moved") return {302, "", {"Location: /hello"}};
    if (path == "/to-file") return {302, "", {"Location: file:///etc/hostname"}};
    if (path == "/exactly-1000") return {200, std::string(1000, 'a')};
    if (path == "/big") return {200, std::string(5000, 'b')};
    if (path == "/big-unannounced") return {200, std::string(200'000, 'c'), {}, false};
    if (path == "/hold") return {200, "", {}, true, true};
    if (path == "/hang-up") return {200, "", {}, true, false, true};
    return {404, "unknown"};
}

// Polls like the frame loop until the request is done (or a generous guard runs out, so a fault fails instead of
// hanging); callbacks may only run while Poll is on the stack.
class WebClientTest : public ::testing::Test {
protected:
    bool PollUntilDone(const WebRequest& request) { return PollUntil([&] { return request.IsDone(); }); }

    template <class Pred>
    bool PollUntil(Pred done) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > guard) return false;
            insidePoll = true;
            client.Poll();
            insidePoll = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    WebClient::Callback Expecting(int& calls) {
        return [this, &calls](const WebRequest&) {
            EXPECT_TRUE(insidePoll) << "a callback ran outside Poll";
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++calls;
        };
    }

    LoopbackHttpServer server{Route};
    WebClient client;
    bool insidePoll = false;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(WebClientTest, GetHandsTheAnswerToTheMainThreadInPoll) {
    int calls = 0;
    auto request = client.Get(server.Url("/hello"), Expecting(calls));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(client.PendingCount(), 1u);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Failure(), WebFailure::None);
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Text(), "hello from the loopback");
    EXPECT_TRUE(request->Error().empty());
    EXPECT_EQ(client.PendingCount(), 0u);
    for (int i = 0; i < 5; ++i) client.Poll();
    EXPECT_EQ(calls, 1);  // never twice
}

TEST_F(WebClientTest, BytesArriveUnchanged) {
    auto request = client.Get(server.Url("/bytes"));
    ASSERT_TRUE(PollUntilDone(*request));
    ASSERT_TRUE(request->Succeeded());
    const auto bytes = request->Bytes();
    ASSERT_EQ(bytes.size(), 256u);
    for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], i);
}

TEST_F(WebClientTest, FailuresAreSortedByKind) {
    struct Case {
        std::string url;
        WebRequestOptions options;
        WebFailure failure;
        long status;
        std::string text;
    };
    WebRequestOptions small;
    small.maxBodyBytes = 1000;
    WebRequestOptions impatient;
    impatient.totalTimeoutSeconds = 0.2;
    const Case cases[] = {
        {server.Url("/missing"), {}, WebFailure::Protocol, 404, "no such page"},  // error pages keep their body
        {server.Url("/broken"), {}, WebFailure::Protocol, 500, "server trouble"},
        {server.Url("/moved"), {}, WebFailure::None, 200, "hello from the loopback"},
        {server.Url("/to-file"), {}, WebFailure::Protocol, 302, ""},  // never follows a redirect to a file
        {server.Url("/exactly-1000"), small, WebFailure::None, 200, std::string(1000, 'a')},
        {server.Url("/big"), small, WebFailure::TooLarge, 200, ""},
        {server.Url("/big-unannounced"), small, WebFailure::TooLarge, 200, ""},
        {server.Url("/hold"), impatient, WebFailure::Timeout, 0, ""},
        {server.Url("/hang-up"), {}, WebFailure::Connection, 0, ""},
        {"ftp://127.0.0.1/file", {}, WebFailure::Protocol, 0, ""},
        {"not an address", {}, WebFailure::Protocol, 0, ""},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const auto& c : cases) requests.push_back(client.Get(c.url, {}, c.options));
    ASSERT_TRUE(PollUntil([&] { return client.PendingCount() == 0; }));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto& r = *requests[i];
        const auto& c = cases[i];
        EXPECT_TRUE(r.IsDone()) << c.url;
        EXPECT_EQ(r.Failure(), c.failure) << c.url << ": " << r.Error();
        EXPECT_EQ(r.Status(), c.status) << c.url;
        EXPECT_EQ(r.Text(), c.text) << c.url;
        EXPECT_EQ(r.Error().empty(), c.failure == WebFailure::None) << c.url;
    }
}

TEST_F(WebClientTest, AClosedPortIsAConnectionFailure) {
    int closedPort;
    {
        LoopbackHttpServer gone(Route);
        closedPort = gone.Port();
    }
    auto request = client.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/hello");
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->Failure(), WebFailure::Connection) << request->Error();
    EXPECT_FALSE(request->Succeeded());
}

TEST_F(WebClientTest, AHostOfTheReservedInvalidDomainFailsWithoutALookUp) {
    for (const char* url : {"https://config.hollowhouse.invalid/priority?id=x", "http://INVALID./", "https://a.b.Invalid:8443/"}) {
        auto request = client.Get(url);
        ASSERT_TRUE(PollUntilDone(*request)) << url;
        EXPECT_EQ(request->Failure(), WebFailure::Connection) << url;
        EXPECT_NE(request->Error().find("a reserved name, never looked up"), std::string::npos) << request->Error();
    }
    // Only the host counts: a path that ends in the same word is fetched as any other.
    auto served = client.Get(server.Url("/echo/config.hollowhouse.invalid"));
    ASSERT_TRUE(PollUntilDone(*served));
    EXPECT_TRUE(served->Succeeded()) << served->Error();
}

// The host is read as curl would read it: after any user part, before any port, never in the path, query or
// fragment.
TEST_F(WebClientTest, OnlyTheHostOfAnAddressMakesItReserved) {
    struct Case {
        std::string url;
        bool reserved;
    };
    const std::string port = server.Url("").substr(std::string("http://127.0.0.1").size());
    const Case cases[] = {
        {"http://user:secret@box.INVALID:80/x", true},
        {"https://invalid", true},
        {"http://a.invalid@127.0.0.1" + port + "/hello", false},  // the user part is not the host
        {"http://127.0.0.1" + port + "/hello#at.invalid", false},
        {"http://127.0.0.1" + port + "/hello?next=x.invalid", false},
        {"http://invalid.example.invalidx" + port + "/", false},
        {"http://[::1]:1/", false},
    };
    for (const Case& c : cases) {
        auto request = client.Get(c.url);
        ASSERT_TRUE(PollUntilDone(*request)) << c.url;
        const bool reserved = request->Error().find("a reserved name, never looked up") != std::string::npos;
        EXPECT_EQ(reserved, c.reserved) << c.url << ": " << request->Error();
        if (reserved) {
            EXPECT_EQ(request->Failure(), WebFailure::Connection) << c.url;
        }
    }
}

// Requests that never reach a server never load the web library (and the TLS libraries it brings).
TEST_F(WebClientTest, RequestsToReservedHostsAloneNeverLoadTheLibrary) {
    if (Curl::Loaded()) GTEST_SKIP() << "an earlier test in this process loaded it";
    for (const char* url : {"https://config.hollowhouse.invalid/priority", "http://games.hollowhouse.invalid/list"}) {
        auto request = client.Get(url);
        ASSERT_TRUE(PollUntilDone(*request)) << url;
    }
    EXPECT_FALSE(Curl::Loaded());
    auto served = client.Get(server.Url("/hello"));
    ASSERT_TRUE(PollUntilDone(*served));
    EXPECT_TRUE(served->Succeeded()) << served->Error();
    EXPECT_TRUE(Curl::Loaded());
}

TEST_F(WebClientTest, LocalDocumentsAreReadThroughFileAddresses) {
    TempDir dir;
    WriteFile(dir / "links.txt", "first line\nsecond line\n");
    WriteFile(dir / "large.txt", std::string(3000, 'x'));
    WebRequestOptions small;
    small.maxBodyBytes = 1000;

    auto found = client.Get("file://" + (dir / "links.txt").string());
    auto missing = client.Get("file://" + (dir / "nothing.txt").string());
    auto large = client.Get("file://" + (dir / "large.txt").string(), {}, small);
    ASSERT_TRUE(PollUntil([&] { return client.PendingCount() == 0; }));
    EXPECT_TRUE(found->Succeeded()) << found->Error();
    EXPECT_EQ(found->Status(), 0);
    EXPECT_EQ(found->Text(), "first line\nsecond line\n");
    EXPECT_EQ(missing->Failure(), WebFailure::Connection);
    EXPECT_EQ(large->Failure(), WebFailure::TooLarge);
}

TEST_F(WebClientTest, AHeldRequestDoesNotHoldUpTheOthers) {
    auto held = client.Get(server.Url("/hold"));
    std::vector<std::shared_ptr<WebRequest>> quick;
    for (int i = 0; i < 20; ++i) quick.push_back(client.Get(server.Url("/echo/" + std::to_string(i))));
    ASSERT_TRUE(PollUntil([&] {
        return std::all_of(quick.begin(), quick.end(), [](const auto& r) { return r->IsDone(); });
    }));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(quick[i]->Text(), std::to_string(i));
    EXPECT_FALSE(held->IsDone());
    held->Cancel();
    ASSERT_TRUE(PollUntilDone(*held));
    EXPECT_EQ(held->Failure(), WebFailure::Cancelled);
}

TEST_F(WebClientTest, ACancelledRequestEndsCancelledWithItsCallback) {
    int calls = 0;
    auto atOnce = client.Get(server.Url("/hello"), Expecting(calls));
    atOnce->Cancel();  // most likely before the worker has even seen it
    auto underWay = client.Get(server.Url("/hold"), Expecting(calls));
    ASSERT_TRUE(PollUntil([&] { return server.RequestCount() >= 1 || atOnce->IsDone(); }));
    underWay->Cancel();
    ASSERT_TRUE(PollUntil([&] { return client.PendingCount() == 0; }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(atOnce->Failure(), WebFailure::Cancelled);
    EXPECT_TRUE(atOnce->Text().empty());
    EXPECT_EQ(underWay->Failure(), WebFailure::Cancelled);
    atOnce->Cancel();  // cancelling a finished request changes nothing
    EXPECT_EQ(atOnce->Failure(), WebFailure::Cancelled);
}

TEST_F(WebClientTest, CallbacksMayStartFurtherRequests) {
    std::shared_ptr<WebRequest> second;
    auto first = client.Get(server.Url("/echo/one"), [&](const WebRequest& r) {
        second = client.Get(server.Url("/echo/after-" + r.Text()));
    });
    ASSERT_TRUE(PollUntil([&] { return second && second->IsDone(); }));
    EXPECT_EQ(second->Text(), "after-one");
}

TEST(WebClientShutdownTest, RequestsUnderWayEndCancelledWithoutCallbacks) {
    LoopbackHttpServer server(Route);
    std::shared_ptr<WebRequest> request;
    int calls = 0;
    {
        WebClient client;
        request = client.Get(server.Url("/hold"), [&](const WebRequest&) { ++calls; });
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < guard)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Failure(), WebFailure::Cancelled);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
