/*
 * Holds two lights by fixed index; enabling the component shows the first, and SetGameLight
 * changes to the second.
 */
#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

// Switches between the menu light and the game light.
class LightController : public engine::Behaviour {
public:
    // Indices into sceneLights, so they must stay below its size.
    static constexpr int MenuLight = 0;
    static constexpr int GameLight = 1;

    LightController() = default;
    LightController(engine::Light* menuLight, engine::Light* gameLight);

    void SetGameLight();
    engine::Light* GetLight(int index) const;

protected:
    void OnEnable() override;
    void Start() override;

private:
    std::array<engine::Ref<engine::Light>, 2> sceneLights;
};
