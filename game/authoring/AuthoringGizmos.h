#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class LevelEditor;

// The editor's scene overlays: a frame round the cell cursor, a green sphere on every cell of
// the path last sent, a gold marker over each tutorial passenger, and a pink ball over the
// head of the passenger the shortest win taps next while it is stepped through.
class AuthoringGizmos : public engine::Behaviour {
public:
    static constexpr float PathSphereRadius = 0.25f;
    static constexpr float NextTapRadius = 0.2f;
    static constexpr float NextTapRise = 1.35f;

    explicit AuthoringGizmos(LevelEditor& editor);

    // What is shown now, for checks: the path spheres and tutorial markers in use.
    std::size_t PathSpheresShown() const;
    std::size_t TutorialMarkersShown() const;
    std::size_t NextTapMarkersShown() const;
    engine::Vector3 CursorPosition() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Pool {
        std::shared_ptr<const engine::Mesh> mesh;
        std::shared_ptr<engine::Material> material;
        std::vector<engine::Ref<engine::GameObject>> items;
        std::size_t shown = 0;
    };
    void Show(Pool& pool, const std::vector<engine::Vector3>& points);

    LevelEditor* editor;
    engine::Ref<engine::GameObject> cursorFrame;
    Pool pathSpheres;
    Pool tutorialMarkers;
    Pool nextTapMarker;
};
