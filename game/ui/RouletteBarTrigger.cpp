/*
 * Adds a trigger area to its own object in Awake and refits it to the zone's picture in every
 * LateUpdate; SetUp already uses the area, so Awake must come first.
 */
#include "game/ui/RouletteBarTrigger.h"

#include "engine/core/GameObject.h"
#include "game/ui/ScreenRectArea.h"

void RouletteBarTrigger::Awake() {
    gameObject().SetTag(Tag);
    area = &gameObject().AddComponent<engine::TriggerArea2D>();
}

void RouletteBarTrigger::SetUp(engine::UIElement& zone, float value) {
    zoneRect = &zone;
    multiplier = value;
    FitAreaToElement(*area, zone);
}

void RouletteBarTrigger::LateUpdate() {
    if (const engine::UIElement* zone = zoneRect.get()) {
        FitAreaToElement(*area, *zone);
    }
}
