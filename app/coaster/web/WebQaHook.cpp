/*
 * Answers the page's questions about the running game as JSON text. The exported C functions first
 * check that the browser's storage is loaded, then call the matching WebQaHook method and park its
 * string in one shared buffer, whose pointer goes to the page. The storage query skips that check,
 * since it reports the loading itself.
 */
#include "WebQaHook.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/browser/BrowserStorage.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"
#include "game/board/GridNode.h"
#include "game/qa/CellTapPoint.h"
#include "game/qa/GameSnapshot.h"

namespace {

// The camera's pixel size travels with the point, so the page can scale it to its canvas and flip
// y, which counts from the bottom.
std::string ScreenPoint(engine::Vector2 point, const engine::Camera& camera) {
    return nlohmann::json{{"x", point.x},
                          {"y", point.y},
                          {"screenWidth", camera.pixelWidth()},
                          {"screenHeight", camera.pixelHeight()}}
        .dump();
}

const char* Keep(std::string text) {
    // Static, so the text outlives the call. All exported functions share it: the next kept answer
    // overwrites the last, and the page must copy the text first.
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

std::string WebQaHook::Snapshot() {
    return GameSnapshot::Take().dump();
}

std::string WebQaHook::Storage() {
    const bool loaded = engine::BrowserStorage::Loaded();
    // The order matters: the current store is asked only once the storage is loaded and a store is
    // installed.
    const bool holding =
        loaded && engine::Prefs::IsInstalled() && engine::Prefs::Current().IsHoldingWrites();
    return nlohmann::json{{"loaded", loaded},
                          {"copyPending", engine::BrowserStorage::CopyPending() || holding}}
        .dump();
}

std::string WebQaHook::FigureHead(int row, int col) {
    const GridNode* cell = CellTapPoint::Cell(row, col);
    // An unknown cell and an empty one both end as a null figure, and so as the answer null.
    const Person* figure = cell ? cell->GetPerson() : nullptr;
    engine::Camera* camera = CellTapPoint::TapCamera();
    if (!figure || !camera) {
        return "null";
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(CellTapPoint::HeadPoint(*figure));
    return ScreenPoint({screen.x, screen.y}, *camera);
}

std::string WebQaHook::UiElement(const std::string& name) {
    engine::UIElement* element =
        engine::UISystem::Exists() ? engine::UISystem::Current().FindElement(name) : nullptr;
    const engine::Camera* screen = engine::Camera::main();
    // An element without a button passes; one with a button must also be interactable at this
    // moment.
    if (!element || !screen || (element->button() && !element->button()->IsInteractable())) {
        return "null";
    }
    return ScreenPoint(element->ScreenCenter(), *screen);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* coaster_qa_snapshot() {
    return engine::BrowserStorage::Loaded() ? Keep(WebQaHook::Snapshot()) : "null";
}

EMSCRIPTEN_KEEPALIVE const char* coaster_qa_figure_head(int row, int col) {
    return engine::BrowserStorage::Loaded() ? Keep(WebQaHook::FigureHead(row, col)) : "null";
}

EMSCRIPTEN_KEEPALIVE const char* coaster_qa_ui_element(const char* name) {
    return engine::BrowserStorage::Loaded() ? Keep(WebQaHook::UiElement(name)) : "null";
}

EMSCRIPTEN_KEEPALIVE const char* coaster_qa_storage() {
    // Answers before loading too, with loaded false, so a test can poll it until the game may
    // start.
    return Keep(WebQaHook::Storage());
}
}
