/*
 * Checks the chain from a haptic tick to the vibration motor, with the platform replaced by a
 * recording vibrator. The first tests drive the static bridge directly: a source installed with
 * SetPlatformSource hands over the motor, the interface level and the default amplitude, and
 * Vibrate turns a length and a strength into recorded requests. The fixture tests put game objects
 * on top, where GameManager announces the vibration switch, HapticsManager follows it and its
 * ticks reach the bridge. The bridge is static and keeps its source from one test to the next, so
 * a test installs its own device before it reads any requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/RecordingVibrator.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/haptics/AndroidHapticManagerNew.h"
#include "game/haptics/DemoHaptics.h"
#include "game/haptics/HapticsManager.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/persistence/CustomPrefs.h"
#include "game/persistence/PlayerPrefsManager.h"

using Request = engine::RecordingVibrator::Request;
using Requests = std::vector<Request>;

namespace {

// The first field marks a cancel, so its length and amplitude stay 0; Buzz builds the other kind.
// Both compare by value against what the recording vibrator collected.
constexpr Request Cancel{true, 0, 0};
constexpr Request Buzz(int milliseconds, int amplitude) {
    return {false, milliseconds, amplitude};
}

// A device whose motor fails, as a platform call can.
class FailingVibrator final : public engine::Vibrator {
public:
    bool HasVibrator() const override { return true; }
    bool HasAmplitudeControl() const override { return true; }

private:
    // Throws from inside the start call, so the exception travels through the bridge. HasVibrator
    // has to answer true above, otherwise the bridge would stop before it got this far.
    void StartVibrating(int, int) override { throw std::runtime_error("vibrator service died"); }
    void StopVibrating() override {}
};

// Defaults describe a phone on level 26 with a full-strength motor. The tests fill it
// positionally, so the field order matters: {26, false} means level 26 without a vibrator, and
// {26, true, true, 90} changes only the default amplitude.
struct Device {
    int sdkInt = 26;
    bool hasVibrator = true;
    bool hasAmplitudeControl = true;
    int defaultAmplitude = engine::Vibrator::MaxAmplitude;
};

// Hands the bridge a recording vibrator; returns it so the test can read what it was asked.
engine::RecordingVibrator* InstallDevice(const Device& device, int* asked = nullptr) {
    // The source is kept as a copyable callable, but a unique_ptr can't be copied. Wrapping it in
    // a shared_ptr lets copies of the lambda share the one vibrator.
    auto vibrator = std::make_shared<std::unique_ptr<engine::RecordingVibrator>>(
        std::make_unique<engine::RecordingVibrator>(device.hasVibrator,
                                                    device.hasAmplitudeControl));
    // Taken before the vibrator is moved away. The pointer doesn't own anything: it is good while
    // the bridge holds this vibrator, so a test that installs another device must use the newly
    // returned pointer.
    engine::RecordingVibrator* raw = vibrator->get();
    AndroidHapticManagerNew::SetPlatformSource(
        [vibrator, device, asked]() -> std::optional<VibrationPlatform> {
            if (asked != nullptr) {
                ++*asked;
            }
            // The move empties the shared holder, so this source has a vibrator to give on its
            // first call and a null pointer after that. That suits a bridge that stops asking once
            // it has a motor.
            return VibrationPlatform{std::move(*vibrator), device.sdkInt, device.defaultAmplitude};
        });
    return raw;
}

}  // namespace

// Works through the amplitude rule as a table. With amplitude control, 1 to 255 passes unchanged
// and 0 stands for the platform default, but a default outside that range (-1, 0 or 300) gives
// 255. Other requests, such as -1, 256 or INT_MIN, also give 255. Without control the answer is
// 255 whatever was asked, so {0, 80, false} ignores the default of 80.
TEST(HapticAmplitude, FromLevel26TheRequestBecomesAnAmplitudeTheMotorTakes) {
    struct Case {
        int amplitude;
        int platformDefault;
        bool control;
        int chosen;
    };
    const Case cases[] = {
        {-1, 255, true, 255},      {-2, 255, true, 255},      {256, 255, true, 255},
        {INT_MIN, 255, true, 255}, {INT_MAX, 255, true, 255}, {255, 255, true, 255},
        {1, 255, true, 1},         {100, 255, true, 100},     {254, 255, true, 254},
        {0, 80, true, 80},         {0, -1, true, 255},        {0, 0, true, 255},
        {0, 300, true, 255},       {100, 255, false, 255},    {0, 80, false, 255},
        {-1, 80, false, 255},      {1, 255, false, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            AndroidHapticManagerNew::ChooseAmplitude(c.amplitude, c.platformDefault, c.control),
            c.chosen)
            << c.amplitude << " default " << c.platformDefault << " control " << c.control;
    }
}

// Runs each device through one Vibrate call and compares the whole request list, so an extra or
// misplaced request fails too. Level 26 is where amplitude starts to count: amplitude 100 on level
// 33 is recorded as 100, while on level 25 it is dropped and the motor records 255. A cancel comes
// before the buzz, and a device without a vibrator gets neither. A length of 0 leaves the list
// empty.
TEST(HapticBridge, ChoosesTheOneShotOrTheLegacyCallByInterfaceLevel) {
    struct Case {
        const char* what;
        Device device;
        long milliseconds;
        int amplitude;
        bool cancel;
        Requests expected;
    };
    const Case cases[] = {
        {"one-shot at full strength", {26}, 28, -1, false, {Buzz(28, 255)}},
        {"one-shot keeps its amplitude", {33}, 42, 100, false, {Buzz(42, 100)}},
        {"zero asks for the platform default", {26, true, true, 90}, 54, 0, false, {Buzz(54, 90)}},
        {"no amplitude control plays full", {26, true, false}, 54, 100, false, {Buzz(54, 255)}},
        {"cancel goes first", {26}, 68, -1, true, {Cancel, Buzz(68, 255)}},
        {"legacy takes the length alone", {25}, 28, 100, false, {Buzz(28, 255)}},
        {"legacy cancel", {21}, 28, -1, true, {Cancel, Buzz(28, 255)}},
        {"no vibrator: nothing", {26, false}, 28, -1, true, {}},
        {"no vibrator on legacy: nothing", {25, false}, 28, -1, false, {}},
        {"a length the motor refuses", {26}, 0, -1, false, {}},
    };
    for (const Case& c : cases) {
        engine::RecordingVibrator* vibrator = InstallDevice(c.device);
        AndroidHapticManagerNew::Vibrate(c.milliseconds, c.amplitude, c.cancel);
        EXPECT_EQ(vibrator->Requests(), c.expected) << c.what;
    }
}

TEST(HapticBridge, AsksThePlatformOnceAndAgainOnlyWhileItOffersNoVibrator) {
    engine::LogCapture log;
    int asked = 0;
    engine::RecordingVibrator* vibrator = InstallDevice({}, &asked);
    // Installing a source doesn't ask it yet; the first Vibrate does.
    EXPECT_FALSE(AndroidHapticManagerNew::IsInitialized());
    AndroidHapticManagerNew::Vibrate(28);
    AndroidHapticManagerNew::Vibrate(42);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(AndroidHapticManagerNew::IsInitialized());
    EXPECT_EQ(vibrator->Requests(), (Requests{Buzz(28, 255), Buzz(42, 255)}));
    // Two vibrations but one message: the log line belongs to the set-up, not to the call.
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](auto& e) { return e.message == "Vibration component initialized"; }),
              1);

    int offered = 0;
    // Replacing the source also drops the motor obtained before, which is why IsInitialized is
    // false at the end although it was true above. An empty answer isn't remembered, so two calls
    // ask twice.
    AndroidHapticManagerNew::SetPlatformSource([&offered]() -> std::optional<VibrationPlatform> {
        ++offered;
        return std::nullopt;
    });
    AndroidHapticManagerNew::Vibrate(28);
    AndroidHapticManagerNew::Vibrate(28);
    EXPECT_EQ(offered, 2);
    EXPECT_FALSE(AndroidHapticManagerNew::IsInitialized());
}

// Covers the two places where the platform can throw: while the motor starts, and while the source
// is asked for it. Both must end as an error in the log that carries the exception's text, not as
// an exception in the caller.
TEST(HapticBridge, AFailingVibratorIsLoggedAndTheGameGoesOn) {
    engine::LogCapture log;
    AndroidHapticManagerNew::SetPlatformSource([] {
        return std::optional<VibrationPlatform>(
            VibrationPlatform{std::make_unique<FailingVibrator>(), 26, 255});
    });
    EXPECT_NO_THROW(AndroidHapticManagerNew::Vibrate(28));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "vibrator service died"));
    AndroidHapticManagerNew::SetPlatformSource(
        []() -> std::optional<VibrationPlatform> { throw std::runtime_error("no activity"); });
    EXPECT_NO_THROW(AndroidHapticManagerNew::Vibrate(28));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no activity"));
}

namespace {

// A game object on a fresh store, on a manual clock, with a recording vibrator behind the bridge.
class HapticsManagerTest : public ::testing::Test {
protected:
    // Prefs get an empty in-memory store for each test, so a switch saved by one test can't leak
    // into the next. The manual clock keeps time from moving by itself.
    HapticsManagerTest() {
        AdvancedEncryptor::Configure("0123456789abcdef", "fedcba9876543210");
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    }
    void SetUp() override { vibrator = InstallDevice(device); }
    // Ends the runtime here, while the log and the other members still exist, instead of leaving
    // it to the order of member destruction.
    void TearDown() override { runtime.reset(); }

    GameManager& AddGameManager() {
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        return systems.AddComponent<GameManager>();
    }
    HapticsManager& AddHapticsManager(const char* name = "Haptics") {
        return engine::GameObject::Create(name).AddComponent<HapticsManager>();
    }
    void Frame() { runtime->Frame(); }

    // Declared before the runtime, so it is already capturing when the runtime is built and
    // outlives it.
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    Device device;
    engine::RecordingVibrator* vibrator = nullptr;
};

// Shortest to longest, so the default lengths are recorded as 28, 42, 54 and 68.
void AllTicks(HapticsManager& haptics) {
    haptics.DoHaptics_Mini();
    haptics.DoHaptics_Short();
    haptics.DoHaptics_Medium();
    haptics.DoHaptics_Heavy();
}

}  // namespace

TEST_F(HapticsManagerTest, TicksAreSilentUntilTheSwitchIsFirstAnnounced) {
    GameManager& game = AddGameManager();  // its creation sync comes before the manager listens
    HapticsManager& haptics = AddHapticsManager();
    EXPECT_FALSE(haptics.IsHapticsOn());
    AllTicks(haptics);
    EXPECT_TRUE(vibrator->Requests().empty());

    // The manager starts switched off and doesn't read the stored value itself; it waits for an
    // announcement. On a fresh store the announced value is on.
    game.SyncValues();
    EXPECT_TRUE(haptics.IsHapticsOn());
    AllTicks(haptics);
    EXPECT_EQ(vibrator->Requests(),
              (Requests{Buzz(28, 255), Buzz(42, 255), Buzz(54, 255), Buzz(68, 255)}));
}

TEST_F(HapticsManagerTest, TheVibrationSwitchTurnsEveryTickOffAndOn) {
    GameManager& game = AddGameManager();
    HapticsManager& haptics = AddHapticsManager();
    game.SyncValues();

    game.UpdateHaptics(false);
    EXPECT_FALSE(PlayerPrefsManager::GetHapticsState());
    AllTicks(haptics);
    EXPECT_TRUE(vibrator->Requests().empty());

    game.UpdateHaptics(true);
    haptics.DoHaptics_Mini();
    // The list holds everything since the device was installed, so a single entry also proves that
    // the four ticks made while off left nothing behind.
    EXPECT_EQ(vibrator->Requests(), Requests{Buzz(28, 255)});
}

TEST_F(HapticsManagerTest, ADisabledManagerStopsFollowingTheSwitch) {
    GameManager& game = AddGameManager();
    HapticsManager& haptics = AddHapticsManager();
    game.SyncValues();
    haptics.SetEnabled(false);
    game.UpdateHaptics(false);
    // Still on, because the change to off was announced while the manager wasn't listening.
    EXPECT_TRUE(haptics.IsHapticsOn());
    haptics.SetEnabled(true);
    game.UpdateHaptics(false);
    EXPECT_FALSE(haptics.IsHapticsOn());
}

TEST_F(HapticsManagerTest, SceneLengthsReplaceTheDefaults) {
    HapticsManager& haptics = AddHapticsManager();
    haptics.SetLengths(10, 20, 30, 40);
    // Calls the manager's handler directly, so the test needs no GameManager to switch it on.
    haptics.OnHapticsUpdate(true);
    AllTicks(haptics);
    EXPECT_EQ(vibrator->Requests(),
              (Requests{Buzz(10, 255), Buzz(20, 255), Buzz(30, 255), Buzz(40, 255)}));
}

TEST_F(HapticsManagerTest, OnALegacyDeviceAMiniTickIsTheLegacyCallFor28Milliseconds) {
    vibrator = InstallDevice({25, true, false});
    HapticsManager& haptics = AddHapticsManager();
    haptics.OnHapticsUpdate(true);
    haptics.DoHaptics_Mini();
    EXPECT_EQ(vibrator->Requests(), Requests{Buzz(28, 255)});
}

TEST_F(HapticsManagerTest, OnADeviceWithoutAVibratorATickDoesNothing) {
    vibrator = InstallDevice({26, false});
    HapticsManager& haptics = AddHapticsManager();
    haptics.OnHapticsUpdate(true);
    AllTicks(haptics);
    EXPECT_TRUE(vibrator->Requests().empty());
}

TEST_F(HapticsManagerTest, ASecondManagerDestroysItselfAtCreation) {
    HapticsManager& first = AddHapticsManager("First");
    HapticsManager& second = AddHapticsManager("Second");
    EXPECT_EQ(HapticsManager::Existing(), &first);
    // The mark is set at creation, before a frame has run, and the first manager stays the
    // registered one.
    EXPECT_TRUE(second.gameObject().IsDestroyed());
    Frame();
    EXPECT_EQ(HapticsManager::Existing(), &first);

    engine::GameObject::Destroy(first.gameObject());
    // Destroying the manager's object clears the registration at once. If it waited for the end of
    // the frame, the next manager would take itself for a duplicate and destroy itself.
    EXPECT_EQ(HapticsManager::Existing(), nullptr);
    HapticsManager& next = AddHapticsManager("Next");  // in the same frame: the old one is gone
    EXPECT_FALSE(next.gameObject().IsDestroyed());
    Frame();
    EXPECT_EQ(HapticsManager::Existing(), &next);
}

TEST_F(HapticsManagerTest, TheDemoPanelTicksThroughTheManagerWhenThereIsOne) {
    DemoHaptics& demo = engine::GameObject::Create("Demo").AddComponent<DemoHaptics>();
    demo.UI_Short();
    demo.UI_Medium();
    demo.UI_Heavy();
    // With no manager in the scene the panel's buttons do nothing, and they must not fail either.
    EXPECT_TRUE(vibrator->Requests().empty());

    HapticsManager& haptics = AddHapticsManager();
    demo.UI_Short();
    EXPECT_TRUE(vibrator->Requests().empty());  // switch still off
    haptics.OnHapticsUpdate(true);
    demo.UI_Short();
    demo.UI_Medium();
    demo.UI_Heavy();
    EXPECT_EQ(vibrator->Requests(), (Requests{Buzz(42, 255), Buzz(54, 255), Buzz(68, 255)}));
}

TEST_F(HapticsManagerTest, TheDemoSwitchFlipsItsOwnPreferenceOnly) {
    GameManager& game = AddGameManager();
    DemoHaptics& demo = engine::GameObject::Create("Demo").AddComponent<DemoHaptics>();
    const bool gameSwitch = PlayerPrefsManager::GetHapticsState();
    // A missing preference counts as on, so the first flip stores 0, then 1, then 0 again.
    const std::vector<int> expected{0, 1, 0};
    for (int value : expected) {
        demo.UI_HapticsOnOff();
        // The fallback of -1 is a value the switch doesn't store, so a missing entry can't pass
        // for a stored 0 or 1.
        EXPECT_EQ(CustomPrefs::GetInt(DemoHaptics::VibrationKey, -1), value);
    }
    // A value that is neither 0 nor 1 is treated as off: 7 flips to 1.
    CustomPrefs::SetInt(DemoHaptics::VibrationKey, 7);
    demo.UI_HapticsOnOff();
    EXPECT_EQ(CustomPrefs::GetInt(DemoHaptics::VibrationKey, -1), 1);
    EXPECT_EQ(PlayerPrefsManager::GetHapticsState(), gameSwitch);
    EXPECT_EQ(game.GetHapticsState(), gameSwitch);
}
