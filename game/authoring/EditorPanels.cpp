/*
 * Builds the editor's screen once and afterwards rewrites its contents from the LevelEditor. The
 * constructor lays out the title bar, the side panels, the car strip, the phone preview and the
 * help, and keeps pointers to the elements that change. Refresh reads the document, the verdict,
 * the messages and the switches and writes them into those elements; the car colours are the one
 * part of the level it remembers. Clicks go the other way, as commands given to
 * LevelEditor::Execute, so the level is not edited here. ViewArea tells how much room the panels
 * leave.
 */
#include "game/authoring/EditorPanels.h"

#include <map>
#include <set>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "game/authoring/LevelEditor.h"
#include "game/authoring/LevelQuery.h"
#include "game/authoring/PanelKit.h"
#include "game/authoring/PhonePreview.h"
#include "game/flow/AppConstants.h"
#include "game/ui/NumberFormatter.h"

namespace {

// Sizes are in units of the canvas's reference resolution, not in screen pixels.
constexpr float TopBarHeight = 40.0f;
constexpr float TitleBesidePhoneHeight = 66.0f;
constexpr float Margin = 8.0f;
constexpr float LeftWidth = 300.0f;
constexpr float RightWidth = 350.0f;
constexpr float BottomHeight = 92.0f;
constexpr float Swatch = 20.0f;
constexpr float SwatchGap = 4.0f;
constexpr float PaletteEntryWidth = 138.0f;
// Opaque, so the frame of the chosen colour shows only round its entry.
constexpr engine::Color EntryColor{0.09f, 0.1f, 0.13f, 1.0f};
// Upper bound for a car chip; RefreshCars makes the chips smaller when the sequence is long.
constexpr float ChipMax = 40.0f;
constexpr float ChipGap = 4.0f;
constexpr float BodySize = 15.0f;
constexpr float HeadingSize = 14.0f;
constexpr int PaletteColumns = 2;
constexpr engine::Color PhoneSideColor{0.03f, 0.035f, 0.05f, 0.92f};
constexpr engine::Color PhoneVerdictColor{0.03f, 0.035f, 0.05f, 0.7f};

std::string ColorText(ColorName color) {
    return std::string(NameOf(color));
}

// An empty list reads "none", so a spawner without passengers does not end in a bare colon.
std::string Join(const std::vector<ColorName>& colors) {
    std::string text;
    for (ColorName color : colors) {
        text += (text.empty() ? "" : ", ") + ColorText(color);
    }
    return text.empty() ? "none" : text;
}

// A colour's digit key: 1 … 9, then 0 for the tenth.
std::string DigitOf(int color) {
    return std::to_string(color % 10);
}

}  // namespace

