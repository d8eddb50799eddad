/*
 * Drives buttons through the whole interface system: pointer input goes into UISystem, and the
 * checks read the outcome as event strings, button state or drawn vertices. The fixture builds A
 * and B, and its helper makes each button append its press, release and click to one shared list
 * in the order they arrive. Comparing that list as a whole catches an extra event as well as a
 * missing one. Tests that loop over cases clear it at the start of each round, because earlier
 * rounds leave their events behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Two buttons on a 1080 x 1920 screen: A centred at 540, 960 and B at 540, 1260.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = &MakeButton("A", {0, 0});
        b = &MakeButton("B", {0, 300});
    }
    // The handlers capture name by value: the parameter is a reference that may end with this
    // call, while the handlers stay subscribed to the button.
    Button& MakeButton(const std::string& name, Vector2 position) {
        Image& image = canvas.root().CreateChild<Image>(name);
        image.SetAnchoredPosition(position);
        image.SetSizeDelta({200, 100});
        Button& button = image.AddButton();
        button.OnPress.Subscribe(
            [this, name](const PointerEvent&) { events.push_back(name + " press"); });
        button.OnRelease.Subscribe(
            [this, name](const PointerEvent&) { events.push_back(name + " release"); });
        button.OnClick.Subscribe([this, name] { events.push_back(name + " click"); });
        return button;
    }
    void Down(Vector2 p) { ui.PointerDown({p, 0}); }
    void Move(Vector2 p) { ui.PointerMove({p, 0}); }
    void Up(Vector2 p) { ui.PointerUp({p, 0}); }

    UISystem ui;
    // Declared after ui so that it is destroyed first; a canvas that outlives its system is
    // reported as an error.
    Canvas canvas{ui, "Main"};
    Button* a = nullptr;
    Button* b = nullptr;
    std::vector<std::string> events;
    const Vector2 onA{540, 960};
    const Vector2 onB{540, 1260};
    const Vector2 offBoth{100, 100};
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Gesture {
        const char* label;
        std::vector<Vector2> path;  // down at the first, move through the middle, up at the last
        std::vector<std::string> expected;
    };
    // A is 200 x 100 around 540, 960, so it spans 440..640 by 910..1010. The last gesture ends at
    // 630, 1000, just inside that corner: crossing B on the way neither ends the press on A nor
    // starts one on B.
    const Gesture gestures[] = {
        {"tap", {onA, onA}, {"A press", "A release", "A click"}},
        {"press A, release on B", {onA, onB}, {"A press", "A release"}},
        {"press A, release off", {onA, offBoth}, {"A press", "A release"}},
        {"press off, release on A", {offBoth, onA}, {}},
        {"drag off and back",
         {onA, offBoth, onB, onA + Vector2(90, 40)},
         {"A press", "A release", "A click"}},
    };
    for (const Gesture& g : gestures) {
        events.clear();
        Down(g.path.front());
        // A two-point path has no middle, so this loop does nothing and the release arrives at its
        // new place without a move before it.
        for (std::size_t i = 1; i + 1 < g.path.size(); ++i) {
            Move(g.path[i]);
        }
        Up(g.path.back());
        EXPECT_EQ(events, g.expected) << g.label;
    }
}

TEST_F(ButtonTest, CancelledPressNeverClicks) {
    Down(onA);
    ui.PointerCancel(0);
    // The cancel has already ended the press, so this late up finds nothing to finish and sends
    // neither a release nor a click.
    Up(onA);
    EXPECT_EQ(events, (std::vector<std::string>{"A press"}));
    EXPECT_FALSE(a->isPressed());
}

TEST_F(ButtonTest, InertButtonsGetNoEvents) {
    struct Case {
        const char* label;
        void (*setup)(Button&);
        bool interactable;
    } cases[] = {
        {"interactable", [](Button&) {}, true},
        {"flag off", [](Button& button) { button.SetInteractable(false); }, false},
        {"own group not interactable",
         [](Button& button) { button.element().AddAlphaGroup().SetInteractable(false); }, false},
    };
    for (const Case& c : cases) {
        events.clear();
        // C is centred at 540, 560, well below A's lower edge at 910. It is destroyed at the end
        // of each round so that the next C does not stack on it.
        Button& button = MakeButton("C", {0, -400});
        c.setup(button);
        EXPECT_EQ(button.IsInteractable(), c.interactable) << c.label;
        Down({540, 560});
        Up({540, 560});
        EXPECT_EQ(events.empty(), !c.interactable) << c.label;
        button.element().Destroy();
    }
}

TEST_F(ButtonTest, GroupsAboveDecideUnlessIgnored) {
    Image& panel = canvas.root().CreateChild<Image>("Panel");
    panel.SetSizeDelta({600, 600});
    panel.SetAnchoredPosition({0, -600});
    AlphaGroup& outer = panel.AddAlphaGroup();
    outer.SetInteractable(false);
    Image& inner = panel.CreateChild<Image>("Inner");
    Button& button = inner.AddButton();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    // The panel's centre is 600 below the middle of the screen, at 540, 360, and Inner sits on
    // that centre, so the same point hits the button both times.
    Vector2 point{540, 360};
    Down(point);
    Up(point);
    EXPECT_EQ(clicks, 0);
    // The group on the button's own element cuts off the groups above it, so outer's flag no
    // longer counts.
    inner.AddAlphaGroup().SetIgnoreParentGroups(true);
    EXPECT_TRUE(button.IsInteractable());
    Down(point);
    Up(point);
    EXPECT_EQ(clicks, 1);
    // Ignoring parent groups does not help against an inactive ancestor.
    panel.SetActive(false);
    EXPECT_FALSE(button.IsInteractable());
}

TEST_F(ButtonTest, TurnedInertWhileHeldDoesNotClick) {
    Down(onA);
    a->SetInteractable(false);
    // Turning inert drops the release event too, not just the click.
    Up(onA);
    EXPECT_EQ(events, (std::vector<std::string>{"A press"}));
}

TEST_F(ButtonTest, TapOnALabelGoesToItsButton) {
    Text& label = a->element().CreateChild<Text>("Label");
    label.SetText("Play");
    // The label lies on top at this point and has no button of its own, so the tap is passed up to
    // its parent's.
    Down(onA);
    Up(onA);
    EXPECT_EQ(events.back(), "A click");
    events.clear();

    // A later child of the root lies above the earlier ones. This one covers the whole screen and
    // has no button, yet it still keeps the tap from A.
    Image& blocker = canvas.root().CreateChild<Image>("Blocker");
    blocker.SetSizeDelta({1080, 1920});
    Down(onA);
    Up(onA);
    EXPECT_TRUE(events.empty()) << "a panel above the button takes the tap";
}

TEST_F(ButtonTest, DestroyingDuringHandlersIsSafe) {
    // Destroys A from inside its own click event, so the button must outlast the call that is
    // delivering it.
    a->OnClick.Subscribe([this] { a->element().Destroy(); });
    Down(onA);
    Up(onA);
    EXPECT_EQ(canvas.root().Find("A"), nullptr);
    events.clear();

    // B is destroyed while held: the release reaches nobody.
    Down(onB);
    b->element().Destroy();
    Up(onB);
    EXPECT_EQ(events, (std::vector<std::string>{"B press"}));
    EXPECT_TRUE(ui.RaycastAll(onB).empty());
}

TEST_F(ButtonTest, SubscribersOwnedByAnElementStopWithIt) {
    UIElement& listener = canvas.root().CreateChild("Listener");
    int calls = 0;
    // The watch ties the subscription to the listener: the first tap counts, the one after its
    // destruction does not.
    a->OnClick.Subscribe(listener.Watch(), [&] { ++calls; });
    Down(onA);
    Up(onA);
    listener.Destroy();
    Down(onA);
    Up(onA);
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonTest, HeldButtonIsTintedAndShrunkOnlyWhileThePointerIsOverIt) {
    Image& image = static_cast<Image&>(a->element());
    image.SetColor({1, 0.5f, 0.5f, 1});
    a->SetPressedColor({0.5f, 0.5f, 0.5f, 1});
    a->SetPressedScale(0.9f);
    // A was created first and is drawn first, so its quad is vertices 0 to 3. They are copied out
    // because the list ends with the lambda.
    auto drawnA = [&] {
        UIDrawList list;
        ui.BuildDrawList(list);
        return std::vector<UIVertex>(list.vertices().begin(), list.vertices().begin() + 4);
    };
    EXPECT_FLOAT_EQ(drawnA()[0].color.g, 0.5f);
    Down(onA);
    EXPECT_TRUE(a->isPressed());
    auto held = drawnA();
    // The pressed colour multiplies the image colour: red 1 * 0.5 = 0.5, green 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(held[0].color.r, 0.5f);
    EXPECT_FLOAT_EQ(held[0].color.g, 0.25f);
    // Vertices 0 and 1 are the ends of the bottom edge, so their distance is the drawn width: 200
    // * 0.9 = 180.
    EXPECT_NEAR(held[1].position.x - held[0].position.x, 180.0f, 1e-3f);
    Move(offBoth);
    EXPECT_FALSE(a->isPressed());
    EXPECT_NEAR(drawnA()[1].position.x - drawnA()[0].position.x, 200.0f, 1e-3f);
    Up(offBoth);
    a->SetInteractable(false);
    EXPECT_FLOAT_EQ(drawnA()[0].color.a, a->disabledColor().a);
}

}  // namespace
