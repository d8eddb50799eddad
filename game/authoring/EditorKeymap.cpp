/*
 * Holds the table that turns a key chord into an editor action, together with the help texts for
 * it. The constructor fills the table through Bind and BindColors, Find looks a chord up in it,
 * and HelpLines prints the bindings that carry a key text. ParseChord turns written text into the
 * same KeyChord form, so its result can be given to Find. The mouse entries are text for the help
 * only.
 */
#include "game/authoring/EditorKeymap.h"

#include <SDL_keycode.h>

#include <array>
#include <cctype>
#include <utility>

#include "game/board/ColorName.h"
#include "game/board/Direction.h"

namespace {

struct NamedKey {
    std::string_view name;
    std::int32_t key;
};

// Names that ParseChord accepts besides single letters, digits, comma and period. They must be
// lower case, because the text is lowered before it is compared. The array's size must match the
// list: a size too large would leave entries with an empty name, which empty text would then
// match.
constexpr std::array<NamedKey, 22> NamedKeys{{
    {"space", SDLK_SPACE},
    {"enter", SDLK_RETURN},
    {"escape", SDLK_ESCAPE},
    {"delete", SDLK_DELETE},
    {"backspace", SDLK_BACKSPACE},
    {"up", SDLK_UP},
    {"down", SDLK_DOWN},
    {"left", SDLK_LEFT},
    {"right", SDLK_RIGHT},
    {"page-up", SDLK_PAGEUP},
    {"page-down", SDLK_PAGEDOWN},
    {"comma", SDLK_COMMA},
    {"period", SDLK_PERIOD},
    {"tab", SDLK_TAB},
    {"f1", SDLK_F1},
    {"f2", SDLK_F2},
    {"f3", SDLK_F3},
    {"f4", SDLK_F4},
    {"f5", SDLK_F5},
    {"home", SDLK_HOME},
    {"end", SDLK_END},
    {"insert", SDLK_INSERT},
}};

// Digit keys 1 … 9 then 0 pick the ten colours in their order.
constexpr std::array<std::int32_t, 10> ColorKeys{SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5,
                                                 SDLK_6, SDLK_7, SDLK_8, SDLK_9, SDLK_0};

// The three modifiers are plain bools in a row, so arguments in the wrong order still compile;
// check the order control, shift, alt when adding a binding.
KeyChord Key(std::int32_t key, bool control = false, bool shift = false, bool alt = false) {
    return {key, control, shift, alt};
}

EditorAction Do(EditorCommand command, int argument = 0) {
    return {command, argument};
}

// std::tolower is undefined for negative values, which a plain char can hold for bytes outside
// ASCII, hence the cast to unsigned char first.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

// The order of the calls is the order of the help lines. In a group of similar keys the first call
// carries the texts and the others leave them empty. A chord bound twice would always give the
// earlier action, since Find stops at the first match.
EditorKeymap::EditorKeymap() {
    using C = EditorCommand;
    // EditorAction carries its argument as an int, so the directions are converted once here.
    const int up = static_cast<int>(Direction::Up);
    const int down = static_cast<int>(Direction::Down);
    const int left = static_cast<int>(Direction::Left);
    const int right = static_cast<int>(Direction::Right);
    Bind(Key(SDLK_UP), Do(C::MoveCursor, up), "Arrows", "Move the cell cursor");
    Bind(Key(SDLK_DOWN), Do(C::MoveCursor, down));
    Bind(Key(SDLK_LEFT), Do(C::MoveCursor, left));
    Bind(Key(SDLK_RIGHT), Do(C::MoveCursor, right));
    Bind(Key(SDLK_SPACE), Do(C::ToggleOpen), "Space",
         "Closed or Spawner becomes Open, Open becomes a Spawner");
    Bind(Key(SDLK_x), Do(C::CloseCell), "X", "Make the cell Closed");
    Bind(Key(SDLK_RETURN), Do(C::PressNode), "Enter", "Log the cell's row and column");
    Bind(Key(SDLK_i), Do(C::LogCell), "I", "Describe the cell in the console");
    Bind(Key(SDLK_f), Do(C::SendPerson), "F",
         "Send the passenger off to the waiting line (its path shows as green spheres)");
    // The same ten digits are bound three times: alone for PaintColor, with control for InsertCar
    // and with alt for RecolorCar.
    BindColors(false, false, false, C::PaintColor, "1 … 9, 0",
               "Place or recolour a passenger; on a spawner, add its next passenger");
    // Delete stands in three chords that differ only in modifiers: alone it is Erase, with control
    // RemoveCar, and with control and shift DeleteLevel.
    Bind(Key(SDLK_DELETE), Do(C::Erase), "Delete, Backspace",
         "Remove the passenger; on a spawner, its last passenger");
    Bind(Key(SDLK_BACKSPACE), Do(C::Erase));
    Bind(Key(SDLK_t), Do(C::ToggleTutorial), "T", "Mark or unmark a tutorial passenger");
    Bind(Key(SDLK_d), Do(C::RotateSpawner), "D", "Turn the spawner's building clockwise");
    Bind(Key(SDLK_COMMA), Do(C::MoveCarCursor, -1), ",  .", "Choose the car before or after");
    Bind(Key(SDLK_PERIOD), Do(C::MoveCarCursor, 1));
    BindColors(true, false, false, C::InsertCar, "Ctrl + 1 … 0",
               "Insert a car of the colour after the chosen one");
    BindColors(false, false, true, C::RecolorCar, "Alt + 1 … 0", "Recolour the chosen car");
    Bind(Key(SDLK_DELETE, true), Do(C::RemoveCar), "Ctrl + Delete", "Remove the chosen car");
    Bind(Key(SDLK_BACKSPACE, true), Do(C::RemoveCar));
    Bind(Key(SDLK_COMMA, true), Do(C::MoveCar, -1), "Ctrl + ,  .",
         "Move the chosen car earlier or later");
    Bind(Key(SDLK_PERIOD, true), Do(C::MoveCar, 1));
    // The arrows are bound a second time with control held. Here the argument is a step of +1 or
    // -1, not a Direction as it is for MoveCursor.
    Bind(Key(SDLK_DOWN, true), Do(C::ResizeRows, 1), "Ctrl + Arrows",
         "One row more (down) or less (up), one column more (right) or less (left)");
    Bind(Key(SDLK_UP, true), Do(C::ResizeRows, -1));
    Bind(Key(SDLK_RIGHT, true), Do(C::ResizeColumns, 1));
    Bind(Key(SDLK_LEFT, true), Do(C::ResizeColumns, -1));
    Bind(Key(SDLK_PAGEUP), Do(C::StepLevel, -1), "Page Up, Page Down", "The level before or after");
    Bind(Key(SDLK_PAGEDOWN), Do(C::StepLevel, 1));
    Bind(Key(SDLK_n, true), Do(C::NewLevel), "Ctrl + N", "A new level after this one");
    Bind(Key(SDLK_DELETE, true, true), Do(C::DeleteLevel), "Ctrl + Shift + Delete",
         "Remove this level (press twice)");
    Bind(Key(SDLK_z, true), Do(C::Undo), "Ctrl + Z", "Undo");
    Bind(Key(SDLK_y, true), Do(C::Redo), "Ctrl + Y, Ctrl + Shift + Z", "Redo");
    Bind(Key(SDLK_z, true, true), Do(C::Redo));
    Bind(Key(SDLK_s, true), Do(C::Save), "Ctrl + S", "Save the level list");
    Bind(Key(SDLK_r, true), Do(C::Reload), "Ctrl + R",
         "Read the file again (twice when there are unsaved changes)");
    Bind(Key(SDLK_w), Do(C::WriteToLevelConfig), "W",
         "Write the grid's cell kinds into the level (press twice)");
    Bind(Key(SDLK_g), Do(C::CreateGrid), "G", "Create the grid again from the level");
    Bind(Key(SDLK_v), Do(C::VisualizeTheGrid), "V", "Build the level's scenery from the grid");
    Bind(Key(SDLK_u), Do(C::UpdatePeeps), "U", "Mark the passengers that can leave");
    Bind(Key(SDLK_n), Do(C::StepSolution, 1), "N, B",
         "Step through the shortest win: the next tap, or back one");
    Bind(Key(SDLK_b), Do(C::StepSolution, -1));
    Bind(Key(SDLK_p), Do(C::Play), "P", "Play this level in the game");
    Bind(Key(SDLK_l), Do(C::ToggleLabels), "L", "Show or hide the cell labels");
    Bind(Key(SDLK_c), Do(C::ToggleGameCamera), "C",
         "Phone preview: the game's camera and bars on a 9:16 screen, or the editor's framing");
    Bind(Key(SDLK_F1), Do(C::ToggleHelp), "F1, H", "Show or hide this help");
    Bind(Key(SDLK_h), Do(C::ToggleHelp));
    Bind(Key(SDLK_ESCAPE), Do(C::Dismiss), "Escape",
         "Close the help; cancel a pending confirmation");
    Bind(Key(SDLK_q, true), Do(C::Quit), "Ctrl + Q", "Quit (twice when there are unsaved changes)");

    // These entries bind nothing. They describe each gesture and name the key that does the same,
    // so a change to a gesture or to its key has to be repeated here by hand.
    mouse = {
        {"Left click", "Enter", "Choose the cell; log its row and column"},
        {"Ctrl + left click", "Space", "Closed or Spawner becomes Open, Open becomes a Spawner"},
        {"Shift + left click", "I", "Describe the cell in the console"},
        {"Ctrl + right click", "X", "Make the cell Closed"},
        {"Fourth button", "F", "Send the passenger off to the waiting line"},
        {"Alt + left click", "1 … 0", "Paint the brush colour (passenger or spawner)"},
        {"Alt + right click", "Delete", "Remove the passenger or the spawner's last"},
        {"Shift + right click", "D", "Turn the spawner's building"},
        {"Click a colour", "1 … 0", "Choose the brush colour"},
        {"Click a car", ",  .", "Choose the car"},
    };
}

void EditorKeymap::Bind(KeyChord chord, EditorAction action, std::string keys, std::string help) {
    bindings.push_back({chord, action, std::move(keys), std::move(help)});
}

// Binds the ten digit keys to one command with the colours 1 to 10 as arguments: key 1 is at index
// 0 and passes 1, key 0 is at index 9 and passes 10.
void EditorKeymap::BindColors(bool control, bool shift, bool alt, EditorCommand command,
                              std::string keys, std::string help) {
    for (std::size_t i = 0; i < ColorKeys.size(); ++i) {
        const int color = static_cast<int>(i) + 1;
        // The texts are moved out only when i is 0. Later bindings get empty strings, so the whole
        // group takes a single help line.
        Bind(Key(ColorKeys[i], control, shift, alt), Do(command, color),
             i == 0 ? std::move(keys) : std::string(), i == 0 ? std::move(help) : std::string());
    }
}

// Searches in binding order; a chord that is not bound gives nullopt.
std::optional<EditorAction> EditorKeymap::Find(const KeyChord& chord) const {
    for (const Binding& binding : bindings) {
        if (binding.chord == chord) {
            return binding.action;
        }
    }
    return std::nullopt;
}

std::vector<std::string> EditorKeymap::HelpLines() const {
    std::vector<std::string> lines;
    for (const Binding& binding : bindings) {
        if (!binding.keys.empty()) {
            lines.push_back(binding.keys + " — " + binding.help);
        }
    }
    return lines;
}

// Takes modifiers off the front one by one, in whatever order they come, and reads what is left as
// the key. "Ctrl+Shift+Z" is lowered, "ctrl" and "shift" set their flags, and "z" becomes the key.
// An unknown modifier or key gives nullopt.
std::optional<KeyChord> EditorKeymap::ParseChord(std::string_view text) {
    KeyChord chord;
    std::string rest = Lower(text);
    for (;;) {
        const std::size_t plus = rest.find('+');
        // A plus sign at the very end does not separate anything: "ctrl+" stays whole, matches no
        // key below and is refused.
        if (plus == std::string::npos || plus + 1 >= rest.size()) {
            break;
        }
        const std::string modifier = rest.substr(0, plus);
        if (modifier == "ctrl" || modifier == "control") {
            chord.control = true;
        } else if (modifier == "shift") {
            chord.shift = true;
        } else if (modifier == "alt") {
            chord.alt = true;
        } else {
            return std::nullopt;
        }
        rest = rest.substr(plus + 1);
    }
    // The signs themselves are accepted as well as the names "comma" and "period"; the letter and
    // digit test below would refuse them.
    if (rest == "," || rest == ".") {
        chord.key = rest == "," ? SDLK_COMMA : SDLK_PERIOD;
        return chord;
    }
    for (const NamedKey& named : NamedKeys) {
        if (named.name == rest) {
            chord.key = named.key;
            return chord;
        }
    }
    // SDL's key codes for letters and digits are their ASCII characters, lower case for letters,
    // so the lowered character is already the code.
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        chord.key = static_cast<std::int32_t>(rest[0]);
        return chord;
    }
    return std::nullopt;
}