// The editor and the UI system are kept as plain pointers, so both must outlive the panels. The
// keymap is only read while the help is built and is not kept.
EditorPanels::EditorPanels(engine::UISystem& ui, LevelEditor& levelEditor,
                           const EditorKeymap& keymap)
    : editor(&levelEditor), ui(&ui), canvas(ui, "Editor", 10), phoneCanvas(ui, "PhonePreview", 5) {
    canvas.SetReferenceResolution({ReferenceWidth, ReferenceHeight});
    canvas.SetMatchWidthOrHeight(1.0f);
    engine::UIElement& root = canvas.root();

    // The phone preview's sides, under the panels.
    const float phoneHalf = 0.5f * ReferenceHeight * PhonePreview::Aspect;
    // Each side reaches from the window's edge to half a phone width from the middle, leaving a
    // full-height column free for the phone screen.
    phoneSides.push_back(&PanelKit::Panel(root, "PhoneLeft", {0.0f, 0.0f}, {0.5f, 1.0f},
                                          {0.0f, 0.0f}, {-phoneHalf, 0.0f}, PhoneSideColor));
    phoneSides.push_back(&PanelKit::Panel(root, "PhoneRight", {0.5f, 0.0f}, {1.0f, 1.0f},
                                          {phoneHalf, 0.0f}, {0.0f, 0.0f}, PhoneSideColor));
    for (engine::Image* side : phoneSides) {
        side->SetCornerRadius(0.0f);
        side->SetRaycastTarget(false);
    }

    // Anchored to the top edge, so the offsets are negative: the bar lies between 8 and 48 units
    // below it.
    auto& top = PanelKit::Panel(root, "TopBar", {0.0f, 1.0f}, {1.0f, 1.0f},
                                {Margin, -TopBarHeight - Margin}, {-Margin, -Margin});
    topBar = &top;
    title = &PanelKit::Label(top, "Title", BodySize, PanelKit::TextColor, {12.0f, 4.0f},
                             {-12.0f, -10.0f});
    title->SetWordWrap(false);

    // Ends 56 units below the top, which is the bar's 40 plus two margins, so a gap of 8 stays
    // under the bar. LayOutTitleBeside moves this edge when the bar grows.
    auto& left = PanelKit::Panel(root, "CellPanel", {0.0f, 0.0f}, {0.0f, 1.0f}, {Margin, Margin},
                                 {LeftWidth, -TopBarHeight - 2 * Margin});
    leftPanel = &left;
    // The two numbers are the distance from the panel's top and the height. Blocks must not run
    // into each other: the cell text starts at 32 and is 170 high, so it ends at 202, and the next
    // heading stands at 206.
    TextAt(left, "CellHeading", 10.0f, 20.0f, HeadingSize, PanelKit::HeadingColor).SetText("CELL");
    cell = &TextAt(left, "Cell", 32.0f, 170.0f, BodySize, PanelKit::TextColor);
    TextAt(left, "BrushHeading", 206.0f, 20.0f, HeadingSize, PanelKit::HeadingColor)
        .SetText("BRUSH  (click, or keys 1 … 0)");
    // Ten colours in two columns make five rows of 24 units, so the palette ends at about 350,
    // just above the next heading at 352. More rows would need the blocks below to move.
    BuildPalette(left, 230.0f);
    TextAt(left, "LevelHeading", 352.0f, 20.0f, HeadingSize, PanelKit::HeadingColor)
        .SetText("LEVEL");
    level = &TextAt(left, "Level", 374.0f, 360.0f, BodySize, PanelKit::TextColor);

    auto& right = PanelKit::Panel(root, "Verdict", {1.0f, 0.0f}, {1.0f, 1.0f},
                                  {-RightWidth, Margin}, {-Margin, -TopBarHeight - 2 * Margin});
    rightPanel = &right;
    TextAt(right, "VerdictHeading", 10.0f, 20.0f, HeadingSize, PanelKit::HeadingColor)
        .SetText("VERDICT");
    headline = &TextAt(right, "Headline", 32.0f, 90.0f, 17.0f, PanelKit::TextColor);
    details = &TextAt(right, "Details", 126.0f, 330.0f, 14.0f, PanelKit::TextColor);
    TextAt(right, "ConsoleHeading", 466.0f, 20.0f, HeadingSize, PanelKit::HeadingColor)
        .SetText("CONSOLE");
    console = &TextAt(right, "Console", 490.0f, 250.0f, 13.0f, PanelKit::QuietColor);

    // Stretches between the two side panels, with one margin of space on either side.
    auto& bottom =
        PanelKit::Panel(root, "Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {LeftWidth + Margin, Margin},
                        {-RightWidth - Margin, BottomHeight});
    bottomPanel = &bottom;
    TextAt(bottom, "CarsHeading", 8.0f, 20.0f, HeadingSize, PanelKit::HeadingColor)
        .SetText("CARS  (,  .  choose   Ctrl+digit insert   Alt+digit recolour)");
    // A bare container that RefreshCars fills. Its width, which follows the window, decides how
    // large the chips can be.
    carRow = &bottom.CreateChild<engine::UIElement>("CarRow");
    carRow->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    carRow->SetPivot({0.0f, 1.0f});
    carRow->SetOffsetMin({12.0f, -30.0f - ChipMax});
    carRow->SetOffsetMax({-12.0f, -30.0f});

    BuildPhoneFrame(root, phoneHalf);
    BuildPhoneGameplay();
    BuildHelp(keymap);
}

