/*
 * Tests an on/off switch from the settings panel through its parts: a script that holds the flag
 * and changes the setting, and an animator that moves the knob and fades two images. Setting the
 * flag and pressing the switch are separate paths. The first flag snaps the picture into place and
 * later ones change only the flag, while a press flips the flag, the stored setting and the game
 * manager's value and then animates. The last tests use the animator alone, for its state events
 * and for parts destroyed under it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/ui/Image.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/behaviours/SettingsButtonScript.h"
#include "game/ui/behaviours/StateMachineHandler.h"
#include "game/ui/behaviours/SwitchAnimator.h"

namespace {

constexpr int TransitionFrames = 12;  // SwitchAnimator::TransitionSeconds at 60 frames a second

// A switch as the settings panel has it: knob, locked icon, on indicator and its animator.
class SettingsSwitchTest : public UiSceneFixture {
protected:
    // Each call points the members below at a new set of parts, so the checks concern the latest
    // switch. The two set-up calls take the same images in different orders, with the knob first
    // in one and last in the other; the three pointers share a type, so a mix-up would compile.
    SettingsButtonScript& MakeSwitch(SettingsButtonType type) {
        engine::UIElement& root = canvas->root();
        knob = &root.CreateChild<engine::Image>("Knob");
        lockedIcon = &root.CreateChild<engine::Image>("Locked");
        onIndicator = &root.CreateChild<engine::Image>("On");
        engine::GameObject& object = engine::GameObject::Create("Switch");
        animator = &object.AddComponent<SwitchAnimator>();
        animator->SetParts(knob, lockedIcon, onIndicator);
        SettingsButtonScript& script = object.AddComponent<SettingsButtonScript>();
        script.SetUp(type, animator, lockedIcon, onIndicator, knob);
        return script;
    }

    // The two images are opposites: in either resting state exactly one of them is visible.
    void ExpectPicture(bool on, const char* when) {
        EXPECT_EQ(knob->anchoredPosition(),
                  on ? SettingsButtonScript::KnobOnPosition : SettingsButtonScript::KnobOffPosition)
            << when;
        EXPECT_FLOAT_EQ(lockedIcon->alpha(), on ? 0.0f : 1.0f) << when;
        EXPECT_FLOAT_EQ(onIndicator->alpha(), on ? 1.0f : 0.0f) << when;
    }

    // Not owned by the fixture and null until MakeSwitch has run. They must not be used once the
    // object they point to has been destroyed.
    engine::Image* knob = nullptr;
    engine::Image* lockedIcon = nullptr;
    engine::Image* onIndicator = nullptr;
    SwitchAnimator* animator = nullptr;
};

}  // namespace

TEST_F(SettingsSwitchTest, OnlyTheFirstFlagSetsThePictureAndItDoesSoAtOnce) {
    for (bool first : {false, true}) {
        SettingsButtonScript& script = MakeSwitch(SettingsButtonType::Sound);
        // Values that match neither end position, so the check fails if the first flag leaves any
        // part untouched.
        knob->SetAnchoredPosition({7.0f, 3.0f});
        lockedIcon->SetAlpha(0.5f);
        onIndicator->SetAlpha(0.5f);
        EXPECT_TRUE(script.IsFirstTime());

        script.SetToggleFlag(first);
        EXPECT_FALSE(script.IsFirstTime());
        ExpectPicture(first, "first flag");

        script.SetToggleFlag(!first);
        EXPECT_EQ(script.GetToggleFlag(), !first);
        ExpectPicture(first, "a later flag changes only the flag");
        // A whole transition's worth of frames, enough for an animation started by mistake to
        // show.
        RunFrames(TransitionFrames);
        ExpectPicture(first, "and nothing animates");
    }
}

TEST_F(SettingsSwitchTest, PressingFlipsTheSettingThroughTheGameObjectAndAnimates) {
    BuildSystems();
    struct Case {
        SettingsButtonType type;
        // The saved preference and the game manager's value are read separately, because a press
        // has to change both.
        std::function<bool()> stored;
        std::function<bool()> mirrored;
        // The markers start off; the switch is turned from on like the others.
        std::function<void()> turnOn = [] {};
    };
    const std::vector<Case> cases = {
        {SettingsButtonType::Sound, [] { return PlayerPrefsManager::GetSoundState(); },
         [this] { return gameManager->GetSoundState(); }},
        {SettingsButtonType::Haptics, [] { return PlayerPrefsManager::GetHapticsState(); },
         [this] { return gameManager->GetHapticsState(); }},
        {SettingsButtonType::ColorBlindMarkers,
         [] { return PlayerPrefsManager::GetColorBlindMarkers(); },
         [this] { return gameManager->GetColorBlindMarkers(); },
         [] { PlayerPrefsManager::SetColorBlindMarkers(true); }},
    };
    for (const Case& c : cases) {
        SettingsButtonScript& script = MakeSwitch(c.type);
        c.turnOn();
        // Setting the flag does not press the switch. The assertions that follow make sure the
        // setting really is on, so that the press below is a true flip.
        script.SetToggleFlag(true);
        ASSERT_TRUE(c.stored());
        ASSERT_TRUE(c.mirrored());
        // Clears the messages of the previous round, so that "Toggle Pressed" must come from this
        // press.
        log.Clear();

        script.ToggleButton();
        EXPECT_FALSE(script.GetToggleFlag());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Toggle Pressed"));
        EXPECT_FALSE(c.stored());
        EXPECT_FALSE(c.mirrored());
        EXPECT_FALSE(animator->GetBool(SettingsButtonScript::toggleBool));
        // The state changes with the press itself, while the picture needs the next 12 frames to
        // catch up.
        EXPECT_EQ(animator->GetCurrentStateHash(), SettingsButtonScript::toggleOffStateHash);
        // This holds for the sound switch too: its click is played even though the press turns the
        // sound off.
        EXPECT_EQ(Playing(SoundEffect::UiSettingsToggle), 1);
        // Halfway through, the knob must lie strictly between its end positions, which rules out a
        // jump.
        RunFrames(TransitionFrames / 2);
        EXPECT_GT(knob->anchoredPosition().x, SettingsButtonScript::KnobOffPosition.x);
        EXPECT_LT(knob->anchoredPosition().x, SettingsButtonScript::KnobOnPosition.x);
        RunFrames(TransitionFrames / 2);
        ExpectPicture(false, "after turning off");

        script.ToggleButton();
        EXPECT_TRUE(c.stored());
        EXPECT_TRUE(c.mirrored());
        EXPECT_TRUE(animator->GetBool(SettingsButtonScript::toggleBool));
        EXPECT_EQ(animator->GetCurrentStateHash(), SettingsButtonScript::toggleOnStateHash);
        RunFrames(TransitionFrames);
        ExpectPicture(true, "after turning on");
        // Ends the clicks still playing, since the next round expects to count exactly one.
        audio->GetOneshotSfxSource()->source().Stop();
    }
}

TEST_F(SettingsSwitchTest, TheSoundSwitchSilencesTheEffectsAtOnce) {
    BuildSystems();
    SettingsButtonScript& script = MakeSwitch(SettingsButtonType::Sound);
    script.SetToggleFlag(true);
    script.ToggleButton();
    // Read without running a frame in between, so the volume has to change within the press.
    EXPECT_FLOAT_EQ(audio->GetSfxVolumeLevel(), 0.0f);
    script.ToggleButton();
    EXPECT_FLOAT_EQ(audio->GetSfxVolumeLevel(), 1.0f);
}

TEST_F(SettingsSwitchTest, WorksWithoutAnAnimatorOrPicture) {
    BuildSystems();
    engine::GameObject& object = engine::GameObject::Create("Bare");
    SettingsButtonScript& script = object.AddComponent<SettingsButtonScript>();
    script.SetUp(SettingsButtonType::Haptics, nullptr, nullptr, nullptr, nullptr);
    // With no picture to update, the flag and the setting must still work: off plus one press
    // gives on.
    script.SetToggleFlag(false);
    script.ToggleButton();
    EXPECT_TRUE(PlayerPrefsManager::GetHapticsState());
}

TEST_F(SettingsSwitchTest, StateHandlersHearEveryEntryAndAnnounceEveryExit) {
    MakeSwitch(SettingsButtonType::Sound);
    animator->AddStateHandler(StateMachineHandler());
    std::vector<int> exits;
    // The event belongs to the class and outlives this test. The scoped connection unsubscribes at
    // the end, before the vector that the callback writes to is gone.
    engine::ScopedConnection listening =
        StateMachineHandler::OnStateExitEvent.Subscribe([&](int hash) { exits.push_back(hash); });

    // No state was active before, so this first entry has no exit to announce.
    animator->Play(SettingsButtonScript::toggleOnStateHash);
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnStateEnter"));
    animator->Play(SettingsButtonScript::toggleOffStateHash);
    // Playing the current state again leaves and re-enters it, which adds its hash as the second
    // exit.
    animator->Play(SettingsButtonScript::toggleOffStateHash);
    EXPECT_EQ(exits, (std::vector<int>{SettingsButtonScript::toggleOnStateHash,
                                       SettingsButtonScript::toggleOffStateHash}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnStateExit"));

    // An unknown hash is refused before anything changes: the current state stays and no exit is
    // announced.
    animator->Play(12345);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no state 12345"));
    EXPECT_EQ(animator->GetCurrentStateHash(), SettingsButtonScript::toggleOffStateHash);
    EXPECT_EQ(exits.size(), 2u);
}

TEST_F(SettingsSwitchTest, TheAnimatorLeavesDestroyedPartsAlone) {
    MakeSwitch(SettingsButtonType::Sound);
    animator->Play(SettingsButtonScript::toggleOnStateHash);
    // Two parts vanish while the transition is under way, and the remaining icon must still finish
    // its fade. The second Play then starts a transition with those parts already gone.
    knob->Destroy();
    onIndicator->Destroy();
    RunFrames(TransitionFrames);
    EXPECT_FLOAT_EQ(lockedIcon->alpha(), 0.0f);
    animator->Play(SettingsButtonScript::toggleOffStateHash);
    RunFrames(TransitionFrames);
    EXPECT_FLOAT_EQ(lockedIcon->alpha(), 1.0f);
}
