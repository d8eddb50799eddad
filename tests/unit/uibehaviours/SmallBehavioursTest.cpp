/*
 * Covers three small per-frame or event-driven behaviours: a spinner, a label whose dots appear
 * one by one, and a sky object that follows the camera. The spinner and the sky are stepped by
 * running frames, so their expected values follow from 60 frames a second. The label is stepped by
 * calling its event directly, as an animation would. Disabling, missing components and a destroyed
 * camera are tried as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/behaviours/LoadingAnimationEventHandler.h"
#include "game/ui/behaviours/RotationScript.h"
#include "game/ui/behaviours/SkyDome.h"

namespace {

class SmallBehavioursTest : public UiSceneFixture {};

// Reads the z angle in degrees, which is the turn itself as long as the other two angles are zero,
// as with the icon.
float TurnAboutForward(const engine::Quaternion& q) {
    return engine::Quaternions::ToEuler(q).z;
}

}  // namespace

TEST_F(SmallBehavioursTest, ASpinnerTurnsAboutItsForwardAxisWhileEnabled) {
    engine::UIElement& icon = canvas->root().CreateChild("Spinner");
    RotationScript& rectSpinner =
        engine::GameObject::Create("IconSpinner").AddComponent<RotationScript>(icon);
    engine::GameObject& wheel = engine::GameObject::Create("Wheel");
    // Turned so that its own forward axis points along world x. A spinner that used the world's z
    // axis instead would swing that axis away.
    wheel.transform().SetLocalRotation(engine::Quaternions::Euler(0.0f, 90.0f, 0.0f));
    RotationScript& objectSpinner = wheel.AddComponent<RotationScript>();
    for (RotationScript* spinner : {&rectSpinner, &objectSpinner}) {
        spinner->SetRotationSpeed(90.0f);
    }

    // Half a second at 90 degrees a second gives 45 degrees.
    RunFrames(30);
    EXPECT_NEAR(TurnAboutForward(icon.localRotation()), 45.0f, 1e-2f);
    const engine::Vector3 forward = wheel.transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);  // the axis it turns about stays put
    const engine::Vector3 up = wheel.transform().up();
    EXPECT_NEAR(up.y, std::cos(glm::radians(45.0f)), 1e-3f);

    rectSpinner.SetEnabled(false);
    EXPECT_FALSE(rectSpinner.ShouldRotate());
    // At half speed these 60 frames count as half a second, so the wheel gains another 45 degrees
    // and its up vector ends level. The disabled icon must stay at 45.
    engine::Time::SetTimeScale(0.5f);
    RunFrames(60);
    EXPECT_NEAR(TurnAboutForward(icon.localRotation()), 45.0f, 1e-2f);
    EXPECT_NEAR(wheel.transform().up().y, std::cos(glm::radians(90.0f)), 2e-3f);
    rectSpinner.SetEnabled(true);
    EXPECT_TRUE(rectSpinner.ShouldRotate());
}

TEST_F(SmallBehavioursTest, LoadingDotsAppearOneByOneAndStartOver) {
    struct Case {
        std::string text;
        std::vector<std::string> shown;  // when enabled, then after each event
    };
    // The last three characters are hidden at first and return one per event, then the cycle
    // restarts after four steps. "ab" is shorter than three, so its visible length would be -1,
    // then 0: both show nothing before "a" and "ab" appear. The accented literals are split
    // because a hex escape would otherwise swallow the following d.
    const std::vector<Case> cases = {
        {"Loading...", {"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."}},
        {"L\xC3\xA4"
         "dt...",
         {"L\xC3\xA4"
          "dt",
          "L\xC3\xA4"
          "dt."}},
        {"ab", {"", "", "a", "ab", ""}},
    };
    for (const Case& c : cases) {
        engine::Text& label = canvas->root().CreateChild<engine::Text>("Loading");
        label.SetText(c.text);
        engine::GameObject& panel = engine::GameObject::Create("LoadingPanel");
        LoadingAnimationEventHandler& dots =
            panel.AddComponent<LoadingAnimationEventHandler>(label);
        // The first step shows as soon as the component is added, before any event.
        EXPECT_EQ(label.text(), c.shown[0]) << c.text;
        for (std::size_t i = 1; i < c.shown.size(); ++i) {
            dots.AnimationSecondEvent();
            EXPECT_EQ(label.text(), c.shown[i]) << c.text << " event " << i;
        }
    }
}

TEST_F(SmallBehavioursTest, LoadingDotsShowTheCurrentStepWhenEnabledAgain) {
    engine::Text& label = canvas->root().CreateChild<engine::Text>("Loading");
    label.SetText("Loading...");
    engine::GameObject& panel = engine::GameObject::Create("LoadingPanel");
    LoadingAnimationEventHandler& dots = panel.AddComponent<LoadingAnimationEventHandler>(label);
    // The size is that of the full text, 10, although the label now shows only 7 characters.
    EXPECT_EQ(dots.GetTextSize(), 10);
    dots.AnimationSecondEvent();
    // The step survives being disabled: one event has moved the modifier from -3 to -2, so 10 - 2
    // = 8 characters of the original text return. The text set in between is overwritten.
    panel.SetActive(false);
    label.SetText("something else");
    panel.SetActive(true);
    EXPECT_EQ(label.text(), "Loading.");
    EXPECT_EQ(dots.GetModifier(), -2);
}

TEST_F(SmallBehavioursTest, LoadingDotsWithoutATextWarnAndTouchNothing) {
    engine::Image& picture = canvas->root().CreateChild<engine::Image>("NotText");
    engine::GameObject& panel = engine::GameObject::Create("LoadingPanel");
    LoadingAnimationEventHandler& dots = panel.AddComponent<LoadingAnimationEventHandler>(picture);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no text component"));
    // The events and the re-enabling must tolerate the text that was not found.
    dots.AnimationSecondEvent();
    panel.SetActive(false);
    panel.SetActive(true);
}

TEST_F(SmallBehavioursTest, TheSkyDomeFollowsTheCameraOnEveryOtherFrame) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& dome = engine::GameObject::Create("Sky");
    SkyDome& sky = dome.AddComponent<SkyDome>();
    const engine::Vector3 offset{0.0f, -5.0f, 0.0f};
    sky.SetCamera(&camera);
    sky.SetPositionOffset(offset);

    struct Step {
        engine::Vector3 cameraAt;
        engine::Vector3 domeAt;
    };
    // The dome moves on frames one, three and five. On frames two and four the camera has just
    // jumped while the dome keeps its old place, so it lags by one frame.
    const Step steps[] = {
        {{1.0f, 2.0f, 3.0f}, engine::Vector3{1.0f, 2.0f, 3.0f} + offset},
        {{4.0f, 2.0f, 3.0f}, engine::Vector3{1.0f, 2.0f, 3.0f} + offset},
        {{4.0f, 2.0f, 3.0f}, engine::Vector3{4.0f, 2.0f, 3.0f} + offset},
        {{9.0f, 0.0f, 0.0f}, engine::Vector3{4.0f, 2.0f, 3.0f} + offset},
        {{9.0f, 0.0f, 0.0f}, engine::Vector3{9.0f, 0.0f, 0.0f} + offset},
    };
    for (const Step& step : steps) {
        cameraObject.transform().SetPosition(step.cameraAt);
        RunFrames(1);
        EXPECT_EQ(dome.transform().position(), step.domeAt);
    }

    // Three frames include at least one on which the dome would follow. With the camera gone it
    // must stay where it last was.
    engine::GameObject::Destroy(cameraObject);
    RunFrames(3);
    EXPECT_EQ(dome.transform().position(), engine::Vector3(9.0f, 0.0f, 0.0f) + offset);
}