// Makes a full-height column as wide as the phone screen, with a strip in it for the answer
// whether the board fits. It starts hidden, and RefreshPhone shows it together with the game's
// bars.
void EditorPanels::BuildPhoneFrame(engine::UIElement& root, float phoneHalf) {
    auto& phone = root.CreateChild<engine::UIElement>("Phone");
    phone.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    phone.SetOffsetMin({-phoneHalf, 0.0f});
    phone.SetOffsetMax({phoneHalf, 0.0f});
    phoneFrame = &phone;
    // Just above the powerup bar, where the board should end.
    const float bottomHeight = ReferenceHeight * PhonePreview::BoardBottom;
    // The strip is 22 units high and begins 4 units above the line where the board should end.
    auto& strip = PanelKit::Panel(phone, "PhoneVerdict", {0.0f, 0.0f}, {1.0f, 0.0f},
                                  {6.0f, bottomHeight + 4.0f}, {-6.0f, bottomHeight + 26.0f},
                                  PhoneVerdictColor);
    strip.SetCornerRadius(6.0f);
    strip.SetRaycastTarget(false);
    phoneVerdict =
        &PanelKit::Label(strip, "Label", 13.0f, PanelKit::QuietColor, {8.0f, 2.0f}, {-8.0f, -2.0f});
    phoneVerdict->SetWordWrap(false);
    phone.SetActive(false);
}

// The game's own top bar and powerup bar, built by the code the game builds them with, on a
// canvas laid out for the phone screen in the middle of the window. They only show: clicks go
// through to the board behind them.
void EditorPanels::BuildPhoneGameplay() {
    phoneCanvas.SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    engine::UIElement& root = phoneCanvas.root();
    // Set on the root, so that it covers everything the builders below add under it.
    root.AddAlphaGroup().SetBlocksRaycasts(false);
    auto& usableArea = root.CreateChild("UsableArea");
    usableArea.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    usableArea.SetSizeDelta({0.0f, 0.0f});
    phoneGameplay.BuildTopBar(usableArea);
    phoneGameplay.BuildGamePanel(usableArea);
    phoneGameplay.ShiftGemsForPlay();
    // Both counters get a formatted zero once, here; RefreshPhone later changes only the level
    // number, the prices and the tiles' faces.
    const std::string none = NumberFormatter::FormatNumber(0.0f);
    phoneGameplay.CoinsText()->SetText(none);
    phoneGameplay.GemsText()->SetText(none);
    root.SetActive(false);
}

EditorPanels::~EditorPanels() = default;

// Reads the names back from the labels rather than from ColorName, so the answer is what the
// palette shows, in the order of the colours.
std::vector<std::string> EditorPanels::PaletteNames() const {
    std::vector<std::string> names;
    for (const engine::Text* name : paletteNames) {
        names.push_back(name->text());
    }
    return names;
}

// Makes a label across the parent's width, less 12 units on either side, at a fixed distance from
// its top. Offsets are measured upwards from the top edge, so top 32 and height 170 become -202
// and -32.
engine::Text& EditorPanels::TextAt(engine::UIElement& parent, const std::string& name, float top,
                                   float height, float size, engine::Color color) {
    auto& text = PanelKit::Label(parent, name, size, color, {12.0f, 0.0f}, {-12.0f, 0.0f});
    text.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    text.SetOffsetMin({12.0f, -(top + height)});
    text.SetOffsetMax({-12.0f, -top});
    return text;
}

