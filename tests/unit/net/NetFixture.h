#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"

// A runtime on the manual clock with its HTTP client, an owner object for requests, and one
// plain loopback server for the whole suite.
class NetFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new LoopbackServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    NetFixture() : runtime(std::make_unique<engine::ManualClock>()) {
        owner = &engine::GameObject::Create("Owner");
    }

    void SetUp() override { ASSERT_NE(server->Port(), 0) << "the loopback server did not start"; }

    engine::HttpClient& client() { return engine::HttpClient::Current(); }

    // Sends the request and runs frames (each one pumping the client) until it finished, for at
    // most 20 s of the wall clock.
    std::optional<engine::HttpResponse> Fetch(engine::HttpRequest request) {
        std::optional<engine::HttpResponse> got;
        client().Send(owner->Watch(), std::move(request),
                      [&](const engine::HttpResponse& r) { got = r; });
        RunUntil([&] { return got.has_value(); });
        return got;
    }

    template <typename Done>
    int RunUntil(Done done, double wallSeconds = 20.0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            runtime.Frame();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }

    static inline LoopbackServer* server = nullptr;
    engine::Runtime runtime;
    engine::GameObject* owner = nullptr;
};
