/*
 * Turns the flat marker shapes of MarkerShapes into meshes that lie on a figure's body, head or
 * hat, or on a car's plaque. A surface function maps a point of the flat print to a position and a
 * normal, and PrintBuilder cuts the shape into triangles and sends their corners through that
 * function. The public methods go through one cache helper, which builds a mesh on the first
 * request for a colour and returns a reference into a static array. Colours without a shape share
 * an empty mesh and are never built.
 */
#include "game/look/MarkerMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"
#include "game/look/HeadwearModels.h"
#include "game/look/LookPalette.h"
#include "game/look/MarkerShapes.h"
#include "game/look/PersonModel.h"
#include "game/look/Placement.h"

namespace {
using engine::Vector2;
using engine::Vector3;

struct SurfacePoint {
    Vector3 position;
    Vector3 normal;
};
// Where a point of the print's square lands, and which way the surface faces there.
using Surface = std::function<SurfacePoint(Vector2)>;

// Prints follow the curve of a head or a body (radius about 0.18) to within the lift when no
// triangle edge is longer than this.
constexpr float CurvedEdge = 0.05f;
// The longest flat edge is about 1.15 × 0.36 = 0.42, on the plaque's cross, so this limit never
// triggers a split.
constexpr float Flat = 1.0f;
// Lifted off the surface so the print never sinks into it.
constexpr float Lift = 0.004f;

// Collects triangles from one or more Add calls; Build copies nothing back and leaves the
// collected lists as they are. The edge limit is measured in the flat print, before the surface
// bends it.
class PrintBuilder {
public:
    // A flat surface needs no edge limit.
    PrintBuilder(Surface surface, float longestEdge)
        : surface(std::move(surface)), longestEdge(longestEdge) {}

    // Fans each piece out from its first point, which covers the outline correctly only if the
    // piece is convex. A piece of fewer than three points adds nothing. Scaling happens before
    // splitting, so the edge limit applies to the printed size.
    void Add(const std::vector<std::vector<Vector2>>& pieces, float size) {
        for (const auto& piece : pieces) {
            for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
                Split(piece[0] * size, piece[i] * size, piece[i + 1] * size);
            }
        }
    }

    std::shared_ptr<const engine::Mesh> Build() const {
        return std::make_shared<const engine::Mesh>(vertices, indices);
    }

private:
    // Cuts a triangle that is too large into four of half the size and recurses. The square on a
    // shirt has a diagonal of 0.78 × 0.30 × 1.41 = 0.33, which takes three halvings to get to
    // 0.041, so each of its two triangles becomes 64. The limit must be above zero or the
    // recursion would not end.
    void Split(Vector2 a, Vector2 b, Vector2 c) {
        const float longest =
            std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
        if (longest > longestEdge) {
            const Vector2 ab = (a + b) * 0.5f;
            const Vector2 bc = (b + c) * 0.5f;
            const Vector2 ca = (c + a) * 0.5f;
            Split(a, ab, ca);
            Split(ab, b, bc);
            Split(ca, bc, c);
            Split(ab, bc, ca);
            return;
        }
        // Corners are not shared between triangles; each triangle adds three vertices of its own,
        // starting at this index.
        const std::uint32_t first = static_cast<std::uint32_t>(vertices.size());
        for (Vector2 p : {a, b, c}) {
            const SurfacePoint at = surface(p);
            engine::Vertex v;
            v.position = at.position + at.normal * Lift;
            v.normal = at.normal;
            vertices.push_back(v);
        }
        // Wound to face the way the surface does.
        const Vector3 face = glm::cross(vertices[first + 1].position - vertices[first].position,
                                        vertices[first + 2].position - vertices[first].position);
        // Surfaces differ in handedness: on an ellipsoid and on the plaque, a counter-clockwise
        // outline comes out facing inwards, and swapping the last two corners turns it round.
        if (glm::dot(face, vertices[first].normal) >= 0.0f) {
            indices.insert(indices.end(), {first, first + 1, first + 2});
        } else {
            indices.insert(indices.end(), {first, first + 2, first + 1});
        }
    }