// Places the colours row by row, leaving out value 0. Colour 4 has index 3, so it goes to the
// second column of the second row: x = 12 + 138 = 150, y = top + 24.
void EditorPanels::BuildPalette(engine::UIElement& parent, float top) {
    const ColorsConfig& colors = editor->Colors();
    for (int color = 1; color < ColorNameCount; ++color) {
        const auto name = static_cast<ColorName>(color);
        const int index = color - 1;
        const float x = 12.0f + static_cast<float>(index % PaletteColumns) * PaletteEntryWidth;
        const float y = top + static_cast<float>(index / PaletteColumns) * (Swatch + SwatchGap);
        // The frame is 3 units larger than the entry on each side. It is made before the entry,
        // whose opaque fill then hides all but the border.
        auto& frame =
            PanelKit::Box(parent, "BrushFrame" + std::to_string(color), {x - 3.0f, y - 3.0f},
                          {PaletteEntryWidth - 2.0f, Swatch + 6.0f}, PanelKit::HeadingColor);
        frame.SetCornerRadius(6.0f);
        frame.SetRaycastTarget(false);
        // Colour c sits at index c - 1; Refresh relies on this to light the frame of the brush.
        swatchFrames.push_back(&frame);
        // The whole entry, swatch and name, chooses the colour.
        auto& entry = PanelKit::Box(parent, "Brush" + ColorText(name), {x, y},
                                    {PaletteEntryWidth - 8.0f, Swatch}, EntryColor);
        entry.SetCornerRadius(4.0f);
        auto& swatch = PanelKit::Box(entry, ColorText(name), {0.0f, 0.0f}, {Swatch, Swatch},
                                     colors.GetColor(name));
        swatch.SetCornerRadius(4.0f);
        // The swatch and both labels let clicks through, so the button on the entry gets them
        // wherever the entry is hit.
        swatch.SetRaycastTarget(false);
        auto& digit = PanelKit::Label(swatch, "Key", 13.0f, engine::Color::Black(), {6.0f, 1.0f},
                                      {0.0f, -1.0f});
        digit.SetText(DigitOf(color));
        digit.SetOutline(engine::Color::White(), 1.5f);
        digit.SetRaycastTarget(false);
        auto& label = PanelKit::Label(entry, "Name", 14.0f, PanelKit::TextColor,
                                      {Swatch + 6.0f, 1.0f}, {0.0f, -1.0f});
        label.SetText(ColorText(name));
        label.SetWordWrap(false);
        label.SetRaycastTarget(false);
        paletteNames.push_back(&label);
        // The colour is captured by value because the loop variable is gone by the time of a
        // click. The captured this means the panels must stay at the same address while the button
        // can be clicked.
        entry.AddButton().OnClick.Subscribe(entry.Watch(), [this, color] {
            editor->Execute({EditorCommand::SetBrush, color});
        });
    }
}

// The texts are put together once from the keymap given here, so bindings changed afterwards would
// not appear.
void EditorPanels::BuildHelp(const EditorKeymap& keymap) {
    auto& overlay = PanelKit::Panel(canvas.root(), "Help", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                                    {0.0f, 0.0f}, {0.02f, 0.03f, 0.05f, 0.97f});
    overlay.SetCornerRadius(0.0f);
    help = &overlay;
    TextAt(overlay, "HelpTitle", 24.0f, 30.0f, 22.0f, PanelKit::HeadingColor)
        .SetText("coaster-editor — keys and mouse        (F1, H or Escape closes this)");
    std::string keys;
    for (const std::string& line : keymap.HelpLines()) {
        keys += line + "\n";
    }
    std::string mouse = "MOUSE ON THE BOARD\n";
    for (const EditorKeymap::MouseHelp& entry : keymap.Mouse()) {
        mouse += entry.gesture + "  (key: " + entry.keys + ") — " + entry.help + "\n";
    }
    mouse +=
        "\nThe verdict follows every change: the validator's faults, the content rules, "
        "then the solver's answer.\nSaving refuses a list the game would not load.";
    auto& left = TextAt(overlay, "HelpKeys", 70.0f, 720.0f, 14.0f, PanelKit::TextColor);
    // TextAt made the label as wide as the overlay. New anchors confine the keys to the left half,
    // and below the mouse text to the right half; both run from 70 to 790 units under the top.
    left.SetAnchors({0.0f, 1.0f}, {0.5f, 1.0f});
    left.SetOffsetMin({30.0f, -790.0f});
    left.SetOffsetMax({-10.0f, -70.0f});
    left.SetText(keys);
    auto& right = TextAt(overlay, "HelpMouse", 70.0f, 720.0f, 14.0f, PanelKit::TextColor);
    right.SetAnchors({0.5f, 1.0f}, {1.0f, 1.0f});
    right.SetOffsetMin({10.0f, -790.0f});
    right.SetOffsetMax({-30.0f, -70.0f});
    right.SetText(mouse);
    overlay.SetActive(false);
}

