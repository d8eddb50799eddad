/*
 * Lights enter a shared list when made and leave it when destroyed.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/InstanceList.h"

namespace engine {

namespace {
InstanceList<Light>& Lights() {
    // Created on first use, so even a light made during static initialisation finds it ready.
    static InstanceList<Light> list;
    return list;
}
}  // namespace

Light::Light() {
    Lights().Add(this);
}

Light::~Light() {
    Lights().Remove(this);
}

LightData Light::Data() const {
    return {transform().forward(), lightColor, lightIntensity};
}

const std::vector<Light*>& Light::All() {
    return Lights().items();
}

}  // namespace engine
