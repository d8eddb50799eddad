#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/ColorName.h"

// Prints the shape of its owner's colour (MarkerShapes) while the colour-blind markers are on,
// and hides it while they are off. It follows the setting through the game object's event and
// the owner's colour, which the rules may change at any time (a car is repainted for every
// colour it comes back for), every frame before the picture is drawn.
class ColorMarker : public engine::Behaviour {
public:
    // One print: a renderer on an object of its own, shown and hidden with the markers, and
    // the mesh it draws for a colour (which may also follow what else the owner shows, such as
    // a hat), drawn by slot 0 in ink that stands out from the colour.
    struct Print {
        engine::Ref<engine::MeshRenderer> renderer;
        std::function<std::shared_ptr<const engine::Mesh>(ColorName)> mesh;
        // The colour the print lies on, given the owner's; the owner's own when not set.
        std::function<engine::Color(const engine::Color&)> ground;
    };
    struct Setup {
        // The owner's colour now.
        std::function<ColorName()> color;
        std::vector<Print> prints;
        // Slot 1 of the renderers is a plate in the owner's colour (a car's plaque).
        bool paintsPlate = false;
    };

    explicit ColorMarker(Setup setup);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Refresh();
    void Draw(const Print& print, engine::MeshRenderer& renderer) const;

    Setup setup;
    bool markersOn = false;
    bool shown = false;
    ColorName shownColor = ColorName::Null;
    engine::Color shownBase = engine::Color::White();
    std::shared_ptr<engine::Material> plate;
    engine::ScopedConnection settingConnection;
};