// The free rectangle is bounded by the inner edges of the four panels, in screen coordinates: the
// cell panel on the left, the car strip below, the verdict on the right and the title bar above.
engine::Rect2D EditorPanels::ViewArea() const {
    const engine::Vector2 lo{leftPanel->ScreenBounds().max().x,
                             bottomPanel->ScreenBounds().max().y};
    const engine::Vector2 hi{rightPanel->ScreenBounds().x, topBar->ScreenBounds().y};
    // In a very small window the panels can overlap and put hi below lo. Taking the larger of the
    // two gives a size of zero there instead of a negative one.
    return engine::Rect2D::FromMinMax(lo, glm::max(lo, hi));
}

// Writes every panel again from the editor's present state. Nothing is told what has changed; only
// RefreshCars compares before it rebuilds its elements.
void EditorPanels::Refresh() {
    RefreshTitle();
    RefreshCell();
    RefreshLevel();
    RefreshVerdict();
    RefreshCars();
    RefreshConsole();
    // Frames count from 0 and colours from 1: with brush 4 only the frame at index 3 is shown.
    for (std::size_t i = 0; i < swatchFrames.size(); ++i) {
        swatchFrames[i]->SetActive(static_cast<int>(i) + 1 == static_cast<int>(editor->Brush()));
    }
    help->SetActive(editor->HelpShown());
    RefreshPhone();
}

void EditorPanels::RefreshPhone() {
    const bool shown = editor->GameCameraShown();
    LayOutTitleBeside(shown);
    phoneFrame->SetActive(shown);
    phoneCanvas.root().SetActive(shown);
    // Worked out from the window's size on each refresh, so the preview follows a resized window.
    phoneCanvas.SetScreenRect(PhonePreview::ScreenRect(ui->screenSize()));
    // What a player on this level has: a powerup before its level is locked, and one without
    // stock offers itself at its price, the widest badge.
    const int levelNumber = static_cast<int>(editor->LevelNumber());
    phoneGameplay.LevelNumberText()->SetText(std::to_string(levelNumber));
    for (int i = 0; i < PowerupCount; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        const GameplayPanel::Tile& tile = phoneGameplay.GetTile(static_cast<Powerup>(i));
        tile.priceText->SetText(NumberFormatter::FormatNumber(
            static_cast<float>(AppConstants::DefaultPowerupCosts[slot])));
        // The gate level itself counts as reached, so a tile shows as purchasable from exactly
        // that level on.
        PowerupButton::ShowFace(tile.faces,
                                levelNumber >= AppConstants::DefaultPowerupLevelGates[slot]
                                    ? PowerupButtonState::Purchasable
                                    : PowerupButtonState::Locked);
    }
    for (engine::Image* side : phoneSides) {
        side->SetActive(shown);
    }
    // The car strip would cover the phone's powerup bar.
    bottomPanel->SetActive(!shown);
    // There are three answers. Without one the strip stays empty, and the optional must be tested
    // before it is read; only a definite no takes the warning text and the bad colour.
    const std::optional<bool> fits = editor->PhoneFits();
    phoneVerdict->SetText(!fits   ? ""
                          : *fits ? "The board fits between the bars"
                                  : "THE BOARD DOES NOT FIT between the bars");
    phoneVerdict->SetColor(fits && !*fits ? PanelKit::BadColor : PanelKit::QuietColor);
}

