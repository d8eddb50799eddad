#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerArea2D.h"
#include "engine/ui/UIElement.h"

// The roulette's pointer: a trigger area over the pointer's picture that reports the multiplier
// of each zone it starts to overlap. Leaving a zone reports nothing.
class RoulettePointer : public engine::Behaviour {
public:
    engine::Event<float> OnMultiplierUpdate;

    // Scene set-up: the pointer's picture, which the area follows on screen.
    void SetUp(engine::UIElement& pointer);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void OnTriggerEnter(engine::TriggerArea2D& other);

    engine::Ref<engine::UIElement> pointerRect;
    engine::TriggerArea2D* area = nullptr;
    engine::ScopedConnection enterConnection;
};
