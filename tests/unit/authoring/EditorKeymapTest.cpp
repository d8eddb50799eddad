/*
 * Tests the key table without an editor: how chord text becomes a KeyChord, that no chord is bound
 * twice, and that mouse gestures have keys for the same commands. ParseChord gives nullopt for
 * text it cannot read, and Find looks up the action bound to a parsed chord.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <set>
#include <string>
#include <vector>

#include "game/authoring/EditorKeymap.h"

namespace {

TEST(EditorKeymap, ReadsChordsAsScriptsWriteThem) {
    struct Case {
        const char* text;
        std::optional<KeyChord> expected;
    };
    // The flags after the key are control, shift and alt. Letter case does not matter, but the
    // hyphen in "page-down" does, and a modifier alone or an unknown one gives nullopt.
    const std::vector<Case> cases{
        {"ctrl+z", KeyChord{SDLK_z, true, false, false}},
        {"Ctrl+Shift+Z", KeyChord{SDLK_z, true, true, false}},
        {"alt+0", KeyChord{SDLK_0, false, false, true}},
        {"f1", KeyChord{SDLK_F1, false, false, false}},
        {"page-down", KeyChord{SDLK_PAGEDOWN, false, false, false}},
        {"ctrl+,", KeyChord{SDLK_COMMA, true, false, false}},
        {".", KeyChord{SDLK_PERIOD, false, false, false}},
        {"space", KeyChord{SDLK_SPACE, false, false, false}},
        {"hyper+z", std::nullopt},
        {"ctrl+", std::nullopt},
        {"", std::nullopt},
        {"pagedown", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorKeymap::ParseChord(c.text), c.expected) << c.text;
    }
}

TEST(EditorKeymap, NoTwoBindingsShareAKey) {
    EditorKeymap keymap;
    std::set<std::tuple<std::int32_t, bool, bool, bool>> seen;
    for (const EditorKeymap::Binding& binding : keymap.Bindings()) {
        const KeyChord& k = binding.chord;
        // The modifiers are part of the entry, so ctrl+z and ctrl+shift+z may coexist; insert
        // reports false only when all four values repeat.
        EXPECT_TRUE(seen.insert({k.key, k.control, k.shift, k.alt}).second)
            << "key " << k.key << " is bound twice";
    }
}

TEST(EditorKeymap, EveryMouseGestureHasAKeyThatDoesTheSame) {
    EditorKeymap keymap;
    struct Case {
        const char* chord;
        EditorCommand command;
    };
    const std::vector<Case> equivalents{
        {"enter", EditorCommand::PressNode},     {"space", EditorCommand::ToggleOpen},
        {"i", EditorCommand::LogCell},           {"x", EditorCommand::CloseCell},
        {"f", EditorCommand::SendPerson},        {"3", EditorCommand::PaintColor},
        {"delete", EditorCommand::Erase},        {"d", EditorCommand::RotateSpawner},
        {"period", EditorCommand::MoveCarCursor}};
    for (const Case& c : equivalents) {
        std::optional<EditorAction> action = keymap.Find(*EditorKeymap::ParseChord(c.chord));
        // Stops here when nothing is bound, since the next line dereferences the action.
        ASSERT_TRUE(action) << c.chord;
        EXPECT_EQ(action->command, c.command) << c.chord;
    }
    // The help lists each gesture with its key.
    for (const EditorKeymap::MouseHelp& gesture : keymap.Mouse()) {
        EXPECT_FALSE(gesture.keys.empty()) << gesture.gesture;
    }
    // Pins the length of the list, so adding or removing a gesture means changing this number and
    // looking at the pairs above.
    EXPECT_EQ(keymap.Mouse().size(), 10u);
}

}  // namespace
