/*
 * Reads the live game into one JSON tree and looks up values in such a tree by dotted path. Take
 * fetches the game manager once and hands it to small builders, one per section, while other
 * snapshot classes add sections such as shop, chests and time. Nothing is cached here, so a tree
 * goes stale as the game runs on. Board, waiting line and car queue keep their keys with default
 * values when their source object is missing; sections that need an absent game manager or service
 * are left out, and Find reports them as nonexistent.
 */
#include "game/qa/GameSnapshot.h"
#include "game/qa/AdsSnapshot.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/analytics/AnalyticsPipeline.h"
#include "game/board/Grid.h"
#include "game/board/GridNode.h"
#include "game/board/InteractionState.h"
#include "game/board/LevelController.h"
#include "game/board/NodeType.h"
#include "game/board/Person.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/flow/GameManager.h"
#include "game/flow/Powerup.h"
#include "game/flow/TutorialMode.h"
#include "game/meta/LevelScroller.h"
#include "game/qa/ChestsSnapshot.h"
#include "game/qa/LevelMapSnapshot.h"
#include "game/qa/ShopSnapshot.h"
#include "game/qa/TimeSnapshot.h"
#include "game/qa/TutorialSnapshot.h"
#include "game/remote/CrossPromotion.h"
#include "game/remote/ForcedUpdate.h"
#include "game/remote/RemoteConfigReader.h"
#include "game/ui/CrossPromoBtn.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UpdatePanel.h"

using nlohmann::json;

namespace {

json Name(ColorName color) {
    return std::string(NameOf(color));
}

json Level(const GameManager& game) {
    // The three null fields are filled in only with a level controller. Declaring them here keeps
    // the keys in place, so a lookup such as level.powerupInUse yields null instead of a path
    // error.
    json level{{"index", game.GetCurrentLevelIndex()},
               {"interactionState", nullptr},
               {"powerupInUse", nullptr},
               {"tutorialInPlay", nullptr}};
    if (const LevelController* controller = game.GetLevelController()) {
        level["interactionState"] = std::string(NameOf(controller->GetInteractionState()));
        level["powerupInUse"] = PowerupName(controller->GetPowerupInUse());
        level["tutorialInPlay"] = TutorialModeName(controller->GetTutorialInPlay());
    }
    return level;
}

json Queue(const GridNode& node) {
    // An explicit array matters for an empty queue: a default json would remain null, while this
    // one is dumped as [].
    json colors = json::array();
    for (ColorName color : node.GetSpawnQueue()) {
        colors.push_back(Name(color));
    }
    return colors;
}

json Board(const GameManager& game) {
    json board{{"rows", 0}, {"cols", 0}, {"cells", json::array()}};
    const LevelController* controller = game.GetLevelController();
    const Grid* grid = controller ? controller->GetGrid() : nullptr;
    if (!grid) {
        return board;
    }
    const int rows = grid->GetLevelRowCount();
    const int cols = grid->GetLevelColumnCount();
    board["rows"] = rows;
    board["cols"] = cols;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const GridNode* node = grid->GetNode(r, c);
            if (!node) {
                // Gaps in the grid get no entry, so a position in cells need not be row * cols +
                // col. With three columns and no node at row 0, column 1, the node at column 2 is
                // cells[1]; readers have to match on the row and col fields.
                continue;
            }
            const Person* person = node->GetPerson();
            board["cells"].push_back({{"row", r},
                                      {"col", c},
                                      {"type", std::string(NameOf(node->GetType()))},
                                      {"color", Name(node->GetColor())},
                                      {"hasPerson", node->IsOccupied()},
                                      {"canMove", person != nullptr && person->CanMove()},
                                      {"queue", Queue(*node)}});
        }
    }
    return board;
}