// The phone's own top bar sits where the title bar spans the window, so with the preview on the
// title keeps to the left of the phone, wrapped over a taller bar, and the cell panel makes room.
void EditorPanels::LayOutTitleBeside(bool phoneShown) {
    const float height = phoneShown ? TitleBesidePhoneHeight : TopBarHeight;
    const float phoneHalf = 0.5f * ReferenceHeight * PhonePreview::Aspect;
    // With the phone shown, the bar's right edge hangs on the window's middle instead of its right
    // side. The offset of minus half a phone and a margin then ends it 8 units short of the phone.
    topBar->SetAnchors({0.0f, 1.0f}, {phoneShown ? 0.5f : 1.0f, 1.0f});
    topBar->SetOffsetMin({Margin, -height - Margin});
    topBar->SetOffsetMax({phoneShown ? -phoneHalf - Margin : -Margin, -Margin});
    title->SetWordWrap(phoneShown);
    // Has to use the same height as the bar: the panel starts 66 + 16 = 82 units below the top
    // beside the phone, and 56 otherwise.
    leftPanel->SetOffsetMax({LeftWidth, -height - 2 * Margin});
}

void EditorPanels::RefreshTitle() {
    const LevelDocument& document = editor->Document();
    const LevelConfig& current = document.Current();
    const EditHistory& history = document.History();
    std::string text = document.Path().empty() ? std::string("(no file)") : document.Path();
    text += "   ·   Level " + std::to_string(editor->LevelNumber()) + " of " +
            std::to_string(document.LevelCount()) + "   ·   " + std::to_string(current.rowCount) +
            " × " + std::to_string(current.colCount);
    text += document.Dirty() ? "   ·   ● unsaved" : "   ·   saved";
    // Both numbers are steps from the present state: "undo 3, redo 0" becomes "undo 2, redo 1"
    // after one undo.
    text += "   ·   undo " + std::to_string(history.UndoCount()) + ", redo " +
            std::to_string(history.RedoCount());
    if (editor->Launcher().Running()) {
        text += "   ·   ▶ playing";
    }
    text += "   ·   F1 help";
    title->SetText(text);
}

// Adds a line for each thing found at the cursor. The lookups give an index into the level's
// lists, or nothing when the cell has no such thing, so several lines can appear for one cell or
// none beyond its kind.
void EditorPanels::RefreshCell() {
    const LevelConfig& config = editor->Document().Current();
    const IntTuple at = editor->Cursor();
    const std::int32_t row = at.Item1;
    const std::int32_t col = at.Item2;
    std::string text = LevelQuery::CellText(row, col) + "  " +
                       std::string(NameOf(LevelQuery::KindAt(config, row, col)));
    if (auto person = LevelQuery::PersonAt(config, row, col)) {
        const PersonElement& element = config.personList[*person];
        text += "\nPassenger: " + ColorText(element.personColorName);
        if (element.isTutorialRequirement) {
            text += "  (tutorial)";
        }
    }
    if (auto spawner = LevelQuery::SpawnerAt(config, row, col)) {
        const SpawnerNode& node = config.spawnerNodesList[*spawner];
        text += "\nSpawner, building " + std::string(NameOf(node.spawnerVisualDirection));
        text += "\nPassengers in order: " + Join(node.personList);
    }
    // The index is that of the spawner the building belongs to, so the line names the spawner's
    // own cell, taken from its record.
    if (auto owner = LevelQuery::BuildingOwnerAt(config, row, col)) {
        const SpawnerNode& node = config.spawnerNodesList[*owner];
        text += "\nBuilding of the spawner at " + LevelQuery::CellText(node.row, node.column);
    }
    // Whether a passenger can leave comes from the marks on the tool's grid, not from the level
    // record. The tool, its grid or the node may be absent, and a node with the Null colour gets
    // no line.
    if (const GridTest* tool = editor->Tool()) {
        if (const Grid* grid = tool->GetGrid()) {
            if (const GridNode* node = grid->GetNode(row, col);
                node && node->GetColor() != ColorName::Null) {
                text += node->IsMarkedMovable() ? "\nFree to leave now" : "\nBlocked now";
            }
        }
    }
    cell->SetText(text);
}

