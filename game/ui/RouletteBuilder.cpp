/*
 * Turns a list of multipliers into two matching trees: pictures under parent and game objects
 * under owner. Each zone picture gets an object with a RouletteBarTrigger and the needle gets one
 * with a RoulettePointer, whose trigger areas follow the pictures. The RouletteSlider on the
 * common parent object moves the needle, which is what makes those areas meet. An empty list still
 * gives a bar and a needle, with no zones.
 */
#include "game/ui/RouletteBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IconPainter.h"
#include "game/ui/RouletteBarTrigger.h"
#include "game/ui/RoulettePointer.h"
#include "game/ui/RouletteSlider.h"

namespace {

// A label of four characters ("x2.5") fits its zone at this font size per unit of zone width.
constexpr float LabelScale = 0.34f;

// Whole values print without decimals and others with one: 3 gives "x3", 2.5 gives "x2.5".
// snprintf cuts whatever does not fit the buffer.
std::string MultiplierText(float value) {
    char text[16];
    std::snprintf(text, sizeof text, std::floor(value) == value ? "x%.0f" : "x%.1f",
                  static_cast<double>(value));
    return text;
}

// Colder for the smallest multiplier, hotter for the largest.
engine::Color ZoneColor(float value, float smallest, float largest) {
    // For 2, 3 and 4 the middle zone gets t = 0.5. When all multipliers are equal, the test avoids
    // 0 / 0 and every zone takes the coldest colour.
    const float t = largest > smallest ? (value - smallest) / (largest - smallest) : 0.0f;
    return engine::Color(0.3f + 0.68f * t, 0.72f - 0.35f * t, 0.95f - 0.75f * t);
}

}  // namespace

RouletteSlider& RouletteBuilder::Build(engine::UIElement& parent, engine::Transform& owner,
                                       const std::vector<float>& multipliers) {
    auto& roulette = parent.CreateChild("Roulette");
    roulette.SetSizeDelta({BarWidth, BarHeight + 90.0f});
    auto& frame = IconPainter::Box(roulette, "Bar", {0.0f, -30.0f},
                                   {BarWidth + 20.0f, BarHeight + 20.0f}, 30.0f, IconPainter::Ink);
    // Starting from the first element keeps both ends of the range inside the list; the 1 used for
    // an empty list never colours a zone.
    float smallest = multipliers.empty() ? 1.0f : multipliers.front();
    float largest = smallest;
    for (float m : multipliers) {
        smallest = std::min(smallest, m);
        largest = std::max(largest, m);
    }

    engine::GameObject& sliderObject = engine::GameObject::Create("Roulette", &owner);
    const float zoneWidth = multipliers.empty() ? BarWidth : BarWidth / multipliers.size();
    for (std::size_t i = 0; i < multipliers.size(); ++i) {
        // The zone's centre, measured from the middle of the bar: five zones are 168 wide, so the
        // first sits at -420 + 84 = -336 and the last at 336. The pictures are 6 narrower than
        // that, a gap the 14-wide needle spans, so it touches the next zone before it leaves the
        // last.
        const float x = -BarWidth * 0.5f + zoneWidth * (static_cast<float>(i) + 0.5f);
        auto& zone = IconPainter::Box(frame, "Zone" + std::to_string(i), {x, 0.0f},
                                      {zoneWidth - 6.0f, BarHeight}, 20.0f,
                                      ZoneColor(multipliers[i], smallest, largest));
        // Five zones would give 168 * 0.34 = 57, capped to 50; seven zones of 120 give 40.8.
        IconPainter::Label(zone, "Label", MultiplierText(multipliers[i]), {0.0f, 0.0f},
                           {zoneWidth, BarHeight}, std::min(50.0f, zoneWidth * LabelScale),
                           engine::Color::White())
            .SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.45f), 3.0f);
        engine::GameObject& zoneObject =
            engine::GameObject::Create("Zone" + std::to_string(i), &sliderObject.transform());
        // SetUp uses the area made in Awake, so this relies on AddComponent having run Awake
        // already.
        zoneObject.AddComponent<RouletteBarTrigger>().SetUp(zone, multipliers[i]);
    }

    // A narrow needle with a knob, standing over the bar.
    auto& needle = IconPainter::Box(roulette, "Pointer", {0.0f, -20.0f}, {14.0f, BarHeight + 60.0f},
                                    7.0f, engine::Color::White());
    IconPainter::Disc(needle, "Knob", {0.0f, (BarHeight + 60.0f) * 0.5f}, 44.0f,
                      engine::Color::White());
    IconPainter::Disc(needle, "Dot", {0.0f, (BarHeight + 60.0f) * 0.5f}, 20.0f, IconPainter::Ink);

    engine::GameObject& pointerObject =
        engine::GameObject::Create("Pointer", &sliderObject.transform());
    RoulettePointer& pointer = pointerObject.AddComponent<RoulettePointer>();
    pointer.SetUp(needle);
    RouletteSlider& slider = sliderObject.AddComponent<RouletteSlider>();
    // 420 - 10 = 410, so at either end the needle's outer edge, 7 further out, is still 3 inside
    // the bar.
    const float reach = BarWidth * 0.5f - 10.0f;
    slider.SetUp(needle, pointer, -reach, reach);
    return slider;
}