json Line(const GameManager& game) {
    json line{{"slots", json::array()},
              {"activeNodeCount", 0},
              {"currentUsedNodeCount", 0},
              {"currentActiveColor", Name(ColorName::Null)},
              {"passengerCount", 0}};
    const WaitingLine* waiting = game.GetWaitingLine();
    if (!waiting) {
        return line;
    }
    for (const auto& slot : waiting->GetBufferNodes()) {
        // A missing slot and a slot with nobody in it both end up as null. Neither is skipped, so
        // slots[2] still stands for the third buffer node.
        const Person* person = slot ? slot->GetPerson() : nullptr;
        line["slots"].push_back(person ? Name(person->GetColorName()) : json(nullptr));
    }
    line["activeNodeCount"] = waiting->GetActiveNodeCount();
    line["currentUsedNodeCount"] = waiting->GetCurrentUsedNodeCount();
    line["currentActiveColor"] = Name(waiting->GetActiveColor());
    line["passengerCount"] = waiting->GetAddedPersonCount();
    return line;
}

json Cars() {
    json cars{{"activeVehicleColor", Name(ColorName::Null)},
              {"remaining", 0},
              {"remainingColors", json::array()},
              {"currentVehicleIndex", 0}};
    const VehicleQueue* queue = engine::FindObjectOfType<VehicleQueue>();
    if (!queue) {
        return cars;
    }
    cars["activeVehicleColor"] = Name(queue->GetActiveColor());
    cars["remaining"] = queue->QueueCount();
    for (ColorName color : queue->GetRemainingColors()) {
        cars["remainingColors"].push_back(Name(color));
    }
    cars["currentVehicleIndex"] = queue->GetCurrentVehicleIndex();
    return cars;
}

json Economy(const GameManager& game) {
    json powerups = json::object();
    // The cast relies on the Powerup values running from 0 to PowerupCount - 1 without gaps; one
    // outside that range would be missing from the dump.
    for (int i = 0; i < PowerupCount; ++i) {
        auto powerup = static_cast<Powerup>(i);
        powerups[PowerupName(powerup)] = {{"count", game.GetPowerupCount(powerup)},
                                          {"unlocked", game.GetPowerupState(powerup)}};
    }
    return {{"coins", game.GetCoins()},
            {"gems", game.GetGems()},
            {"hearts", game.GetHearts()},
            {"levelNumber", game.GetLevelNumber()},
            {"powerups", powerups}};
}

// The length of the valid UTF-8 character at the start of text, or 0 when it is none.
std::size_t CharacterLength(std::string_view text) {
    // Plain char may be signed. A lead byte of 0xC3 would then read as -61, pass the lead < 0x80
    // test and be taken for ASCII.
    auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte without a size check, so text must not be empty; the loop in Escaped
    // calls only while something is left.
    unsigned char lead = byte(0);
    // 0x80 to 0xBF can only continue a character, 0xC0 and 0xC1 could only begin overlong forms,
    // and anything over 0xF4 would pass U+10FFFF, so those lead bytes get 0.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // Rejects a character cut off by the end of the text, which also keeps byte(i) in range below:
    // a lone 0xE2 asks for 3 bytes where 1 is left.
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // No overlong forms, no surrogates, nothing above U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)) {
        // ED A0 80 would be the surrogate U+D800: its length and continuation bytes are right, but
        // 0xA0 is over 0x9F. byte(1) is in range, since these four leads need at least 3 bytes.
        return 0;
    }
    return length;
}

// A stored text as the snapshot can hold it: a byte that is not part of valid UTF-8 is
// written as \xNN, so a dump never fails on what the store holds.
std::string Escaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        std::size_t length = CharacterLength(text);
        if (length == 0) {
            constexpr char digits[] = "0123456789ABCDEF";
            auto byte = static_cast<unsigned char>(text[0]);
            escaped.append("\\x").append(1, digits[byte >> 4]).append(1, digits[byte & 0xF]);
            // Steps over the bad byte alone, so the next one is judged afresh. For the bytes 41 C3
            // 28, A is copied, C3 lacks its continuation and is written as \xC3, and 28 is kept as
            // an opening bracket.
            length = 1;
        } else {
            escaped.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return escaped;
}

