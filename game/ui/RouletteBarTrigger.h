#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerArea2D.h"
#include "engine/ui/UIElement.h"

// One zone of the roulette bar: a trigger area over its picture, tagged "Roulette", carrying
// the zone's multiplier.
class RouletteBarTrigger : public engine::Behaviour {
public:
    static constexpr const char* Tag = "Roulette";

    // Scene set-up: the zone's picture (the area follows it on screen) and its multiplier.
    void SetUp(engine::UIElement& zone, float value);
    float Multiplier() const { return multiplier; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float multiplier = 1.0f;
    engine::Ref<engine::UIElement> zoneRect;
    engine::TriggerArea2D* area = nullptr;
};