    Surface surface;
    float longestEdge;
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The body capsule seen straight from the front (side +1) or the back (side −1). Seen from
// behind, the print's x runs the other way, so it reads the same from either side.
SurfacePoint OnBody(Vector2 p, float side) {
    constexpr float r = PersonModel::BodyRadius;
    // Half the length of the straight middle part of the capsule, whose height includes both round
    // ends.
    constexpr float spine = PersonModel::BodyHeight * 0.5f - r;
    const float x = p.x * side;
    const float y = MarkerMeshes::ShirtPrintHeight + p.y;
    // Zero along the straight part, so the print curves only sideways there; beyond it, the
    // distance into the round end.
    const float dy =
        y - std::clamp(y, PersonModel::BodyCentreY - spine, PersonModel::BodyCentreY + spine);
    // A point outside the silhouette would give a negative root. The floor of 1e-4 keeps the
    // result at 0.01 or more, so neither position nor normal becomes NaN.
    const float across = std::sqrt(std::max(r * r - x * x - dy * dy, 1e-4f));
    const Vector3 position(x, y, side * across * PersonModel::BodyDepth);
    // The body is squashed in z, so its normal is the gradient of the squashed surface: z is
    // divided by the depth squared, not just copied from the position.
    const Vector3 normal = glm::normalize(
        Vector3(x, dy, position.z / (PersonModel::BodyDepth * PersonModel::BodyDepth)));
    return {position, normal};
}

std::shared_ptr<const engine::Mesh> BuildShirt(ColorName color) {
    engine::MeshBuilder builder;
    for (float side : {1.0f, -1.0f}) {
        // One builder per side, because the side is fixed in the surface function; both prints end
        // up in a single mesh.
        PrintBuilder print([side](Vector2 p) { return OnBody(p, side); }, CurvedEdge);
        print.Add(MarkerShapes::Pieces(color), MarkerMeshes::ShirtPrintSize);
        builder.Append(*print.Build());
    }
    return builder.Build();
}

// A print centred where the ellipsoid faces `facing` (a direction across x), wrapped onto it.
Surface OnEllipsoid(Vector3 centre, Vector3 radii, Vector3 facing) {
    const Vector3 middle = glm::normalize(facing);
    const Vector3 across(1.0f, 0.0f, 0.0f);
    const Vector3 up = glm::cross(across, middle);
    const float radius = (radii.x + radii.y + radii.z) / 3.0f;
    return [=](Vector2 p) {
        // Offsets are laid on the tangent plane and pulled back onto the surface, so an offset
        // equal to the mean radius lands 45 degrees from the middle. Dividing the direction by the
        // radii gives the ellipsoid's normal, which differs from the direction when the radii
        // differ.
        const Vector3 d = glm::normalize(middle + (across * p.x + up * p.y) / radius);
        return SurfacePoint{centre + radii * d, glm::normalize(d / radii)};
    };
}

// A flat print on a plane, its y along `up`.
Surface OnPlane(Vector3 centre, Vector3 normal, Vector3 up) {
    const Vector3 across = glm::normalize(glm::cross(up, normal));
    return [=](Vector2 p) { return SurfacePoint{centre + across * p.x + up * p.y, normal}; };
}

std::shared_ptr<const engine::Mesh> BuildPrint(ColorName color, const Surface& surface, float size,
                                               float longestEdge = CurvedEdge) {
    PrintBuilder print(surface, longestEdge);
    print.Add(MarkerShapes::Pieces(color), size);
    return print.Build();
}

// The head prints there are: on the bare head, lower on the head, on the cap, on the top hat,
// on the crown.
enum class HeadSurface { Bare, Low, Cap, TopHat, Crown };
// Sizes the cache in Head, which is indexed by HeadSurface, so it has to grow with the
// enumeration.
constexpr int HeadSurfaceCount = 5;

// Any index without a case, such as −1 for no hat, counts as a bare head.
HeadSurface SurfaceUnder(int headwear) {
    switch (headwear) {
        case 0:
            return HeadSurface::Cap;
        case 1:
            return HeadSurface::Low;
        case 2:
            return HeadSurface::TopHat;
        case 3:
            return HeadSurface::Crown;
        default:
            return HeadSurface::Bare;
    }
}

// Zero degrees is the top of the head and 90 the back, towards −z; 45 gives the direction (0,
// 0.71, −0.71).
Surface OnHead(float degreesFromTop) {
    const float a = glm::radians(degreesFromTop);
    return OnEllipsoid(PersonModel::HeadCentre, Vector3(PersonModel::HeadRadius),
                       {0.0f, std::cos(a), -std::sin(a)});
}

std::shared_ptr<const engine::Mesh> BuildHead(ColorName color, HeadSurface surface) {
    const Vector3 crown = PersonModel::Crown;
    switch (surface) {
        case HeadSurface::Cap:
            return BuildPrint(color,
                              OnEllipsoid(crown + HeadwearModels::CapCentre,
                                          HeadwearModels::CapRadii, {0.0f, 1.0f, -1.0f}),
                              MarkerMeshes::HatPrintSize);
        case HeadSurface::TopHat: {
            // The same rotation turns the normal and the print's up direction, so they stay at
            // right angles and the print lies flush on the tilted top.
            const engine::Quaternion tilt =
                engine::Quaternions::Euler(HeadwearModels::TopHatTilt, 0.0f, 0.0f);
            const Vector3 normal = tilt * Vector3(0.0f, 1.0f, 0.0f);
            return BuildPrint(
                color,
                OnPlane(crown + HeadwearModels::TopHatBase + normal * HeadwearModels::TopHatHeight,
                        normal, tilt * Vector3(0.0f, 0.0f, 1.0f)),
                MarkerMeshes::HatPrintSize, Flat);
        }
        case HeadSurface::Crown:
            return BuildPrint(
                color,
                OnPlane(crown + HeadwearModels::CrownTop, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}),
                MarkerMeshes::HatPrintSize, Flat);
        case HeadSurface::Low:
            return BuildPrint(color, OnHead(MarkerMeshes::LowHeadPrintDegrees),
                              MarkerMeshes::HeadPrintSize);
        case HeadSurface::Bare:
            break;
    }
    // Reached for Bare, and for a value outside the enumeration.
    return BuildPrint(color, OnHead(MarkerMeshes::HeadPrintDegrees), MarkerMeshes::HeadPrintSize);
}

