/*
 * Checks how long per-runtime services live and that a runtime puts the log switches back.
 * Services are created on first use and destroyed after the game objects, newest first, so hooks
 * and later services can still reach older ones. Destructors and hooks write to a shared journal,
 * whose order is the actual result.
 */
#include "engine/core/RuntimeServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// At file scope because service destructors write to it after the test's inner block, or even its
// body, has ended.
std::vector<std::string> journal;

struct FirstService {
    ~FirstService() { journal.push_back("first gone"); }
    int uses = 0;
};

// Its destructor still finds the service made before it.
struct SecondService {
    ~SecondService() {
        // Looks up without creating, so a service that was already gone would give null here.
        FirstService* first = Runtime::Current().services().Find<FirstService>();
        journal.push_back(first ? "second gone, first still there" : "second gone alone");
    }
};

// Uses a service in its last hook, as a collider or a tween owner does.
class LastUser : public Behaviour {
protected:
    void OnDestroy() override {
        ++Runtime::Current().services().Get<FirstService>().uses;
        journal.push_back("object gone");
    }
};

}  // namespace

TEST(RuntimeServices, MadeOnceOnFirstUseAndDestroyedAfterTheObjectsNewestFirst) {
    journal.clear();
    {
        Runtime runtime(std::make_unique<ManualClock>());
        EXPECT_EQ(runtime.services().Find<FirstService>(), nullptr);
        FirstService& first = runtime.services().Get<FirstService>();
        EXPECT_EQ(&runtime.services().Get<FirstService>(), &first);
        runtime.services().Get<SecondService>();
        GameObject::Create("user").AddComponent<LastUser>();
        runtime.Frame();
    }
    // The closing brace above destroyed the runtime and so filled this list.
    EXPECT_EQ(journal, (std::vector<std::string>{"object gone", "second gone, first still there",
                                                 "first gone"}));

    journal.clear();
    Runtime next(std::make_unique<ManualClock>());
    EXPECT_EQ(next.services().Find<FirstService>(), nullptr);
    // The first runtime's service had been used once; 0 shows that this is a new object.
    EXPECT_EQ(next.services().Get<FirstService>().uses, 0);
}

TEST(RuntimeServices, TheLogSwitchesComeBackAsTheRuntimeFoundThem) {
    // Set before the runtime exists, as this is the state it must bring back.
    Log::SetConsole(false);
    {
        Runtime runtime(std::make_unique<ManualClock>());
        Log::SetEnabled(false);
        Log::SetConsole(true);
        EXPECT_FALSE(Log::IsEnabled());
    }
    EXPECT_TRUE(Log::IsEnabled());
    EXPECT_FALSE(Log::Switches().console);
    // The switches outlive a runtime, so later tests would otherwise run without console output.
    Log::SetConsole(true);
}
