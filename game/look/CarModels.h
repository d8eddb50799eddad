#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "game/flow/SkinType.h"
#include "game/look/CarFigure.h"
#include "game/look/CarTrims.h"
#include "game/look/FigureDetail.h"

// The coaster car in its four skins: MatchBox (a matchbox tray with matchsticks for a bumper),
// TheGoat (a goat's head and horns at the front), TheHook (a pirate boat with a steel hook for a
// bow) and TheFrog (a frog with bulging eyes). The car drives along +x, its centre on the
// rails at y = 0. Every skin has the same three seats, at x = −1, 0 and 1, so riders sit where
// the passengers walked to. Each skin is one renderer of three slots: the fixed parts (slot 0),
// the body the car's colour paints (slot 1, the one the Vehicle replaces) and the skin's trim
// (slot 2, in the colour the skin list gives it):
//   car ("MatchBox", "TheGoat", "TheHook", "TheFrog", "Seat0"…"Seat2" each with a "Rider",
//        "Shadow")
class CarModels {
public:
    static constexpr int SeatCount = 3;
    static constexpr std::array<float, SeatCount> SeatX{-1.0f, 0.0f, 1.0f};
    // Where a rider's figure stands so its hips rest on the cushion.
    static constexpr float SeatHeight = 0.23f;

    static std::string_view Name(SkinType skin);
    // Nose to tail along x, for placing the waiting spot behind the platform car.
    static float Length(SkinType skin);
    // The front and back ends along x, from the car's centre.
    static float Front(SkinType skin);
    static float Back(SkinType skin);
    static const std::shared_ptr<const engine::Mesh>& SkinMesh(SkinType skin);

    // The trims as the look paints them when the skin list names no other.
    static CarTrims DefaultTrims();

    // Every skin (only MatchBox shown until the Vehicle picks one), the seats with their hidden
    // riders, and the car's shadow.
    static CarFigure Build(engine::GameObject& car, const CarTrims& trims,
                           FigureDetail::Thresholds riderDetail);
};
