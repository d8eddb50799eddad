#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/ui/RouletteBuilder.h"
#include "game/ui/RouletteSlider.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

// A roulette of three zones (x2, x3, x5 from left to right) on the manual clock.
class RouletteTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        canvas = std::make_unique<engine::Canvas>(*interface, "Win");
        engine::GameObject& owner = engine::GameObject::Create("Owner");
        slider = &RouletteBuilder::Build(canvas->root(), owner.transform(), {2.0f, 3.0f, 5.0f});
        pointer = interface->FindElement("Win/Roulette/Pointer");
        connection = slider->OnRouletteUpdate.Subscribe([this](float m) {
            if (reported.empty() || reported.back() != m) {
                reported.push_back(m);
            }
        });
    }

    void TearDown() override {
        connection.Disconnect();
        canvas.reset();
        FlowFixture::TearDown();
    }

    void FramesUntil(float multiplier, int limit) {
        for (int i = 0; i < limit && slider->GetMultiplier() != multiplier; ++i) {
            Frames(1);
        }
    }

    std::unique_ptr<engine::Canvas> canvas;
    RouletteSlider* slider = nullptr;
    engine::UIElement* pointer = nullptr;
    engine::ScopedConnection connection;
    std::vector<float> reported;
};

TEST_F(RouletteTest, ThePointerSweepsEndToEndReportingEachZoneItEnters) {
    ASSERT_NE(pointer, nullptr);
    Frames(1);
    // At rest in the middle, over the x3 zone, before any sweep.
    EXPECT_EQ(reported, std::vector<float>{3.0f});
    slider->DoRouletteSlide();
    float left = 0.0f;
    float right = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        left = std::min(left, pointer->anchoredPosition().x);
        right = std::max(right, pointer->anchoredPosition().x);
    }
    // From the middle to the left end, a second to the right end, a second back, then half.
    EXPECT_EQ(reported, (std::vector<float>{3.0f, 2.0f, 3.0f, 5.0f, 3.0f, 2.0f, 3.0f}));
    const float reach = RouletteBuilder::BarWidth * 0.5f - 10.0f;
    // Lagging the sweep, the pointer turns a little short of each end and never passes one.
    EXPECT_GE(left, -reach);
    EXPECT_LT(left, -reach + 20.0f);
    EXPECT_LE(right, reach);
    EXPECT_GT(right, reach - 20.0f);
}

TEST_F(RouletteTest, StoppingKeepsTheZoneUnderThePointerAndARestartReportsToTheSameListener) {
    slider->DoRouletteSlide();
    FramesUntil(5.0f, 200);
    ASSERT_EQ(slider->GetMultiplier(), 5.0f);
    Frames(3);  // well inside the zone
    EXPECT_EQ(slider->StopRouletteSlide(), 5.0f);
    EXPECT_FALSE(slider->IsSliding());
    Frames(7);  // the last follow move of 0.1 s ends
    const float stoppedAt = pointer->anchoredPosition().x;
    Frames(120);
    EXPECT_EQ(pointer->anchoredPosition().x, stoppedAt);
    EXPECT_EQ(slider->GetMultiplier(), 5.0f);

    // After a declined ad the sweep starts again and its zones still reach the listener.
    reported.clear();
    slider->DoRouletteSlide();
    Frames(70);
    EXPECT_GE(reported.size(), 2u);
    EXPECT_EQ(reported.front(), 3.0f);
}

}  // namespace
