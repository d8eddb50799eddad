/*
 * Assembles the pieces a level is made from and the behaviours that go on them. Templates pairs
 * names with builders that run later on a given object, whereas BuildCar creates its object at
 * once. MakePerson and BuildCar follow the same path: a model is built, its parts move into the
 * Person or Vehicle, and a ColorMarker is added that asks that component for its colour.
 */
#include "game/look/LevelLook.h"

#include <string>
#include <utility>

#include "game/board/IdleAnimationScript.h"
#include "game/board/Person.h"
#include "game/board/SpawnerCounter.h"
#include "game/board/Vehicle.h"
#include "game/look/BoardModels.h"
#include "game/look/CarModels.h"
#include "game/look/ColorMarker.h"
#include "game/look/MarkerMeshes.h"
#include "game/look/PersonModel.h"
#include "game/look/TrackModels.h"

namespace {
ObjectTemplate Wall(const char* name, WallShape shape) {
    // shape is captured by value because the builder outlives this call.
    return {name, [shape](engine::GameObject& block) { BoardModels::AddWallBlock(block, shape); }};
}
}  // namespace

LevelTemplates LevelLook::Templates(const SceneSettings::PersonValues& person) {
    LevelTemplates pieces;
    pieces.openBlock = {"OpenBlock",
                        [](engine::GameObject& block) { BoardModels::AddFloorBlock(block); }};
    pieces.closedBlock = Wall("ClosedBlock", WallShape::Closed);
    pieces.sideOpenBlock2 = Wall("SideOpenBlock2", WallShape::SideOpen2);
    pieces.sideOpenBlock3 = Wall("SideOpenBlock3", WallShape::SideOpen3);
    pieces.sideOpenBlock4 = Wall("SideOpenBlock4", WallShape::SideOpen4);
    pieces.spawnerBlock = {"SpawnerBlock", [](engine::GameObject& building) {
                               engine::TextMesh3D& text = BoardModels::AddSpawnerBuilding(building);
                               text.gameObject().AddComponent<SpawnerCounter>(&text);
                           }};
    pieces.innerClosedBlockProp = {
        "InnerClosedBlockProp", [](engine::GameObject& prop) { BoardModels::AddInnerProp(prop); }};
    pieces.fence = {"Fence", [](engine::GameObject& fence) { BoardModels::AddFence(fence); }};
    // person is copied into the builder, which therefore does not depend on the caller's reference
    // staying alive.
    pieces.personPrefab = {"Person",
                           [person](engine::GameObject& figure) { MakePerson(figure, person); }};
    return pieces;
}

// People and car riders both take their thresholds from here, so equal settings make them change
// detail at equal heights.
FigureDetail::Thresholds LevelLook::Detail(const SceneSettings::PersonValues& person) {
    return {person.lowDetailBelowPixels, person.tinyDetailBelowPixels};
}

ObjectTemplate LevelLook::SlotTemplate() {
    return {"WaitingSlot", [](engine::GameObject& slot) { TrackModels::AddWaitingSlot(slot); }};
}

Person& LevelLook::MakePerson(engine::GameObject& figure,
                              const SceneSettings::PersonValues& person) {
    PersonFigure built = PersonModel::Build(figure, Detail(person));
    // The animator and the hats are taken out before built.parts is moved into the Person below;
    // afterwards the parts may be empty.
    Animator* animator = built.parts.animator.get();
    animator->SetIdleCycleSeconds(person.idleCycleSeconds);
    const std::vector<engine::Ref<engine::GameObject>> hats = built.parts.headWear;
    Person& passenger = figure.AddComponent<Person>(std::move(built.parts));
    built.model->AddComponent<IdleAnimationScript>(animator);
    // Returns the place in headWear of the first active hat, or −1 for a bare head. Both head
    // print callbacks ask it afresh, so the print follows a hat put on later.
    auto wornHat = [hats] {
        for (std::size_t i = 0; i < hats.size(); ++i) {
            if (hats[i] && hats[i]->activeSelf()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // watched is a Ref, tested before use, so a Person that is gone reads as Null. The shirt has
    // no ground callback, which means its print lies on the owner's colour itself.
    figure.AddComponent<ColorMarker>(ColorMarker::Setup{
        [watched = engine::Ref<Person>(&passenger)] {
            return watched ? watched->GetColorName() : ColorName::Null;
        },
        {{built.shirtPrint, MarkerMeshes::Shirt, nullptr},
         {built.headPrint, [wornHat](ColorName c) { return MarkerMeshes::Head(c, wornHat()); },
          [wornHat](const engine::Color& own) {
              return MarkerMeshes::HeadPrintGround(wornHat(), own);
          }}},
        false});
    return passenger;
}

engine::GameObject& LevelLook::BuildCar(engine::Transform* parent, int index, const CarTrims& trims,
                                        const SceneSettings::PersonValues& riders) {
    engine::GameObject& car = engine::GameObject::Create("Vehicle" + std::to_string(index), parent);
    CarFigure built = CarModels::Build(car, trims, Detail(riders));
    // The car starts without a colour and as MatchBox, which has to agree with the skin
    // CarModels::Build leaves visible.
    Vehicle& vehicle =
        car.AddComponent<Vehicle>(std::move(built.parts), ColorName::Null, SkinType::MatchBox);
    // paintsPlate is true here, so the marker also fills slot 1 of the plate's renderer; for a
    // person it sets slot 0 alone.
    car.AddComponent<ColorMarker>(ColorMarker::Setup{[watched = engine::Ref<Vehicle>(&vehicle)] {
                                                         return watched ? watched->GetColor()
                                                                        : ColorName::Null;
                                                     },
                                                     {{built.plate, MarkerMeshes::Plate, nullptr}},
                                                     true});
    return car;
}
