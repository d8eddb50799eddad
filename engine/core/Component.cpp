/*
 * Reaches the transform through the owner, which must be set before the call.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return owner->transform();
}

}  // namespace engine
