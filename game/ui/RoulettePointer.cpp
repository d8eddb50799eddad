/*
 * Turns the meeting of two trigger areas into a multiplier event. Awake makes the pointer's area
 * and listens to it, so it must run before SetUp, and LateUpdate keeps the area on the moving
 * picture.
 */
#include "game/ui/RoulettePointer.h"

#include "engine/core/GameObject.h"
#include "game/ui/RouletteBarTrigger.h"
#include "game/ui/ScreenRectArea.h"

void RoulettePointer::Awake() {
    area = &gameObject().AddComponent<engine::TriggerArea2D>();
    enterConnection = area->OnTriggerEnter.Subscribe(
        Watch(), [this](engine::TriggerArea2D& other) { OnTriggerEnter(other); });
}

void RoulettePointer::SetUp(engine::UIElement& pointer) {
    pointerRect = &pointer;
    FitAreaToElement(*area, pointer);
}

void RoulettePointer::LateUpdate() {
    if (const engine::UIElement* pointer = pointerRect.get()) {
        FitAreaToElement(*area, *pointer);
    }
}

void RoulettePointer::OnTriggerEnter(engine::TriggerArea2D& other) {
    // Areas without the zone tag are ignored before the component is looked up.
    if (other.gameObject().tag() != RouletteBarTrigger::Tag) {
        return;
    }
    if (const RouletteBarTrigger* zone = other.gameObject().GetComponent<RouletteBarTrigger>()) {
        OnMultiplierUpdate.Raise(zone->Multiplier());
    }
}
