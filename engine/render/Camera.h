#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/CameraView.h"

namespace engine {

// A perspective camera looking along its object's forward axis. The renderer keeps its pixel
// size equal to the screen; screen points are pixels from the bottom left.
class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float fieldOfView() const { return fov; }
    // Vertical, in degrees; kept within 1..179.
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearPlane; }
    float farClipPlane() const { return farPlane; }
    // Ignored unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);
    const Color& backgroundColor() const { return background; }
    // Also sets the top colour, for a plain background.
    void SetBackgroundColor(const Color& color);
    const Color& backgroundTopColor() const { return backgroundTop; }
    // The background fades from backgroundColor at the bottom to this at the top.
    void SetBackgroundTopColor(const Color& color) { backgroundTop = color; }

    int pixelWidth() const { return width; }
    int pixelHeight() const { return height; }
    void SetPixelSize(int width, int height);
    float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }

    CameraProjection Projection() const;
    CameraView View() const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    ViewRay ScreenPointToRay(const Vector2& screen) const;
    ViewRay ViewportPointToRay(const Vector2& viewport) const;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled one.
    static Camera* main();
    static const std::vector<Camera*>& All();

private:
    float fov = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    Color background = Color(0.53f, 0.78f, 0.93f);
    Color backgroundTop = Color(0.53f, 0.78f, 0.93f);
    int width = 540;
    int height = 960;
};

}  // namespace engine
