/*
 * Helpers for judging rendered pictures: brightness, colour comparison, and finding the pixel
 * where a world point lands.
 */
#pragma once

#include <cmath>

#include "engine/math/Color.h"
#include "engine/render/Bitmap.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/MeshBuilder.h"

namespace engine::test {

// The weights add up to 1, so white gives 1 and black 0.
inline float Luma(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The extra 0.001 absorbs float rounding but is less than one 8-bit step, about 0.004. Alpha is
// not compared.
inline bool Near(const Color& a, const Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance + 1e-3f && std::fabs(a.g - b.g) <= tolerance + 1e-3f &&
           std::fabs(a.b - b.b) <= tolerance + 1e-3f;
}

// The pixel where a world point shows, dx pixels to the side.
inline Color PixelAtWorld(const Bitmap& image, const CameraProjection& camera, const Vector3& world,
                          int dx = 0) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // Screen y counts up from the bottom and bitmap rows down from the top: in a picture 320 high,
    // y = 0 is row 319.
    return image.At(static_cast<int>(screen.x) + dx,
                    image.height() - 1 - static_cast<int>(screen.y));
}

inline const std::shared_ptr<const Mesh>& BlobMesh() {
    static const std::shared_ptr<const Mesh> mesh = MeshBuilder::MakePlane(1.0f, 1.0f);
    return mesh;
}

}  // namespace engine::test
