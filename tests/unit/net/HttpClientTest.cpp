/*
 * Drives the engine's HTTP client against a loopback server and checks what its completions
 * receive: size limits, refused addresses, redirects, error statuses, timeouts and requests whose
 * owner has gone. Where only the answer matters, a test passes its request to Fetch, which sends
 * it for the fixture's owner and runs frames until the completion has filled in the answer. Tests
 * that care about when or whether a completion runs call Get or Send themselves and step the
 * frames with RunUntil or Frame. The server is shared by a suite, while each test has a runtime of
 * its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "NetFixture.h"
#include "engine/core/Time.h"

using engine::HttpLimits;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResultKind;

namespace {

// For a refused answer bodyBytes is 0: no part of the body is handed over.
struct SizeCase {
    const char* path;
    std::size_t limit;
    HttpResultKind expected;
    std::size_t bodyBytes;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside
// SizeCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.path << " within " << c.limit;
}

class AnswerSize : public NetFixture, public testing::WithParamInterface<SizeCase> {};

// The limit holds for what would be kept: a declared length, a chunked stream that never says its
// length, and a small packed answer that unpacks past the limit are all refused.
TEST_P(AnswerSize, IsHeldToTheLimit) {
    const SizeCase& c = GetParam();
    HttpRequest request = HttpRequest::Get(server->Url(c.path));
    request.limits.maxAnswerBytes = c.limit;
    std::optional<HttpResponse> got = Fetch(request);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, c.expected) << got->error;
    EXPECT_EQ(got->body.size(), c.bodyBytes);
    if (c.expected == HttpResultKind::DataProcessingError) {
        EXPECT_NE(got->error.find("larger than the limit of " + std::to_string(c.limit)),
                  std::string::npos)
            << got->error;
    }
}

// Taken from HttpLimits, yet the rows below count on 65536: /size/65536 fits exactly and
// /size/65537 is one byte over. Changing the default means changing those rows.
constexpr std::size_t Default = HttpLimits{}.maxAnswerBytes;

// The limit belongs to the request: 300000 chunked bytes pass with a limit of 300000, though the
// default would refuse them, and 11 bytes fail against a limit of 10.
INSTANTIATE_TEST_SUITE_P(
    Limits, AnswerSize,
    testing::Values(SizeCase{"/size/65536", Default, HttpResultKind::Success, 65536},
                    SizeCase{"/size/65537", Default, HttpResultKind::DataProcessingError, 0},
                    SizeCase{"/chunked/65536", Default, HttpResultKind::Success, 65536},
                    SizeCase{"/chunked/65537", Default, HttpResultKind::DataProcessingError, 0},
                    SizeCase{"/size/1048576", Default, HttpResultKind::DataProcessingError, 0},
                    SizeCase{"/gzip/1000000", Default, HttpResultKind::DataProcessingError, 0},
                    SizeCase{"/chunked/300000", 300000, HttpResultKind::Success, 300000},
                    SizeCase{"/size/11", 10, HttpResultKind::DataProcessingError, 0}));

TEST(HttpLimitsDefaults, AreFiveAndTenSecondsAnd64KiB) {
    const HttpLimits limits;
    EXPECT_EQ(limits.connectSeconds, 5.0);
    EXPECT_EQ(limits.totalSeconds, 10.0);
    EXPECT_EQ(limits.maxAnswerBytes, 64u * 1024u);
}

class RefusedAddress : public NetFixture, public testing::WithParamInterface<const char*> {};

// Nothing but https: and http: leaves the game, and the refusal still arrives the way every
// answer does: in a later frame, as a connection error.
TEST_P(RefusedAddress, IsNeverFetched) {
    std::optional<HttpResponse> got;
    client().Get(owner->Watch(), GetParam(), [&](const HttpResponse& r) { got = r; });
    // The answer is still empty here because the refusal waits for a frame. One call of Frame is
    // then enough, as there is no network to wait for.
    EXPECT_FALSE(got) << "answered inside Get";
    runtime.Frame();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, HttpResultKind::ConnectionError);
    EXPECT_NE(got->error.find("Refused address"), std::string::npos) << got->error;
}

// Besides foreign schemes, the rows hold near misses: an empty address, https with no host, a
// scheme that only begins like http, a leading space and a space in the path.
INSTANTIATE_TEST_SUITE_P(Schemes, RefusedAddress,
                         testing::Values("ftp://127.0.0.1/file", "file:///etc/passwd",
                                         "javascript:alert(1)", "data:text/plain,hello", "",
                                         "https://", "httpx://127.0.0.1/", " http://127.0.0.1/",
                                         "http://127.0.0.1/a b", "gopher://127.0.0.1/"));

// The status is that of the last answer received, which a failed redirect keeps.
struct RedirectCase {
    std::string path;
    long maxRedirects;
    HttpResultKind expected;
    long status;
};

void PrintTo(const RedirectCase& c, std::ostream* out) {
    *out << c.path << " with " << c.maxRedirects << " redirects";
}

class Redirects : public NetFixture, public testing::WithParamInterface<RedirectCase> {};

TEST_P(Redirects, AreFollowedOnlyWithinTheLimitAndToWebAddresses) {
    const RedirectCase& c = GetParam();
    HttpRequest request = HttpRequest::Get(server->Url(c.path));
    request.limits.maxRedirects = c.maxRedirects;
    std::optional<HttpResponse> got = Fetch(request);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, c.expected) << got->error;
    EXPECT_EQ(got->status, c.status);
}

// With a limit of 5, five hops end at status 200 and a sixth fails with 302. A limit of 0 means
// that redirects are not followed, so the 302 itself is the answer and counts as a success.
INSTANTIATE_TEST_SUITE_P(
    Hops, Redirects,
    testing::Values(RedirectCase{"/redirect/5", 5, HttpResultKind::Success, 200},
                    RedirectCase{"/redirect/6", 5, HttpResultKind::ConnectionError, 302},
                    RedirectCase{"/redirect/1", 0, HttpResultKind::Success, 302},
                    RedirectCase{"/redirect-to?url=ftp://127.0.0.1/x", 5,
                                 HttpResultKind::ConnectionError, 302},
                    RedirectCase{"/redirect-to?url=file:///etc/passwd", 5,
                                 HttpResultKind::ConnectionError, 302}));

using HttpClientTest = NetFixture;

// The body is kept for an error status, unlike that of an answer over the size limit, and the
// error text repeats the status.
TEST_F(HttpClientTest, ErrorStatusIsAProtocolErrorWithItsBody) {
    for (int status : {400, 404, 500, 503}) {
        std::optional<HttpResponse> got =
            Fetch(HttpRequest::Get(server->Url("/status/" + std::to_string(status))));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->result, HttpResultKind::ProtocolError);
        EXPECT_EQ(got->status, status);
        EXPECT_EQ(got->body, "status " + std::to_string(status));
        EXPECT_EQ(got->error, "HTTP status " + std::to_string(status));
    }
}

// The /echo path answers with the content type, a line break and the body it received, so one
// comparison covers both.
TEST_F(HttpClientTest, PostSendsTheBodyWithItsContentType) {
    std::optional<HttpResponse> got =
        Fetch(HttpRequest::Post(server->Url("/echo"), R"({"events":[1,2]})", "application/json"));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->Succeeded()) << got->error;
    EXPECT_EQ(got->body, "application/json\n{\"events\":[1,2]}");
}

// A server that takes the connection and never answers holds no frame: frames go on at the
// manual clock's pace while the request waits, and the total limit ends it as a connection error.
TEST_F(HttpClientTest, SilentServerEndsAtTheTotalLimitWhileFramesGoOn) {
    HttpRequest request = HttpRequest::Get(server->Url("/hang"));
    // Far below the 20 s that RunUntil allows, so it is the request's own limit that ends the
    // wait.
    request.limits.totalSeconds = 0.5;
    // The runtime is on a manual clock, so the real wait is measured on the steady clock.
    const auto start = std::chrono::steady_clock::now();
    std::optional<HttpResponse> got;
    client().Send(owner->Watch(), request, [&](const HttpResponse& r) { got = r; });
    const int frames = RunUntil([&] { return got.has_value(); });
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, HttpResultKind::ConnectionError);
    EXPECT_NE(got->error.find("Timeout"), std::string::npos) << got->error;
    EXPECT_GE(waited, 0.5);
    EXPECT_LT(waited, 5.0);
    // RunUntil sleeps at least 1 ms per frame, so half a second has room for some 500 frames at
    // best; asking for more than 50 still allows about 10 ms for each on a slow machine.
    EXPECT_GT(frames, 50) << "frames stopped while the request waited";
}

TEST_F(HttpClientTest, ClosedPortIsAConnectionError) {
    // A port of a server that has gone.
    int port = 0;
    {
        LoopbackServer gone;
        port = gone.Port();
    }
    std::optional<HttpResponse> got =
        Fetch(HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->result, HttpResultKind::ConnectionError);
    // An error text has to be there, but its wording is left open.
    EXPECT_FALSE(got->error.empty());
}

// The completion is tied to its owner: once the owner is destroyed, or the request cancelled, it
// never runs, though the answer comes.
TEST_F(HttpClientTest, CompletionNeverRunsForAGoneOwnerOrACancelledRequest) {
    engine::GameObject& leaving = engine::GameObject::Create("Leaving");
    int calls = 0;
    client().Get(leaving.Watch(), server->Url("/size/10"), [&](const HttpResponse&) { ++calls; });
    const auto cancelled = client().Get(owner->Watch(), server->Url("/size/10"),
                                        [&](const HttpResponse&) { ++calls; });
    // The marker is sent last. Once it is answered and nothing is pending, the other two requests
    // have had their chance to call back.
    std::optional<HttpResponse> marker;
    client().Get(owner->Watch(), server->Url("/size/12"),
                 [&](const HttpResponse& r) { marker = r; });
    // Both steps come before the first frame of this test, so neither completion can have been
    // delivered yet.
    engine::GameObject::Destroy(leaving);
    client().Cancel(cancelled);
    RunUntil([&] { return marker.has_value(); });
    ASSERT_TRUE(marker);
    RunUntil([&] { return client().PendingCount() == 0; }, 5.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, RequestWithoutAnOwnerIsNotSent) {
    int calls = 0;
    // Get returns 0 in place of a request id when it does not take the request, and nothing is
    // left pending.
    EXPECT_EQ(client().Get({}, server->Url("/size/1"), [&](const HttpResponse&) { ++calls; }), 0u);
    EXPECT_EQ(client().PendingCount(), 0u);
    // The condition never holds, so this runs frames for 0.05 s to give a stray completion time to
    // show.
    RunUntil([] { return false; }, 0.05);
    EXPECT_EQ(calls, 0);
}

// A completion may send the next request: it goes out and is answered in turn.
TEST_F(HttpClientTest, CompletionMaySendTheNextRequest) {
    std::optional<HttpResponse> second;
    // The inner Get is called while the client is handing out an answer, so the client has to cope
    // with its requests changing at that moment.
    client().Get(owner->Watch(), server->Url("/size/3"), [&](const HttpResponse&) {
        client().Get(owner->Watch(), server->Url("/size/4"),
                     [&](const HttpResponse& r) { second = r; });
    });
    RunUntil([&] { return second.has_value(); });
    ASSERT_TRUE(second);
    // Four letters belong to /size/4, which tells this answer from the first one with three.
    EXPECT_EQ(second->body, "aaaa");
}

// Nothing outlives its runtime: a request still out when the runtime goes is dropped with the
// client, and its completion never runs.
TEST(HttpClientLifetime, RequestOutWhenTheRuntimeGoesNeverCompletes) {
    // The server and the counter are declared outside the runtime's block, so both outlive it and
    // a late completion would still be counted.
    LoopbackServer server;
    ASSERT_NE(server.Port(), 0);
    int calls = 0;
    {
        engine::Runtime runtime(std::make_unique<engine::ManualClock>());
        engine::GameObject& owner = engine::GameObject::Create("Owner");
        engine::HttpClient::Current().Get(owner.Watch(), server.Url("/hang"),
                                          [&](const engine::HttpResponse&) { ++calls; });
        runtime.Frame();
    }
    engine::Runtime next(std::make_unique<engine::ManualClock>());
    // Null shows that the new runtime did not take over the old client. The frame after it would
    // deliver a completion that had been left behind.
    EXPECT_EQ(engine::HttpClient::Find(), nullptr);
    next.Frame();
    EXPECT_EQ(calls, 0);
}

}  // namespace
