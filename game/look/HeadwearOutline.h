#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

// Gives a figure's hats the outline its body has right now, so a movable passenger is outlined
// as one silhouette. The hats keep their own colours; only "_OtlWidth" and "_OtlColor" follow.
class HeadwearOutline : public engine::Behaviour {
public:
    HeadwearOutline(engine::Ref<engine::MeshRenderer> body,
                    std::vector<engine::Ref<engine::MeshRenderer>> hats)
        : body(std::move(body)), hats(std::move(hats)) {}

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::MeshRenderer> body;
    std::vector<engine::Ref<engine::MeshRenderer>> hats;
};
