/*
 * Checks that a remote version above this build's number brings up the update panel, and that its
 * button leads to the store. SetUp writes the case's version text to a file, lets the config
 * reader serve that file, and gives the local build number to both the reader and the update check
 * before any frame runs with them. The tests then advance frames past the reading time, look at
 * the panel and tap its button, with vibrations and opened addresses ending up in recorders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/RecordingUrlLauncher.h"
#include "engine/platform/RecordingVibrator.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/UIElement.h"
#include "game/haptics/AndroidHapticManagerNew.h"
#include "game/haptics/HapticsManager.h"
#include "game/remote/ForcedUpdate.h"
#include "game/remote/GameVersion.h"
#include "game/remote/LocalFileRemoteConfig.h"
#include "game/remote/RemoteConfigReader.h"
#include "game/ui/UpdatePanel.h"
#include "tests/support/FileText.h"
#include "tests/unit/uibehaviours/UiSceneFixture.h"

namespace {

struct VersionCase {
    const char* name;
    // Text, so that a case can hold an empty or malformed value. It is pasted between quotes into
    // the JSON: 3 becomes {"version_code_and": "3"}.
    const char* remoteVersion;
    bool forceUpdateOn;
    bool shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VersionCase; failures then print the case's name instead of its bytes.
void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.name;
}

// The persistent objects as the game has them, with remote values from a file naming a version,
// this build's number 2, a recording vibrator and addresses recorded instead of opened.
class ForcedUpdatePanelTest : public UiSceneFixture,
                              public ::testing::WithParamInterface<VersionCase> {
protected:
    void SetUp() override {
        engine::SceneManager::Register("Empty", [] {});
        engine::SceneManager::LoadScene("Empty");
        RunFrames(1);
        // The shared pointer keeps the lambda copyable although it hands on a unique_ptr. The
        // first call moves the vibrator out; the raw pointer taken beforehand still points at it,
        // because a move changes the owner and not the object's address.
        auto motor = std::make_shared<std::unique_ptr<engine::RecordingVibrator>>(
            std::make_unique<engine::RecordingVibrator>());
        vibrator = motor->get();
        AndroidHapticManagerNew::SetPlatformSource([motor]() -> std::optional<VibrationPlatform> {
            return VibrationPlatform{std::move(*motor), 26, engine::Vibrator::MaxAmplitude};
        });
        engine::UrlOpener::InstallPlatformLauncher(engine::RecordingUrlLauncher::Make());
        recorded = engine::RecordingUrlLauncher::OnAddressRecorded.Subscribe(
            [this](const std::string& url) { opened.push_back(url); });

        BuildSystems();
        engine::GameObject& systems = gameManager->gameObject();
        // The components added below sit on this same object, so this one call carries them all
        // through the test's later scene load.
        engine::GameObject::DontDestroyOnLoad(systems);
        systems.AddComponent<HapticsManager>();
        gameManager->SyncValues();
        WriteFile(values.File("remote.json"),
                  std::string(R"({"version_code_and": ")") + GetParam().remoteVersion + "\"}");
        RemoteConfigReader& reader = systems.AddComponent<RemoteConfigReader>();
        reader.SetService(std::make_unique<LocalFileRemoteConfig>(values.File("remote.json")));
        RemoteConfigRules::Switches switches;
        switches.localVerCode = GameVersion::Android_BuildNumber;
        reader.SetSwitches(switches);
        update = &systems.AddComponent<ForcedUpdate>();
        // The same number as in the reader's switches above. Keep the two equal, since the cases
        // are written against build 2.
        update->SetLocalVerCode(GameVersion::Android_BuildNumber);
        update->SetForceUpdateOn(GetParam().forceUpdateOn);
        panel = &systems.AddComponent<UpdatePanel>();
    }

    void TearDown() override {
        // Both hooks are static and would outlive the fixture, so they are emptied before the base
        // class tears down.
        engine::UrlOpener::InstallPlatformLauncher({});
        AndroidHapticManagerNew::SetPlatformSource({});
        UiSceneFixture::TearDown();
    }

    // The button as the player sees it: on screen, under nothing else.
    engine::UIElement* ShownButton() { return ui.FindElement(UpdatePanel::ButtonName); }

    TempFolder values;
    engine::RecordingVibrator* vibrator = nullptr;
    std::vector<std::string> opened;
    engine::ScopedConnection recorded;
    ForcedUpdate* update = nullptr;
    UpdatePanel* panel = nullptr;
};

}  // namespace

// The remote values are read 3 s after start: only a build number above this one's shows the
// panel, and nothing but a read version does. It stays through a scene reload.
TEST_P(ForcedUpdatePanelTest, ShowsOnlyForANewerBuildAndStays) {
    // At 60 frames a second, 3 s is 180 frames: 170 stop short of the read and 20 more pass it, so
    // the first checks hold whatever the case and the later ones depend on it.
    RunFrames(170);
    EXPECT_FALSE(panel->IsShown()) << "before the remote values were read";
    EXPECT_EQ(ShownButton(), nullptr);
    RunFrames(20);
    EXPECT_EQ(panel->IsShown(), GetParam().shown);
    EXPECT_EQ(ShownButton() != nullptr, GetParam().shown);

    engine::SceneManager::LoadScene("Empty");
    RunFrames(60);
    EXPECT_EQ(panel->IsShown(), GetParam().shown);
    EXPECT_EQ(ShownButton() != nullptr, GetParam().shown);
}

// Against build 2 only "3" with the check on may show the panel. "3a" would count as 3 if parsing
// stopped at the letter, and 4294967299 is 2^32 + 3, which would also become 3 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(Versions, ForcedUpdatePanelTest,
                         ::testing::Values(VersionCase{"Newer", "3", true, true},
                                           VersionCase{"Equal", "2", true, false},
                                           VersionCase{"Older", "1", true, false},
                                           VersionCase{"Empty", "", true, false},
                                           VersionCase{"NotANumber", "3a", true, false},
                                           VersionCase{"OutOfRange", "4294967299", true, false},
                                           VersionCase{"NewerWithTheCheckOff", "3", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using ForcedUpdateButtonTest = ForcedUpdatePanelTest;

// A tap on the button: a medium buzz, the click, then the store's page of this game, in that
// order of calls; each tap does all three again.
TEST_P(ForcedUpdateButtonTest, TapVibratesClicksAndOpensTheStorePage) {
    RunFrames(190);
    engine::UIElement* button = ShownButton();
    ASSERT_NE(button, nullptr);
    Tap(*button);
    EXPECT_EQ(vibrator->Requests(),
              (std::vector<engine::RecordingVibrator::Request>{{false, 54, 255}}));
    EXPECT_EQ(Playing(SoundEffect::UiGenericButtonClick), 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=app.coasterqueue.game"}));
    EXPECT_EQ(update->Snapshot()["storeOpened"], 1);

    RunFrames(1);
    Tap(*button);
    EXPECT_EQ(vibrator->Requests().size(), 2u);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(panel->IsShown()) << "the panel never closes";
}

// The alias shares the fixture, but GoogleTest keys suites by the written name, so this one needs
// its own instantiation, here with a case in which the button exists.
INSTANTIATE_TEST_SUITE_P(Newer, ForcedUpdateButtonTest,
                         ::testing::Values(VersionCase{"Newer", "3", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