// The plaque's face, turned from upright towards the sky by the tilt.
constexpr float PlateThickness = 0.03f;
constexpr float PlatePrintSize = 0.36f;

std::shared_ptr<const engine::Mesh> BuildPlate(ColorName color) {
    const float tilt = glm::radians(MarkerMeshes::PlateTiltDegrees);
    const Vector3 up(0.0f, std::cos(tilt), std::sin(tilt));
    const Vector3 facing(0.0f, std::sin(tilt), -std::cos(tilt));
    // Half the thickness plus a gap: 0.015 + 0.006 = 0.021 from the plaque's middle. PrintBuilder
    // adds its lift of 0.004, so the print lies 0.025 out, in front of both discs.
    const Vector3 face = MarkerMeshes::PlateCentre + facing * (PlateThickness * 0.5f + 0.006f);
    // The surface captures locals by reference, which holds because the builder does not outlive
    // this function.
    PrintBuilder print(
        [&](Vector2 p) {
            return SurfacePoint{face + Vector3(p.x, 0.0f, 0.0f) + up * p.y, facing};
        },
        Flat);
    print.Add(MarkerShapes::Pieces(color), PlatePrintSize);

    engine::MeshBuilder builder;
    builder.Append(*print.Build());
    // The print has to be appended before this call and the discs after it, as the slot numbers
    // follow that order.
    builder.NextSubMesh();
    // A cylinder stands along y; turned so its top cap is the plaque's face.
    const float turn = MarkerMeshes::PlateTiltDegrees - 90.0f;
    // The turn is 30 − 90 = −60 degrees, which takes the y axis to (0, 0.5, −0.87), the same
    // direction as `facing`.
    builder.Place(Placement::At(MarkerMeshes::PlateCentre, {turn, 0.0f, 0.0f}))
        .Tint(LookPalette::PlateRim)
        .Cylinder(MarkerMeshes::PlateRadius, PlateThickness, 24);
    // Moved 0.002 further out than the rim disc so the two faces do not share a plane; being 0.03
    // smaller, it leaves the rim showing around it.
    builder.Place(Placement::At(MarkerMeshes::PlateCentre + facing * 0.002f, {turn, 0.0f, 0.0f}))
        .Tint(engine::Color::White())
        .Cylinder(MarkerMeshes::PlateRadius - 0.03f, PlateThickness, 24);
    return builder.Build();
}

// The returned reference points into the caller's cache, so that array must be static. `make` runs
// once per colour and cache, as long as it returns a mesh.
template <typename Make>
const std::shared_ptr<const engine::Mesh>& Cached(
    std::array<std::shared_ptr<const engine::Mesh>, ColorNameCount>& cache, ColorName color,
    Make make) {
    static const std::shared_ptr<const engine::Mesh> empty = engine::MeshBuilder().Build();
    const auto index = static_cast<std::size_t>(color);
    // A negative enumeration value becomes a huge index in the cast and is caught by the same
    // comparison.
    if (index >= cache.size() || MarkerShapes::Pieces(color).empty()) {
        return empty;
    }
    if (!cache[index]) {
        cache[index] = make(color);
    }
    return cache[index];
}
}  // namespace

const std::shared_ptr<const engine::Mesh>& MarkerMeshes::Shirt(ColorName color) {
    static std::array<std::shared_ptr<const engine::Mesh>, ColorNameCount> cache;
    return Cached(cache, color, BuildShirt);
}

const std::shared_ptr<const engine::Mesh>& MarkerMeshes::Head(ColorName color, int headwear) {
    // Keyed by surface rather than by hat index, so all indices that mean a bare head share one
    // mesh.
    static std::array<std::array<std::shared_ptr<const engine::Mesh>, ColorNameCount>,
                      HeadSurfaceCount>
        caches;
    const HeadSurface surface = SurfaceUnder(headwear);
    return Cached(caches[static_cast<std::size_t>(surface)], color,
                  [surface](ColorName c) { return BuildHead(c, surface); });
}

// Low and Bare both fall to the default, since there the print lies on the head itself.
engine::Color MarkerMeshes::HeadPrintGround(int headwear, const engine::Color& passenger) {
    switch (SurfaceUnder(headwear)) {
        case HeadSurface::Cap:
            return LookPalette::Cap;
        case HeadSurface::TopHat:
            return LookPalette::TopHat;
        case HeadSurface::Crown:
            return LookPalette::CrownBronze;
        default:
            return passenger;
    }
}

const std::shared_ptr<const engine::Mesh>& MarkerMeshes::Plate(ColorName color) {
    static std::array<std::shared_ptr<const engine::Mesh>, ColorNameCount> cache;
    return Cached(cache, color, BuildPlate);
}