// The screens shown, the menu's page and settings, and the black fade.
json MenuScreens(const GameUIManager& ui) {
    return {{"panels",
             {{"mainMenu", ui.IsMainMenuShown()},
              {"gamePanel", ui.IsGamePanelShown()},
              {"loading", ui.IsLoadingPanelShown()},
              {"settings", ui.IsSettingsPanelShown()},
              {"quitPrompt", ui.IsQuitPromptShown()}}},
            {"activeMenu", MenuTypeName(ui.GetActiveMenu())},
            {"settingsOpen", ui.IsSettingsOpen()},
            {"settingsTransition", ui.IsSettingsTransitionRunning()},
            {"pageSliding", ui.IsMenuSwitching()},
            {"playButtonText", ui.GetPlayButtonText()},
            {"levelNumberText", ui.GetLevelNumberText()},
            {"fade",
             {{"shown", ui.IsFadeShown()},
              {"alpha", ui.GetFadeAlpha()},
              {"running", ui.IsFadeRunning()}}}};
}

json Prefs() {
    json prefs = json::object();
    // Looking never installs a store: in the browser none may exist before its storage is loaded.
    if (!engine::Prefs::IsInstalled()) {
        return prefs;
    }
    engine::PrefsStore& store = engine::Prefs::Current();
    std::optional<std::vector<std::string>> keys = store.Keys();
    if (!keys) {
        return prefs;
    }
    for (const std::string& key : *keys) {
        std::optional<engine::PrefsValue> value = store.Read(key);
        if (!value) {
            continue;
        }
        // The entry is created after the value was read, so a key without a value leaves no null
        // behind. Indexing makes it null at first, and a value of a type not handled below would
        // leave it so.
        json& entry = prefs[Escaped(key)];
        if (const auto* number = std::get_if<std::int32_t>(&*value)) {
            entry = *number;
        } else if (const auto* real = std::get_if<float>(&*value)) {
            // The JSON library holds this as a double, so a stored 0.1f is dumped as
            // 0.10000000149011612 and not as 0.1.
            entry = *real;
        } else if (const auto* text = std::get_if<std::string>(&*value)) {
            entry = Escaped(*text);
        }
    }
    return prefs;
}

// What the end-of-level panels, the counters and the powerup buttons show.
json Rewards(const GameUIManager& ui) {
    json powerups = json::object();
    for (int i = 0; i < PowerupCount; ++i) {
        const auto powerup = static_cast<Powerup>(i);
        powerups[PowerupName(powerup)] = {
            {"state", PowerupButtonStateName(ui.GetPowerButtonState(powerup))},
            {"count", ui.GetPowerupCountText(powerup)},
            {"price", ui.GetPowerupPriceText(powerup)}};
    }
    return {{"gamePanel", ui.IsGamePanelShown()},
            {"winPanel", ui.IsWinPanelShown()},
            {"losePanel", ui.IsLosePanelShown()},
            {"normalReward", ui.GetNormalReward()},
            {"normalRewardText", ui.GetNormalRewardText()},
            {"multipliedReward", ui.GetMultipliedReward()},
            {"multipliedRewardText", ui.GetMultipliedOffer().GetMultipliedRewardText()},
            {"multipliedCoinsCount", ui.GetMultipliedCoinsCount()},
            {"rouletteMultiplier", ui.GetMultipliedOffer().GetMultiplier()},
            {"rouletteSweeping", ui.GetMultipliedOffer().IsSweeping()},
            {"slotsOffer", ui.GetRewardedContinueLevelButton() != nullptr &&
                               ui.GetRewardedContinueLevelButton()->activeInHierarchy()},
            {"exitUnderway", ui.IsExitUnderway()},
            {"coinsText", ui.GetCoinsText()},
            {"gemsText", ui.GetGemsText()},
            {"powerupButtons", powerups}};
}

// The number must take up the whole word: 12 is accepted, 12a stops early and fails, -1 fails
// because the type is unsigned, and a number too large for size_t fails as out of range.
std::optional<std::size_t> Index(std::string_view word) {
    std::size_t index = 0;
    const char* end = word.data() + word.size();
    auto [stop, problem] = std::from_chars(word.data(), end, index);
    if (problem != std::errc() || stop != end || word.empty()) {
        return std::nullopt;
    }
    return index;
}

}  // namespace

