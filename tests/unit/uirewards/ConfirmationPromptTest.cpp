/*
 * Drives a confirmation prompt the way a player does, with pointer presses on its buttons or with
 * the back stack, and checks which action runs. SetUp builds the prompt on its own canvas and
 * hands it the test's back stack, which gains an entry while a prompt is open. The actions passed
 * to Prompt append a string to the shared calls list, so one comparison covers which actions ran,
 * how often and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UISystem.h"
#include "game/ui/BackStack.h"
#include "game/ui/ConfirmationPrompt.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

class ConfirmationPromptTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        canvas = std::make_unique<engine::Canvas>(*interface, "Prompts");
        prompt = &Make<ConfirmationPrompt>("ConfirmationPrompt");
        prompt->Build(canvas->root(), backStack);
    }

    // The prompt was built under the canvas root and the canvas on the fixture's interface, so
    // they go in the reverse order of their making, before the base teardown.
    void TearDown() override {
        engine::GameObject::Destroy(prompt->gameObject());
        canvas.reset();
        FlowFixture::TearDown();
    }

    void Tap(const char* name) {
        engine::UIElement* element = interface->FindElement(name);
        // A failed ASSERT returns from this helper but not from the test that called it, which
        // runs on without the press.
        ASSERT_NE(element, nullptr) << name;
        const engine::PointerEvent pointer{element->ScreenCenter(), 1};
        interface->PointerDown(pointer);
        interface->PointerUp(pointer);
    }

    std::unique_ptr<engine::Canvas> canvas;
    BackStack backStack;
    ConfirmationPrompt* prompt = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ConfirmationPromptTest, ThereIsOnePromptAndItStartsHidden) {
    EXPECT_EQ(ConfirmationPrompt::Instance(), prompt);
    EXPECT_FALSE(prompt->IsShown());
    // Lookup by name finds nothing while the prompt is hidden, so the tests use a null result as
    // proof that an element is out of reach.
    EXPECT_EQ(interface->FindElement("ConfirmationPrompt"), nullptr);
    ConfirmationPrompt& second = Make<ConfirmationPrompt>("Another");
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(ConfirmationPrompt::Instance(), prompt);
}

TEST_F(ConfirmationPromptTest, ConfirmPassesTheValueAndEndsThePrompt) {
    prompt->Prompt(
        42, [&](int v) { calls.push_back("confirm " + std::to_string(v)); },
        [&] { calls.push_back("decline"); }, "Buy?", "Spend 42 gems");
    EXPECT_EQ(prompt->GetTitle(), "Buy?");
    EXPECT_EQ(prompt->GetMessage(), "Spend 42 gems");
    EXPECT_EQ(backStack.OpenCount(), 1u);
    Tap("Confirm");
    EXPECT_EQ(calls, std::vector<std::string>{"confirm 42"});
    EXPECT_FALSE(prompt->IsShown());
    // Answering by button must also take the entry off the back stack; a leftover one would let a
    // later back key answer a prompt that is gone.
    EXPECT_EQ(backStack.OpenCount(), 0u);
    EXPECT_EQ(interface->FindElement("Decline"), nullptr);
    // Each prompt's actions end with its first answer.
    prompt->OnDecline();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ConfirmationPromptTest, ASecondPromptsDeclineCallsOnlyItsOwnAction) {
    // The second prompt opens from inside the first one's confirm action.
    prompt->Prompt(
        [&] {
            calls.push_back("first confirm");
            // This call runs while the first answer is still being handled. If the prompt hid
            // itself or dropped its actions after running the confirm action, it would wipe out
            // the second prompt, and the IsShown check below would fail.
            prompt->Prompt([&] { calls.push_back("second confirm"); },
                           [&] { calls.push_back("second decline"); }, "Sure?", "Really");
        },
        [&] { calls.push_back("first decline"); }, "Buy?", "Spend");
    Tap("Confirm");
    ASSERT_TRUE(prompt->IsShown());
    EXPECT_EQ(prompt->GetTitle(), "Sure?");
    Tap("Decline");
    EXPECT_EQ(calls, (std::vector<std::string>{"first confirm", "second decline"}));
    EXPECT_FALSE(prompt->IsShown());
}

TEST_F(ConfirmationPromptTest, TheBackKeyDeclines) {
    prompt->Prompt([&] { calls.push_back("confirm"); }, [&] { calls.push_back("decline"); },
                   "Leave?", "");
    // Closing the top entry counts as a decline. The second CloseTop returns false because the
    // decline already removed the one entry.
    EXPECT_TRUE(backStack.CloseTop());
    EXPECT_EQ(calls, std::vector<std::string>{"decline"});
    EXPECT_FALSE(prompt->IsShown());
    EXPECT_FALSE(backStack.CloseTop());
}

}  // namespace
