/*
 * Checks generated meshes by geometry rather than by fixed vertex lists, so tessellation may
 * change as long as the surface stays right. Small helpers take triangles three indices at a time
 * and give their normal, their centre and whether the whole surface is closed. One parameterised
 * test runs these over the solid shapes; the other tests cover flat shapes, rounding, smooth
 * normals, builder state, mirroring and the index checks of Mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

using Key = std::tuple<long, long, long>;

// Rounds a position to steps of 0.0001, so corners stored more than once, for instance with
// different normals, count as one point. A coordinate of 0.50001 becomes 5000, the same as 0.5.
Key Weld(const Vector3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Not normalised: its length is twice the triangle's area. The callers need just the sign of a dot
// product, and a triangle without area gives zero and so fails their "greater than 0" checks.
Vector3 FaceNormal(const Mesh& mesh, std::size_t first) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    return glm::cross(v[i[first + 1]].position - v[i[first]].position,
                      v[i[first + 2]].position - v[i[first]].position);
}

Vector3 Centroid(const Mesh& mesh, std::size_t first) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    return (v[i[first]].position + v[i[first + 1]].position + v[i[first + 2]].position) / 3.0f;
}

// Every edge of a closed surface borders exactly two triangles, once in each direction.
bool Closed(const Mesh& mesh) {
    std::map<std::pair<Key, Key>, int> edges;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (std::size_t t = 0; t < i.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            // The modulo closes the triangle: its edges run 0 to 1, 1 to 2 and 2 to 0. Direction
            // is part of the key, so two neighbours with opposite winding would count the same
            // edge twice.
            ++edges[{Weld(v[i[t + e]].position), Weld(v[i[t + (e + 1) % 3]].position)}];
        }
    }
    // An edge without its reverse is a hole, and a count above 1 means flipped or overlapping
    // triangles. A mesh without triangles passes this loop, which is why the caller first asserts
    // that there are some.
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            return false;
        }
    }
    return true;
}

struct ShapeCase {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    // The shapes are centred on the origin, so this one vector gives both bounds: plus for the
    // maximum and minus for the minimum.
    Vector3 halfExtent;
};

class ClosedShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedShapeTest, IsClosedFacesOutwardsAndFillsItsBounds) {
    MeshBuilder builder;
    GetParam().build(builder);
    auto mesh = builder.Build();
    ASSERT_GT(mesh->triangleCount(), 0u);
    EXPECT_TRUE(Closed(*mesh));
    // These shapes are convex and surround the origin, so the way from the origin to a triangle's
    // centre points outwards. A normal on the same side gives a positive dot product; this would
    // not hold for a hollow or shifted shape.
    for (std::size_t t = 0; t < mesh->indices().size(); t += 3) {
        ASSERT_GT(glm::dot(FaceNormal(*mesh, t), Centroid(*mesh, t)), 0.0f)
            << "triangle " << t / 3 << " faces inwards";
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->boundsMax()[axis], GetParam().halfExtent[axis], 1e-4f);
        EXPECT_NEAR(mesh->boundsMin()[axis], -GetParam().halfExtent[axis], 1e-4f);
    }
    for (const Vertex& v : mesh->vertices()) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
}

// The expected half extents also fix what the arguments mean. Capsule(0.3, 1.2) must reach 0.6 up
// and down, so 1.2 is the full height with both caps, not the length of the straight part.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedShapeTest,
    ::testing::Values(
        ShapeCase{"Box",
                  [](MeshBuilder& b) {
                      b.Box({2.0f, 1.0f, 3.0f});
                  },
                  {1.0f, 0.5f, 1.5f}},
        ShapeCase{"RoundedBox",
                  [](MeshBuilder& b) {
                      b.RoundedBox({2.0f, 1.0f, 3.0f}, 0.2f, 3);
                  },
                  {1.0f, 0.5f, 1.5f}},
        ShapeCase{"RoundedBoxFullyRound",
                  [](MeshBuilder& b) {
                      // The radius of 5 is far more than half a side, 0.5. The bounds must still
                      // be those of the unit box, so the builder has to limit the radius.
                      b.RoundedBox({1.0f, 1.0f, 1.0f}, 5.0f, 4);
                  },
                  {0.5f, 0.5f, 0.5f}},
        ShapeCase{
            "Cylinder", [](MeshBuilder& b) { b.Cylinder(0.5f, 2.0f, 12); }, {0.5f, 1.0f, 0.5f}},
        ShapeCase{"Sphere", [](MeshBuilder& b) { b.Sphere(0.7f, 16); }, {0.7f, 0.7f, 0.7f}},
        ShapeCase{
            "Capsule", [](MeshBuilder& b) { b.Capsule(0.3f, 1.2f, 16); }, {0.3f, 0.6f, 0.3f}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshBuilderTest, FlatShapesFaceTheirDocumentedSide) {
    struct FlatCase {
        std::shared_ptr<const Mesh> mesh;
        Vector3 facing;
    };
    for (const FlatCase& c : {FlatCase{MeshBuilder::MakePlane(2.0f, 1.0f), Vectors::Up},
                              FlatCase{MeshBuilder::MakeQuad(2.0f, 1.0f), Vectors::Back}}) {
        ASSERT_EQ(c.mesh->triangleCount(), 2u);
        // Two triangles make six indices, so t takes the values 0 and 3.
        for (std::size_t t = 0; t < 6; t += 3) {
            EXPECT_GT(glm::dot(FaceNormal(*c.mesh, t), c.facing), 0.0f);
        }
        for (const Vertex& v : c.mesh->vertices()) {
            EXPECT_EQ(v.normal, c.facing);
        }
    }
}

TEST(MeshBuilderTest, RoundedBoxCutsItsCornersAndKeepsItsFacesFlat) {
    auto mesh = MeshBuilder().RoundedBox({1.0f, 1.0f, 1.0f}, 0.2f, 3).Build();
    // With side 1 and radius 0.2 the centres of the corner spheres lie at 0.3 on each axis, about
    // 0.52 from the origin. No vertex may lie further out than that plus 0.2, about 0.72, while a
    // sharp corner would be at about 0.87.
    const float innerCornerDistance = glm::length(Vector3(0.3f));
    for (const Vertex& v : mesh->vertices()) {
        EXPECT_LE(glm::length(glm::abs(v.position)), innerCornerDistance + 0.2f + 1e-4f);
        // Picks the vertices on the flat part of the top, inside the rounded rim. Their normals
        // must point straight up, or the rounding would shade into the face.
        if (std::fabs(v.position.y - 0.5f) < 1e-5f && std::fabs(v.position.x) <= 0.3f &&
            std::fabs(v.position.z) <= 0.3f) {
            EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
        }
    }
}

TEST(MeshBuilderTest, SmoothNormalsPointOutOfHardCorners) {
    auto mesh = MeshBuilder::MakeBox({1.0f, 1.0f, 1.0f});
    ASSERT_EQ(mesh->smoothNormals().size(), mesh->vertices().size());
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
        const Vector3 p = mesh->vertices()[i].position;
        // For a cube around the origin the outward diagonal at a corner is its own position,
        // normalised: (0.5, 0.5, 0.5) gives about 0.577 on each axis. Vertices that share a corner
        // must therefore share this normal.
        EXPECT_NEAR(glm::distance(mesh->smoothNormals()[i], glm::normalize(p)), 0.0f, 1e-5f);
    }
}

TEST(MeshBuilderTest, PlacementTintAndSubMeshesApplyToWhatFollows) {
    MeshBuilder builder;
    builder.Tint(Color(1.0f, 0.0f, 0.0f)).Box({1.0f, 1.0f, 1.0f});
    // Taken between the two boxes, this is the index of the second box's first vertex, and the
    // checks below split the vertices there.
    const std::size_t firstPart = builder.vertexCount();
    builder.NextSubMesh()
        .Place(Vector3(3.0f, 0.0f, 0.0f))
        .Tint(Color(0.0f, 0.0f, 1.0f))
        .Box({1.0f, 1.0f, 1.0f});
    auto mesh = builder.Build();

    ASSERT_EQ(mesh->subMeshes().size(), 2u);
    const SubMesh first = mesh->subMeshes()[0];
    const SubMesh second = mesh->subMeshes()[1];
    EXPECT_EQ(first.firstIndex, 0u);
    EXPECT_EQ(second.firstIndex, first.indexCount);
    EXPECT_EQ(first.indexCount + second.indexCount, mesh->indices().size());
    EXPECT_NEAR(mesh->boundsMax().x, 3.5f, 1e-5f);
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
        const Vertex& v = mesh->vertices()[i];
        EXPECT_EQ(v.color, i < firstPart ? Color(1, 0, 0) : Color(0, 0, 1));
        // The first box ends at x = 0.5 and the second starts at 2.5, so x = 1 separates them.
        EXPECT_EQ(v.position.x > 1.0f, i >= firstPart);
    }
    // Indices of a later sub-mesh count from the start of the whole vertex array, not from the
    // sub-mesh's own first vertex.
    for (std::uint32_t k = second.firstIndex; k < second.firstIndex + second.indexCount; ++k) {
        EXPECT_GE(mesh->indices()[k], firstPart);
    }
}

// Scaling x by -1 reverses the winding of each triangle, so Append has to turn the order back or
// the faces would point inwards.
TEST(MeshBuilderTest, AppendingThroughAMirrorKeepsFacesOutward) {
    auto part = MeshBuilder().Place(Vector3(1.0f, 0.0f, 0.0f)).Sphere(0.5f, 8).Build();
    auto mirrored = MeshBuilder()
                        .Place(glm::scale(glm::mat4(1.0f), Vector3(-1.0f, 1.0f, 1.0f)))
                        .Append(*part)
                        .Build();
    // The part's sphere sits at x = 1 and lands at x = -1, so outwards is measured from there and
    // not from the origin.
    const Vector3 centre(-1.0f, 0.0f, 0.0f);
    ASSERT_EQ(mirrored->triangleCount(), part->triangleCount());
    for (std::size_t t = 0; t < mirrored->indices().size(); t += 3) {
        ASSERT_GT(glm::dot(FaceNormal(*mirrored, t), Centroid(*mirrored, t) - centre), 0.0f);
    }
    for (const Vertex& v : mirrored->vertices()) {
        EXPECT_GT(glm::dot(v.normal, v.position - centre), 0.0f);
    }
}

TEST(MeshTest, DropsIndicesAndSubMeshesOutsideItsData) {
    LogCapture log;
    std::vector<Vertex> three(3);
    three[1].position = {1, 0, 0};
    three[2].position = {0, 1, 0};
    // Three vertices allow indices 0 to 2. The single bad 7 empties the whole index list, not just
    // its triangle.
    Mesh badIndex(three, {0, 1, 7});
    EXPECT_TRUE(badIndex.indices().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refers to a vertex it does not have"));

    // Against three indices, {0, 3} fits, {3, 3} would end at 6 and {1, 3} at 4. The last two are
    // dropped and the good one stays.
    Mesh badSub(three, {0, 1, 2}, {{0, 3}, {3, 3}, {1, 3}});
    ASSERT_EQ(badSub.subMeshes().size(), 1u);
    EXPECT_EQ(badSub.subMeshes()[0].indexCount, 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sub-mesh lies outside"));

    // The fourth index starts a triangle that is not complete, so it is cut off.
    Mesh partial(three, {0, 1, 2, 0});
    EXPECT_EQ(partial.indices().size(), 3u);
    EXPECT_NE(badIndex.id(), badSub.id());
}

}  // namespace
}  // namespace engine
