#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/UISystem.h"
#include "game/meta/NetworkAccess.h"
#include "tests/support/FileText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

// A runtime on the manual clock with an interface, on the network of a loopback server the
// fixture starts. Answers arrive on the wall clock; AnsweredFrames holds the manual clock still
// while a request is out, so each answer lands in the frame it was asked in, as with an instant
// network, and every timing stays exact.
class TrustedTimeFixture : public ::testing::Test {
protected:
    TrustedTimeFixture() {
        auto manual = std::make_unique<engine::ManualClock>();
        clock = manual.get();
        runtime = std::make_unique<engine::Runtime>(std::move(manual));
        interface = std::make_unique<engine::UISystem>();
    }
    void TearDown() override {
        runtime.reset();
        interface.reset();
    }

    // Starts the server with these arguments and points the game at it.
    void StartServer(std::vector<std::string> arguments, bool internetCheck = true) {
        arguments.push_back("--requests-log");
        arguments.push_back(RequestsLog());
        server = std::make_unique<LoopbackServer>(std::move(arguments));
        ASSERT_NE(server->Port(), 0) << "the loopback server did not start";
        NetworkSettings settings;
        settings.timeServiceUrl = server->Url("/api/ip");
        settings.probeUrl = server->Url("/probe");
        settings.internetCheck = internetCheck;
        NetworkAccess::Install(settings, true);
    }

    std::string RequestsLog() const { return folder.File("requests.log"); }
    int RequestsTo(const std::string& path) const {
        const std::string log = ReadFile(RequestsLog());
        int count = 0;
        for (std::size_t at = log.find(path + "\n"); at != std::string::npos;
             at = log.find(path + "\n", at + 1)) {
            ++count;
        }
        return count;
    }

    bool RequestsOut() const {
        const engine::HttpClient* client = engine::HttpClient::Find();
        return client != nullptr && client->PendingCount() > 0;
    }

    // Runs count frames of 1/60 s; while a request is out the clock stands still until it is back
    // (20 s of the wall clock at most).
    void AnsweredFrames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame();
            WaitForAnswers();
        }
    }
    void WaitForAnswers() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        clock->SetStep(0.0);
        while (RequestsOut() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            runtime->Frame();
        }
        clock->SetStep(1.0 / 60.0);
    }

    TempFolder folder;
    engine::ManualClock* clock;
    std::unique_ptr<engine::UISystem> interface;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<LoopbackServer> server;
};
