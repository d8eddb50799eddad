#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Color.h"
#include "game/board/ColorsConfigLoader.h"
#include "game/look/HeadwearModels.h"

namespace {

// CIE L*a*b* of an sRGB colour (D65), where a distance of 2 is barely seen and one of 20 or
// more reads as another colour.
struct Lab {
    float l;
    float a;
    float b;

    static Lab Of(const engine::Color& c) {
        auto linear = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        const float r = linear(c.r);
        const float g = linear(c.g);
        const float bl = linear(c.b);
        const float x = (0.4124f * r + 0.3576f * g + 0.1805f * bl) / 0.95047f;
        const float y = 0.2126f * r + 0.7152f * g + 0.0722f * bl;
        const float z = (0.0193f * r + 0.1192f * g + 0.9505f * bl) / 1.08883f;
        auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
        return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
    }

    float Distance(const Lab& other) const {
        return std::sqrt((l - other.l) * (l - other.l) + (a - other.a) * (a - other.a) +
                         (b - other.b) * (b - other.b));
    }
};

// A hat in a passenger's colour reads as that colour: every colour a hat is painted in stays
// far from every colour of the shipped colour table.
TEST(HeadwearColors, NoHatTakesAPassengerColour) {
    const auto loaded = ColorsConfigLoader::LoadFile(COASTER_SOURCE_DIR "/content/colors.json");
    ASSERT_FALSE(loaded.config.linkedColors.empty());
    float closest = 1000.0f;
    std::string pair;
    for (int hat = 0; hat < HeadwearModels::Count; ++hat) {
        for (const engine::Vertex& v : HeadwearModels::Mesh(hat)->vertices()) {
            for (const auto& passenger : loaded.config.linkedColors) {
                const float d = Lab::Of(v.color).Distance(Lab::Of(passenger.color));
                if (d < closest) {
                    closest = d;
                    pair = std::string(HeadwearModels::Name(hat)) + " and " +
                           std::string(NameOf(passenger.name));
                }
            }
        }
    }
    std::printf("closest hat and passenger colours: %s, %.1f apart\n", pair.c_str(), closest);
    EXPECT_GT(closest, 25.0f) << pair;
}

}  // namespace