// Sets the passengers of each colour, those on the board and those held in spawners, against the
// seats its cars offer. A car counts for AppConstants::passengerCount seats, and a colour whose
// two numbers differ is marked.
void EditorPanels::RefreshLevel() {
    const LevelConfig& config = editor->Document().Current();
    std::map<ColorName, int> passengers;
    std::map<ColorName, int> cars;
    for (const PersonElement& person : config.personList) {
        passengers[person.personColorName] += 1;
    }
    // Counts only those inside spawners; the colour totals include them as well.
    std::size_t queued = 0;
    for (const SpawnerNode& spawner : config.spawnerNodesList) {
        for (ColorName color : spawner.personList) {
            passengers[color] += 1;
            ++queued;
        }
    }
    for (ColorName color : config.vehicleColorSequence) {
        cars[color] += 1;
    }
    std::string text =
        std::to_string(config.rowCount) + " rows × " + std::to_string(config.colCount) +
        " columns\n" + std::to_string(config.personList.size()) + " passengers on the board, " +
        std::to_string(config.spawnerNodesList.size()) + " spawners holding " +
        std::to_string(queued) + "\n" + std::to_string(config.vehicleColorSequence.size()) +
        " cars\n\n" + "Passengers / seats by colour:";
    // Joins the colours of both maps, so one that has cars but no passengers, or the reverse,
    // still gets its line.
    std::set<ColorName> colors;
    for (const auto& [color, count] : passengers) {
        colors.insert(color);
    }
    for (const auto& [color, count] : cars) {
        colors.insert(color);
    }
    for (ColorName color : colors) {
        // Asking count first keeps operator[] from adding absent colours to the maps.
        const int have = passengers.count(color) ? passengers[color] : 0;
        const int seats = (cars.count(color) ? cars[color] : 0) * AppConstants::passengerCount;
        text += "\n  " + ColorText(color) + "  " + std::to_string(have) + " / " +
                std::to_string(seats) + (have == seats ? "" : "   ≠");
    }
    level->SetText(text);
}

void EditorPanels::RefreshVerdict() {
    const LevelVerdict& verdict = editor->Verdict();
    const std::string word = verdict.Word();
    headline->SetText(verdict.Headline());
    // The colour hangs on the verdict's word. A word not listed here is shown as bad, so a new
    // harmless one has to be added.
    headline->SetColor(word == "winnable"                         ? PanelKit::GoodColor
                       : word == "solving" || word == "unchecked" ? PanelKit::QuietColor
                       : word == "undecided"                      ? PanelKit::WarningColor
                                                                  : PanelKit::BadColor);
    std::string text;
    if (const std::optional<bool> fits = editor->PhoneFits()) {
        text += *fits ? "Phone: the board fits between the bars\n"
                      : "Phone: the board does NOT fit between the bars\n";
    }
    if (!verdict.recordFaults.empty()) {
        text += "Faults (the game refuses the level):\n";
        for (const std::string& fault : verdict.recordFaults) {
            text += "• " + fault + "\n";
        }
    } else {
        text += "Record: sound\n";
    }
    if (!verdict.contentWarnings.empty()) {
        text += "\nContent rules not kept:\n";
        for (const std::string& warning : verdict.contentWarnings) {
            text += "• " + warning + "\n";
        }
    } else if (verdict.RecordOk()) {
        // With faults in the record an empty list of warnings prints nothing, rather than claiming
        // that the rules are kept.
        text += "Content rules: kept\n";
    }
    // A level can be winnable without a listed win; the whole section is then left out.
    if (verdict.Winnable() && !verdict.solution.shortestWin.empty()) {
        text += "\nA shortest win, cell by cell:\n";
        for (const IntTuple& tap : verdict.solution.shortestWin) {
            text += LevelQuery::CellText(tap.Item1, tap.Item2) + " ";
        }
        text += "\n";
        const SolutionWalk& walk = editor->Walk();
        if (walk.Active()) {
            text += "On the board: " + std::to_string(walk.Target()) + " of " +
                    std::to_string(walk.Count()) + " taps made, ";
            // No next tap means that the walk has reached the end of the win.
            const std::optional<IntTuple> next = walk.NextTap();
            text += next ? "next " + LevelQuery::CellText(next->Item1, next->Item2) : "won";
            text += "  (N next, B back)\n";
        } else {
            text += "N steps through it on the board\n";
        }
    }
    // The search's numbers are shown only after the solver has finished.
    if (verdict.solver == LevelVerdict::Solver::Done) {
        text += "\n" + std::to_string(verdict.solution.statesExplored) + " states searched, " +
                std::to_string(verdict.solution.playouts) + " random play-outs";
    }
    details->SetText(text);
}

