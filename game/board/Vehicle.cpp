/*
 * Runs one pooled car through its uses: Start gives it materials of its own, ResetVehicle repaints
 * and empties it for the next colour, and AddPassenger fills its seats in order. passengerCount is
 * both the number aboard and the index of the next seat. The pop of the last seat raises the
 * shared OnVehicleFull event. Moves along the track are started elsewhere and only recorded here,
 * so that EndTrackMove can finish or stop the old one before a new one begins.
 */
#include "game/board/Vehicle.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTween.h"
#include "game/board/Person.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"

// Shared by all cars and raised without saying which one is full, so a listener has to know the
// car at the platform itself.
engine::Event<> Vehicle::OnVehicleFull;

namespace {
constexpr float SeatPopSeconds = 0.26f;
}

Vehicle::Vehicle(VehicleParts parts, ColorName color, SkinType visualType)
    : myColor(color),
      myVisualType(visualType),
      myVisualTransforms(std::move(parts.visualTransforms)),
      passengers(std::move(parts.passengers)),
      baseVehicleMaterial(std::move(parts.baseVehicleMaterial)),
      basePassengerMaterial(std::move(parts.basePassengerMaterial)),
      vehicleRenderers(std::move(parts.vehicleRenderers)),
      personRenderers(std::move(parts.personRenderers)) {}

void Vehicle::Start() {
    // Each car paints a copy; colouring the base material directly would recolour everything that
    // shares it. These copies must exist before Paint, which uses them unchecked.
    vehicleRuntimeMaterial = baseVehicleMaterial
                                 ? std::make_shared<engine::Material>(*baseVehicleMaterial)
                                 : std::make_shared<engine::Material>();
    passengerRuntimeMaterial = basePassengerMaterial
                                   ? std::make_shared<engine::Material>(*basePassengerMaterial)
                                   : std::make_shared<engine::Material>();
    passengerCount = 0;
    Paint(myColor);
    for (std::size_t i = 0; i < myVisualTransforms.size(); ++i) {
        if (engine::GameObject* model = myVisualTransforms[i].get()) {
            // A model's place in the list is its skin's number, so exactly the model of the
            // current skin is left showing.
            model->SetActive(static_cast<SkinType>(i) == myVisualType);
        }
    }
    SetVehicleMaterial(vehicleRuntimeMaterial);
    SetPassengerMaterial(passengerRuntimeMaterial);
    DisableAllPassengers();
    Initialized = true;
}

void Vehicle::Paint(ColorName color) {
    myColor = color;
    engine::Color shown = GameManager::ColorOf(color);
    vehicleRuntimeMaterial->SetColor(engine::Material::ColorId, shown);
    passengerRuntimeMaterial->SetColor(engine::Material::ColorId, shown);
}

bool Vehicle::ResetVehicle(ColorName color) {
    // Before Start there are no runtime materials for Paint to colour.
    if (!Initialized) {
        return false;
    }
    Paint(color);
    SetVehicleMaterial(vehicleRuntimeMaterial);
    SetPassengerMaterial(passengerRuntimeMaterial);
    DisableAllPassengers();
    passengerCount = 0;
    return true;
}

bool Vehicle::SetVisuals(SkinType skin) {
    if (!Initialized) {
        return false;
    }
    auto model = [this](SkinType type) -> engine::GameObject* {
        auto index = static_cast<std::size_t>(type);
        return index < myVisualTransforms.size() ? myVisualTransforms[index].get() : nullptr;
    };
    // Hiding comes before showing, so that choosing the skin already worn leaves its model
    // visible.
    if (engine::GameObject* current = model(myVisualType)) {
        current->SetActive(false);
    }
    if (engine::GameObject* next = model(skin)) {
        next->SetActive(true);
    }
    myVisualType = skin;
    return true;
}

void Vehicle::EnablePassenger(int headWearIndex) {
    // Reads the seat without taking it: calling this twice without AddPassenger would pop the same
    // figure again.
    int seat = passengerCount;
    if (seat < 0 || seat >= static_cast<int>(passengers.size())) {
        return;
    }
    Person* figure = passengers[static_cast<std::size_t>(seat)].get();
    if (!figure) {
        return;
    }
    engine::Transform* body = &figure->transform();
    body->SetLocalScale(engine::Vectors::Zero);
    figure->SetHeadWear(headWearIndex);
    figure->gameObject().SetActive(true);
    // Worked out now and captured by value, because passengerCount moves on before the pop ends.
    // With three seats, seat 2 is the last (2 + 1 == 3).
    bool last = seat + 1 == maxPassengers;
    engine::TransformTween::Scale(*body, engine::Vectors::One, SeatPopSeconds)
        .SetEase(engine::Ease::OutBack, AppConstants::BackEasePersonOvershoot)
        .SetLink(figure->Watch())
        .OnComplete([last] {
            // The car counts as full only once the figure has finished popping in, not when the
            // passenger is added.
            if (last) {
                OnVehicleFull.Raise();
            }
        });
}

void Vehicle::AddPassenger(int headWearIndex) {
    // The figure is shown before the count goes up, since the old count is its seat index.
    EnablePassenger(headWearIndex);
    passengerCount += 1;
}

void Vehicle::SetVehicleMaterial(const std::shared_ptr<engine::Material>& material) {
    for (const auto& renderer : vehicleRenderers) {
        if (renderer) {
            renderer->SetSharedMaterial(material, 1);
        }
    }
}

void Vehicle::SetPassengerMaterial(const std::shared_ptr<engine::Material>& material) {
    for (const auto& renderer : personRenderers) {
        if (renderer) {
            renderer->SetSharedMaterial(material);
        }
    }
}

void Vehicle::DisableAllPassengers() {
    for (const auto& figure : passengers) {
        if (figure) {
            figure->gameObject().SetActive(false);
        }
    }
}

void Vehicle::SetTrackMove(engine::TweenHandle move, bool isDeparture) {
    trackMove = move;
    trackMoveIsDeparture = isDeparture;
}

void Vehicle::EndTrackMove() {
    if (!trackMove.IsActive()) {
        return;
    }
    // The member is cleared first, so that anything Complete sets off finds no move still recorded
    // here.
    engine::TweenHandle move = trackMove;
    trackMove = {};
    // A departure has a closing step that puts the car back at the start of the track, so it is
    // completed to let that step run. Other moves are cut off where the car stands.
    if (trackMoveIsDeparture) {
        move.Complete();
    } else {
        move.Kill();
    }
}
