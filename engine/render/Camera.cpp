/*
 * Turns an object's pose and the lens settings into matrices, point conversions and picking rays,
 * and finds the camera to draw with. Each conversion builds a fresh CameraProjection from the
 * current transform, so there is no cached matrix to refresh after a move. Cameras join a shared
 * list on construction and leave it on destruction.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/InstanceList.h"

namespace engine {

namespace {
InstanceList<Camera>& Cameras() {
    static InstanceList<Camera> list;
    return list;
}
}  // namespace

Camera::Camera() {
    Cameras().Add(this);
}

Camera::~Camera() {
    Cameras().Remove(this);
}

// At 180 degrees the tangent of the half angle has no finite value, so 200 becomes 179; 0 becomes
// 1, as a zero angle would divide by zero.
void Camera::SetFieldOfView(float degrees) {
    fov = std::clamp(degrees, 1.0f, 179.0f);
}

// A rejected pair leaves both planes as they were, so they can't end up half updated.
void Camera::SetClipPlanes(float nearValue, float farValue) {
    if (nearValue > 0.0f && farValue > nearValue) {
        nearPlane = nearValue;
        farPlane = farValue;
    }
}

void Camera::SetBackgroundColor(const Color& color) {
    background = color;
    backgroundTop = color;
}

// At least 1 each way keeps aspect() from dividing by zero.
void Camera::SetPixelSize(int w, int h) {
    width = std::max(w, 1);
    height = std::max(h, 1);
}

CameraProjection Camera::Projection() const {
    CameraProjection p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    p.fieldOfView = fov;
    p.nearPlane = nearPlane;
    p.farPlane = farPlane;
    p.pixelWidth = static_cast<float>(width);
    p.pixelHeight = static_cast<float>(height);
    return p;
}

CameraView Camera::View() const {
    const CameraProjection p = Projection();
    // Filled by position, so the order must follow CameraView's fields.
    return {p.ViewMatrix(), p.ProjectionMatrix(), p.position, background, backgroundTop};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return Projection().WorldToScreenPoint(world);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return Projection().WorldToViewportPoint(world);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return Projection().ScreenToWorldPoint(screen);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return Projection().ViewportToWorldPoint(viewport);
}

ViewRay Camera::ScreenPointToRay(const Vector2& screen) const {
    return Projection().ScreenPointToRay(screen);
}

ViewRay Camera::ViewportPointToRay(const Vector2& viewport) const {
    return Projection().ViewportPointToRay(viewport);
}

// A tagged camera wins even when it comes later in the list; the result is null when no camera
// qualifies.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : Cameras().items()) {
        if (camera->IsDestroyed() || !camera->isActiveAndEnabled()) {
            continue;
        }
        if (camera->gameObject().tag() == "MainCamera") {
            return camera;
        }
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

const std::vector<Camera*>& Camera::All() {
    return Cameras().items();
}

}  // namespace engine
