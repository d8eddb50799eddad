/*
 * Checks how raw mouse, finger, key and scripted input becomes callbacks on named actions. Events
 * from HandleSdlEvent and the Inject calls wait in a queue, and Update turns them into
 * TouchPosition, TouchPress, TouchDrag and back-key callbacks. The fixture writes those callbacks
 * into one list of strings, so a single comparison covers both their content and their order
 * across actions. Positions are expected in drawable pixels with y growing upwards, whereas SDL
 * counts y from the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// Stream output drops trailing zeros, so a float 10 prints as 10 and the expected strings can use
// whole numbers.
std::string Point(const Vector2& p) {
    std::ostringstream out;
    out << "(" << p.x << "," << p.y << ")";
    return out.str();
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
        default:
            return "other";
    }
}

// Writes every callback of the three actions as one line.
class InputTest : public ::testing::Test {
protected:
    // Subscribes before the test body runs, so these handlers come ahead of any that a test adds
    // to the same event.
    void SetUp() override {
        InputAction* press = input.FindAction("TouchPress");
        InputAction* position = input.FindAction("TouchPosition");
        InputAction* drag = input.FindAction("TouchDrag");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null action.
        ASSERT_TRUE(press && position && drag);
        press->OnStarted.Subscribe([this](const auto&) { log.push_back("press started"); });
        press->OnPerformed.Subscribe([this](const InputActionContext& c) {
            log.push_back(std::string("press performed ") +
                          (c.ReadValueAsButton() ? "down" : "up"));
        });
        press->OnCanceled.Subscribe([this](const auto&) { log.push_back("press canceled"); });
        position->OnPerformed.Subscribe([this](const InputActionContext& c) {
            log.push_back("position " + Point(c.ReadValue<Vector2>()));
        });
        drag->OnPerformed.Subscribe([this](const InputActionContext& c) {
            TouchState t = c.ReadValue<TouchState>();
            log.push_back(std::string("drag ") + PhaseName(t.phase) + " " + Point(t.position));
        });
    }
    // SDL_Event is a union, so the fields to fill depend on the type: motion events have their own
    // struct, and for them the button argument is ignored. The which argument names the source
    // mouse, which lets a test pose as SDL's touch-made mouse.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // Finger coordinates are fractions of the window from 0 to 1, not pixels, with y counted from
    // the top.
    SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    InputSystem input;
    std::vector<std::string> log;
};

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothDeliveredInOrder) {
    input.InjectTap({10, 20});
    input.InjectTap({30, 40});
    EXPECT_TRUE(log.empty()) << "nothing before the input stage";
    // A tap queues two events, a press and a release, so two taps make four.
    EXPECT_EQ(input.pending(), 4u);
    input.Update();
    // The position comes before the press, so a press handler can already read it. At the release
    // the drag ends before the press is canceled. Both taps fit in one Update without being
    // merged, although each begins and ends within the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "position (10,20)", "press started", "press performed down",
                       "drag began (10,20)", "drag ended (10,20)", "press canceled",
                       "position (30,40)", "press started", "press performed down",
                       "drag began (30,40)", "drag ended (30,40)", "press canceled"}));
    EXPECT_FALSE(input.touching());
    EXPECT_EQ(input.FindAction("TouchPress")->phase(), InputActionPhase::Waiting);
}

TEST_F(InputTest, PressHandlersReadWhereThePressHappened) {
    // Starts at a point that is never injected, so a handler that didn't run would show up in the
    // comparison.
    Vector2 seen{-1, -1};
    input.FindAction("TouchPress")->OnPerformed.Subscribe([&](const InputActionContext&) {
        seen = input.FindAction("TouchPosition")->ReadValue<Vector2>();
    });
    // Leaves an older position behind; the handler must read the press point, not (5,5).
    input.InjectMove({5, 5});
    input.InjectPress({300, 700});
    input.Update();
    EXPECT_EQ(seen, Vector2(300, 700));
    // Nothing was released, so the button still reads as down after the update.
    EXPECT_TRUE(input.FindAction("TouchPress")->ReadValueAsButton());
}

TEST_F(InputTest, MouseIsThePrimaryTouchInDrawablePixels) {
    // A high-density window: 540 x 960 window units, 1080 x 1920 pixels.
    input.SetScreenSize({540, 960}, {1080, 1920});
    EXPECT_TRUE(input.HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 50, 60)));
    // Refused events return false, so the caller can tell they weren't used. The right button
    // leaves no trace in the log.
    EXPECT_FALSE(input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 60, SDL_BUTTON_RIGHT)));
    EXPECT_TRUE(input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)));
    input.HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 110, 190));
    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 110, 190));
    input.Update();
    // Window units are doubled and y is flipped: (50,60) becomes x 100 and y 1920 - 120 = 1800,
    // and (100,200) becomes (200,1520). The first motion gives a position but no drag, since no
    // button was down. The release happens where the last motion ended, so it adds no further
    // position.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "position (100,1800)", "position (200,1520)", "press started",
                       "press performed down", "drag began (200,1520)", "position (220,1540)",
                       "drag moved (220,1540)", "drag ended (220,1540)", "press canceled"}));
}

// Finger 7 holds the primary role, so finger 8 is ignored from its touch to its lift. Once 7 is
// up, a new touch by 8 is accepted. With the 1080 x 1920 screen used here, (0.25, 0.75) lands on x
// 270 and y (1 - 0.75) * 1920 = 480.
TEST_F(InputTest, FirstFingerDownIsPrimaryUntilItLifts) {
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
    input.HandleSdlEvent(Finger(SDL_FINGERMOTION, 8, 0.6f, 0.5f));
    input.HandleSdlEvent(Finger(SDL_FINGERUP, 8, 0.6f, 0.5f));
    input.HandleSdlEvent(Finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
    input.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"position (270,480)", "press started",
                                             "press performed down", "drag began (270,480)",
                                             "drag ended (270,480)", "press canceled",
                                             "position (540,960)", "press started",
                                             "press performed down", "drag began (540,960)"}));
    // The last touch has no matching lift.
    EXPECT_TRUE(input.touching());
}

TEST_F(InputTest, SyntheticEventsNeverArriveTwice) {
    // SDL can produce mouse events from touches and touches from the mouse. Both hints must be
    // off, and events that still carry the marker ids are refused, otherwise one physical press
    // would count twice.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
    const SDL_Event synthetic[] = {
        Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEMOTION, 12, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Mouse(SDL_MOUSEBUTTONUP, 12, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
        Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
    };
    for (const SDL_Event& e : synthetic) {
        EXPECT_FALSE(input.HandleSdlEvent(e));
    }
    input.Update();
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, DragCarriesStartAndDeltaAndFocusLossCancels) {
    std::vector<TouchState> states;
    input.FindAction("TouchDrag")->OnPerformed.Subscribe([&](const InputActionContext& c) {
        states.push_back(c.ReadValue<TouchState>());
    });
    input.InjectPress({100, 100});
    // Repeats the press position, so it must not produce a sample.
    input.InjectMove({100, 100});
    input.InjectMove({130, 90});
    input.InjectMove({150, 120});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(input.HandleSdlEvent(focus));
    // Arrives after the focus loss has already ended the touch, so there is nothing left to
    // release.
    input.InjectRelease({150, 120});
    input.Update();
    ASSERT_EQ(states.size(), 4u) << "a move to the same place is no sample";
    struct Expected {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    } expected[] = {{TouchPhase::Began, {100, 100}, {0, 0}},
                    {TouchPhase::Moved, {130, 90}, {30, -10}},
                    {TouchPhase::Moved, {150, 120}, {20, 30}},
                    {TouchPhase::Canceled, {150, 120}, {0, 0}}};
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].phase, expected[i].phase) << i;
        EXPECT_EQ(states[i].position, expected[i].position) << i;
        EXPECT_EQ(states[i].delta, expected[i].delta) << i;
        EXPECT_EQ(states[i].startPosition, Vector2(100, 100)) << i;
        EXPECT_EQ(states[i].touchId, InputSystem::ScriptPointerId) << i;
    }
    EXPECT_EQ(log.back(), "press canceled");
    EXPECT_EQ(std::count(log.begin(), log.end(), "press canceled"), 1)
        << "the late release is ignored";
}

TEST_F(InputTest, DestroyedOwnersAreNotCalled) {
    auto owner = std::make_unique<LifeToken>();
    int calls = 0;
    // The subscription is tied to the owner's token. After the owner is reset, the second tap no
    // longer reaches the handler, though nobody unsubscribed it.
    input.FindAction("TouchPress")->OnPerformed.Subscribe(owner->Watch(), [&](const auto&) {
        ++calls;
    });
    input.InjectTap({1, 1});
    input.Update();
    owner.reset();
    input.InjectTap({1, 1});
    input.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(InputTest, HandlersMayInjectMoreInput) {
    bool injected = false;
    input.FindAction("TouchPress")->OnCanceled.Subscribe([&](const auto&) {
        // Without this flag, the injected tap's own release would inject another tap, and so on
        // without end.
        if (!injected) {
            injected = true;
            input.InjectTap({9, 9});
            // Update is called from inside a handler that Update itself is running. The queue has
            // to bear that: two releases in total, none lost or repeated, and nothing pending
            // afterwards.
            input.Update();
        }
    });
    input.InjectTap({1, 1});
    input.Update();
    EXPECT_EQ(std::count(log.begin(), log.end(), "press canceled"), 2);
    EXPECT_EQ(log.back(), "press canceled");
    EXPECT_EQ(input.pending(), 0u);
}

TEST_F(InputTest, UnknownNamesAndWrongTypesGiveNeutralValues) {
    EXPECT_EQ(input.FindAction("Jump"), nullptr);
    EXPECT_EQ(&InputSystem::Current(), &input);
    LogCapture capture;
    // Reading a button action as a vector gives a zero vector and a warning instead of failing, so
    // the capture has to be in place before this read.
    EXPECT_EQ(input.FindAction("TouchPress")->ReadValue<Vector2>(), Vector2(0, 0));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'TouchPress' was read as a type"));
    EXPECT_FALSE(input.FindAction("TouchPosition")->ReadValueAsButton());
}

}  // namespace

// A key press gives a performed and a canceled callback in the same update, with no key-up event
// needed. An auto-repeat is accepted, so it returns true, but triggers nothing. The tap is queued
// between Escape and the Android back key, yet the log shows it first: back presses are delivered
// after the touches of that update.
TEST_F(InputTest, TheBackKeyIsOnePressPerKeyDownAfterTheTouches) {
    InputAction* back = input.FindAction(InputSystem::Back);
    ASSERT_NE(back, nullptr);
    back->OnPerformed.Subscribe([this](const auto&) { log.push_back("back"); });
    back->OnCanceled.Subscribe([this](const auto&) { log.push_back("back released"); });
    auto key = [](Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    };
    EXPECT_TRUE(input.HandleSdlEvent(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)));
    EXPECT_TRUE(input.HandleSdlEvent(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1))) << "a repeat";
    EXPECT_FALSE(input.HandleSdlEvent(key(SDL_KEYDOWN, SDL_SCANCODE_A)));
    input.InjectTap({10, 20});
    EXPECT_TRUE(input.HandleSdlEvent(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)));
    input.Update();
    EXPECT_EQ(
        log, (std::vector<std::string>{"position (10,20)", "press started", "press performed down",
                                       "drag began (10,20)", "drag ended (10,20)", "press canceled",
                                       "back", "back released", "back", "back released"}));
    EXPECT_EQ(input.pending(), 0u);
}
