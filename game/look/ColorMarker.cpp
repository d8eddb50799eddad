/*
 * Keeps the prints of a colour shape in step with a setting and with the owner's current colour.
 * Refresh does the full update: it re-reads the colour, decides whether anything shows, repaints
 * the plate and switches the print objects. LateUpdate polls the colour and falls back to Refresh
 * when it changed; otherwise it redraws visible prints through Draw, since their mesh can change
 * under an unchanged colour.
 */
#include "game/look/ColorMarker.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/look/LookMaterials.h"
#include "game/look/MarkerShapes.h"

ColorMarker::ColorMarker(Setup setup) : setup(std::move(setup)) {
    if (this->setup.paintsPlate) {
        plate = LookMaterials::MarkerPlate();
    }
}

void ColorMarker::OnEnable() {
    settingConnection = GameManager::OnColorBlindMarkersUpdate.Subscribe(Watch(), [this](bool on) {
        markersOn = on;
        Refresh();
    });
    // The current value is read directly, without waiting for the event to fire; with no
    // GameManager the markers count as off.
    const GameManager* game = GameManager::Existing();
    markersOn = game && game->GetColorBlindMarkers();
    Refresh();
}

void ColorMarker::OnDisable() {
    settingConnection.Disconnect();
}

void ColorMarker::LateUpdate() {
    const ColorName color = setup.color ? setup.color() : ColorName::Null;
    if (color != shownColor) {
        Refresh();
        return;
    }
    if (!shown) {
        return;
    }
    for (const Print& print : setup.prints) {
        if (engine::MeshRenderer* renderer = print.renderer.get()) {
            Draw(print, *renderer);
        }
    }
}

void ColorMarker::Refresh() {
    shownColor = setup.color ? setup.color() : ColorName::Null;
    // A colour without pieces hides the prints even while the setting is on.
    shown = markersOn && !MarkerShapes::Pieces(shownColor).empty();
    shownBase = shown ? GameManager::ColorOf(shownColor) : engine::Color::White();
    if (plate) {
        plate->SetColor(engine::Material::ColorId, shownBase);
    }
    for (const Print& print : setup.prints) {
        engine::MeshRenderer* renderer = print.renderer.get();
        if (!renderer) {
            continue;
        }
        if (shown) {
            Draw(print, *renderer);
            if (plate) {
                renderer->SetSharedMaterial(plate, 1);
            }
        }
        // Mesh and materials are set before the object is switched on, so a print does not appear
        // with its former shape.
        renderer->gameObject().SetActive(shown);
    }
}

// Only what changed is set: a hat put on changes the head print's mesh and maybe its ink.
void ColorMarker::Draw(const Print& print, engine::MeshRenderer& renderer) const {
    std::shared_ptr<const engine::Mesh> mesh = print.mesh(shownColor);
    if (mesh != renderer.mesh()) {
        renderer.SetMesh(std::move(mesh));
    }
    const std::shared_ptr<engine::Material>& ink =
        LookMaterials::MarkerInk(print.ground ? print.ground(shownBase) : shownBase);
    if (renderer.sharedMaterial(0) != ink) {
        renderer.SetSharedMaterial(ink, 0);
    }
}
