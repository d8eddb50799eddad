/*
 * Exercises the stack of close actions behind the back key, where each entry is tied to the life
 * of its owner. CloseTop runs the newest open entry's action and reports whether there was one.
 */
#include "game/ui/BackStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BackStack, ClosesTheNewestOpenEntryFirstAndSkipsDestroyedOwners) {
    BackStack stack;
    std::vector<std::string> closed;
    engine::LifeToken menu;
    engine::LifeToken settings;
    engine::LifeToken gone;
    stack.Push(menu.Watch(), [&] { closed.push_back("shop"); });
    const BackStack::EntryId chest = stack.Push(menu.Watch(), [&] { closed.push_back("chest"); });
    stack.Push(settings.Watch(), [&] { closed.push_back("settings"); });
    stack.Push(gone.Watch(), [&] { closed.push_back("destroyed panel"); });
    gone.End();
    EXPECT_EQ(stack.OpenCount(), 3u);

    // Removing an entry drops it without running its action, which is why "chest" is missing from
    // the closed list.
    stack.Remove(chest);  // closed by its own button
    EXPECT_FALSE(stack.IsOpen(chest));
    EXPECT_TRUE(stack.CloseTop());
    EXPECT_TRUE(stack.CloseTop());
    EXPECT_FALSE(stack.CloseTop()) << "nothing left: the back key asks to quit";
    EXPECT_EQ(closed, (std::vector<std::string>{"settings", "shop"}));
}

TEST(BackStack, ACloseActionMayOpenTheNextPanel) {
    BackStack stack;
    engine::LifeToken owner;
    std::vector<std::string> closed;
    stack.Push(owner.Watch(), [&] {
        closed.push_back("reward");
        // This push happens while CloseTop is still running the outer action. Afterwards one entry
        // must remain: the old one gone, the new one kept.
        stack.Push(owner.Watch(), [&] { closed.push_back("chest prompt"); });
    });
    EXPECT_TRUE(stack.CloseTop());
    EXPECT_EQ(stack.OpenCount(), 1u);
    EXPECT_TRUE(stack.CloseTop());
    EXPECT_EQ(closed, (std::vector<std::string>{"reward", "chest prompt"}));
    EXPECT_EQ(stack.OpenCount(), 0u);
}

}  // namespace
