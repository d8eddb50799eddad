#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/LightData.h"

namespace engine {

// A directional light shining along its object's forward axis. The renderer uses the first two
// enabled lights on active objects.
class Light : public Behaviour {
public:
    static constexpr std::size_t MaxLights = 2;

    Light();
    ~Light() override;

    const Color& color() const { return lightColor; }
    void SetColor(const Color& color) { lightColor = color; }
    float intensity() const { return lightIntensity; }
    // Negative values count as 0.
    void SetIntensity(float value) { lightIntensity = value > 0.0f ? value : 0.0f; }

    LightData Data() const;
    static const std::vector<Light*>& All();

private:
    Color lightColor = Color(1.0f, 0.97f, 0.92f);
    float lightIntensity = 0.5f;
};

}  // namespace engine