// Rebuilds the chips only when the sequence differs from chipColors, the copy of what is on
// screen. Without that test every refresh would destroy and create all the chips and their
// buttons. Moving the car cursor only switches the frames at the end.
void EditorPanels::RefreshCars() {
    const std::vector<ColorName>& sequence = editor->Document().Current().vehicleColorSequence;
    if (sequence != chipColors) {
        for (engine::Image* chip : chips) {
            chip->Destroy();
        }
        for (engine::Image* frame : chipFrames) {
            frame->Destroy();
        }
        // The old pointers refer to destroyed elements and must go before new ones are added.
        // Afterwards index i means the same car in chips, chipFrames and the sequence.
        chips.clear();
        chipFrames.clear();
        chipColors = sequence;
        const float width = carRow->rect().width;
        // At least 1, so that an empty sequence does not divide by zero.
        const float count = static_cast<float>(std::max<std::size_t>(sequence.size(), 1));
        // In a row 800 units wide, 10 cars would get 80 - 4 = 76 and are held to 40, while 40 cars
        // get 20 - 4 = 16 and just fill the row.
        const float size = std::min(ChipMax, width / count - ChipGap);
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            const float x = static_cast<float>(i) * (size + ChipGap);
            // Reaches 2 units beyond the chip on each side, which leaves a white border round the
            // chosen car.
            auto& frame = PanelKit::Box(*carRow, "CarFrame" + std::to_string(i), {x - 2.0f, 0.0f},
                                        {size + 4.0f, size + 4.0f}, engine::Color::White());
            frame.SetRaycastTarget(false);
            chipFrames.push_back(&frame);
            auto& chip = PanelKit::Box(*carRow, "Car" + std::to_string(i), {x, 2.0f}, {size, size},
                                       editor->Colors().GetColor(sequence[i]));
            chip.SetCornerRadius(5.0f);
            auto& number = PanelKit::Label(chip, "Number", 12.0f, engine::Color::Black(),
                                           {3.0f, 1.0f}, {-1.0f, -1.0f});
            number.SetText(std::to_string(i + 1));
            number.SetOutline(engine::Color::White(), 1.5f);
            // Commands count cars from 0, while the number on the chip counts from 1.
            const int position = static_cast<int>(i);
            chip.AddButton().OnClick.Subscribe(chip.Watch(), [this, position] {
                editor->Execute({EditorCommand::ChooseCar, position});
            });
            chips.push_back(&chip);
        }
    }
    // Done on every refresh, since the cursor can move while the sequence stays the same. A cursor
    // beyond the last car leaves every frame hidden.
    for (std::size_t i = 0; i < chipFrames.size(); ++i) {
        chipFrames[i]->SetActive(i == editor->CarCursor());
    }
}

void EditorPanels::RefreshConsole() {
    const auto& lines = editor->Messages().Lines();
    std::string text;
    // Only the newest ConsoleLines lines are shown. The sizes are unsigned, so subtracting without
    // the test would wrap round to a huge index while the list is still short.
    const std::size_t first = lines.size() > ConsoleLines ? lines.size() - ConsoleLines : 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        // A copy, so the stored message keeps its line breaks. On screen they become spaces, and
        // each message stays one entry behind its mark.
        std::string line = lines[i].text;
        for (char& c : line) {
            if (c == '\n') {
                c = ' ';
            }
        }
        const char* mark = lines[i].level == engine::LogLevel::Error     ? "✖ "
                           : lines[i].level == engine::LogLevel::Warning ? "▲ "
                                                                         : "· ";
        text += mark + line + "\n";
    }
    console->SetText(text);
}