json GameSnapshot::Take() {
    json snapshot{{"frame", engine::Time::frameCount()}, {"timeScale", engine::Time::timeScale()}};
    const GameManager* game = GameManager::Existing();
    if (game) {
        snapshot["level"] = Level(*game);
        snapshot["board"] = Board(*game);
        snapshot["waitingLine"] = Line(*game);
        snapshot["vehicleQueue"] = Cars();
        snapshot["economy"] = Economy(*game);
        snapshot["input"] = {{"processInput", game->GetInputStatus()}};
        snapshot["shop"] = ShopSnapshot::Take(*game);
        if (const LevelScroller* map = game->GetLevelScroller()) {
            snapshot["map"] = LevelMapSnapshot::Take(*map);
        }
        snapshot["chests"] = ChestsSnapshot::Take(*game);
        snapshot["tutorial"] = TutorialSnapshot::Take(*game);
        if (const GameUIManager* ui = game->GetGameUIManager()) {
            json screens = Rewards(*ui);
            // Merges the menu keys flat into the reward keys. On a shared key the menu's value
            // would win, so names have to differ between the two builders. The game panel appears
            // as both ui.gamePanel and ui.panels.gamePanel.
            screens.update(MenuScreens(*ui));
            snapshot["ui"] = screens;
        }
    }
    snapshot["time"] = TimeSnapshot::Take();
    snapshot["ads"] = AdsSnapshot::Take();
    if (const RemoteConfigReader* remote = RemoteConfigReader::Existing()) {
        snapshot["remoteConfig"] = remote->Snapshot();
    }
    if (const ForcedUpdate* update = ForcedUpdate::Existing()) {
        // Assigned before panelShown is added, as assigning afterwards would replace the object
        // and drop that key. The cross promotion section depends on the same order.
        snapshot["update"] = update->Snapshot();
        const UpdatePanel* panel = engine::FindObjectOfType<UpdatePanel>();
        snapshot["update"]["panelShown"] = panel != nullptr && panel->IsShown();
    }
    if (const CrossPromotion* promotion = CrossPromotion::Existing()) {
        snapshot["crossPromo"] = promotion->Snapshot();
        const CrossPromoBtn* button = engine::FindObjectOfType<CrossPromoBtn>();
        snapshot["crossPromo"]["buttonShown"] = button != nullptr && button->IsShown();
    }
    if (const AnalyticsPipeline* analytics = AnalyticsPipeline::Existing()) {
        snapshot["analytics"] = analytics->Snapshot();
    }
    snapshot["prefs"] = Prefs();
    return snapshot;
}

// Returns a pointer into snapshot, not a copy, so it is valid only while that object lives
// unchanged; a temporary must not be passed. An empty path gives the snapshot itself, and error is
// written only on failure.
const json* GameSnapshot::Find(const json& snapshot, const std::string& path, std::string& error) {
    const json* at = &snapshot;
    std::string_view rest = path;
    std::string walked;
    while (!rest.empty()) {
        const std::size_t dot = rest.find('.');
        const std::string_view word = rest.substr(0, dot);
        // Splits board.cells.12.color into board and cells.12.color, and so on until rest is
        // empty. A trailing dot leaves nothing over, so "board." finds the same value as "board".
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        // The current word is added before it is tried, so an error names the path up to the
        // failing step: board.cells.99.color on 20 cells reports that board.cells.99 is not an
        // index of a list of 20.
        walked += walked.empty() ? std::string(word) : "." + std::string(word);
        if (at->is_object()) {
            auto found = at->find(std::string(word));
            if (found == at->end()) {
                error = walked + " does not exist";
                return nullptr;
            }
            at = &*found;
        } else if (at->is_array()) {
            std::optional<std::size_t> index = Index(word);
            if (!index || *index >= at->size()) {
                error = walked + " is not an index of a list of " + std::to_string(at->size());
                return nullptr;
            }
            at = &(*at)[*index];
        } else {
            // Numbers, strings, booleans and null have nothing inside them, so level.index.x ends
            // here.
            error = walked + " goes past a value";
            return nullptr;
        }
    }
    return at;
}
