/*
 * Tests how a list of draw items becomes instanced batches. Build takes the items and the eye
 * position and fills two lists: the instances, and batches that each point at a run of them
 * through firstInstance and instanceCount. The tests read a batch's pass, shader or mesh, or
 * follow its run to see which items landed there and in what order. An outlined solid appears
 * twice, once as a surface and once as an outline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawBatcher.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

glm::mat4 At(float x, float z) {
    return glm::translate(glm::mat4(1.0f), Vector3(x, 0.0f, z));
}

class DrawBatcherTest : public ::testing::Test {
protected:
    std::shared_ptr<const Mesh> block = MeshBuilder::MakeBox({1.0f, 0.2f, 1.0f});
    std::shared_ptr<const Mesh> figure = MeshBuilder().Capsule(0.25f, 0.8f).Build();
    Material floor;
    DrawBatcher batcher;
    // Up and to the left of the first column, before the first row: nearest to small x, large z.
    Vector3 eye{-10.0f, 10.0f, 10.0f};
};

TEST_F(DrawBatcherTest, AFullBoardOfOneBlockIsOneInstancedDraw) {
    std::vector<DrawItem> items;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            items.push_back({block.get(), 0, &floor, At(c, -r)});
        }
    }
    batcher.Build(items, eye);
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.batches()[0].instanceCount, 256u);
    ASSERT_EQ(batcher.instances().size(), 256u);
    for (const DrawItem& item : items) {
        // Build may reorder items, so each is looked up by its matrix. The 256 matrices all
        // differ, so finding each one once among 256 instances means nothing was lost, doubled or
        // altered.
        EXPECT_EQ(std::count_if(batcher.instances().begin(), batcher.instances().end(),
                                [&](const InstanceData& i) { return i.world == item.world; }),
                  1);
    }
}

// The depth test then spares the shading of whatever a nearer solid hides; blended surfaces
// must keep the scene's order, which decides what blends over what.
TEST_F(DrawBatcherTest, SolidsAndOutlinesGoNearestFirstAndBlendedOnesKeepTheirOrder) {
    Material outlined;
    outlined.SetFloat(Material::OutlineWidthId, 2.0f);
    Material glass;
    glass.SetColor(Material::ColorId, Color(1.0f, 1.0f, 1.0f, 0.5f));
    glass.SetTransparent(true);
    std::vector<DrawItem> items;
    for (float z : {-8.0f, 4.0f, -2.0f, 9.0f}) {
        items.push_back({figure.get(), 0, &outlined, At(0.0f, z)});
        items.push_back({block.get(), 0, &glass, At(0.0f, z)});
    }
    batcher.Build(items, eye);
    // The outlined figures give an opaque and an outline batch, the glass blocks one transparent
    // batch.
    ASSERT_EQ(batcher.batches().size(), 3u);
    auto zOf = [&](std::uint32_t instance) { return batcher.instances()[instance].world[3].z; };
    for (const DrawBatch& batch : batcher.batches()) {
        std::vector<float> order;
        for (std::uint32_t i = 0; i < batch.instanceCount; ++i) {
            order.push_back(zOf(batch.firstInstance + i));
        }
        // The items share x and y, so z alone ranks them by distance from the eye at z = 10: 9, 4,
        // -2 and -8 are 1, 6, 12 and 18 away. The blended run repeats the order of the loop above.
        const std::vector<float> expected = batch.pass == RenderPass::Transparent
                                                ? std::vector<float>{-8.0f, 4.0f, -2.0f, 9.0f}
                                                : std::vector<float>{9.0f, 4.0f, -2.0f, -8.0f};
        EXPECT_EQ(order, expected) << "pass " << static_cast<int>(batch.pass);
    }
}

TEST_F(DrawBatcherTest, OutlinedItemsAlsoGoToTheOutlinePassWithTheirOutlineColourAndWidth) {
    Material normal;
    normal.SetColor(Color(1.0f, 0.0f, 0.0f));
    Material outlined = normal;
    outlined.SetFloat("_OtlWidth", 2.0f);
    outlined.SetColor("_OtlColor", Color(0.2f, 0.0f, 0.0f));
    outlined.SetFloat("_Diffuse", 0.25f);
    batcher.Build({{figure.get(), 0, &outlined, At(0, 0)},
                   {figure.get(), 0, &normal, At(1, 0)},
                   {figure.get(), 0, &outlined, At(2, 0)}},
                  eye);

    ASSERT_EQ(batcher.batches().size(), 2u);
    const DrawBatch& surfaces = batcher.batches()[0];
    const DrawBatch& outlines = batcher.batches()[1];
    EXPECT_EQ(surfaces.pass, RenderPass::Opaque);
    // Two materials still share one batch, since colour and params travel with each instance.
    EXPECT_EQ(surfaces.instanceCount, 3u);
    EXPECT_EQ(outlines.pass, RenderPass::Outline);
    EXPECT_EQ(outlines.instanceCount, 2u);
    const auto& instances = batcher.instances();
    EXPECT_EQ(instances[surfaces.firstInstance].color, Color(1.0f, 0.0f, 0.0f));
    // The item at x = 0 is nearest to the eye at x = -10, so it comes first, and its material sets
    // _Diffuse. A surface carries that value in params.x; an outline carries its width there.
    EXPECT_FLOAT_EQ(instances[surfaces.firstInstance].params.x, 0.25f);
    for (std::uint32_t i = outlines.firstInstance; i < outlines.firstInstance + 2; ++i) {
        EXPECT_EQ(instances[i].color, Color(0.2f, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(instances[i].params.x, 2.0f);
    }
    // The plain figure at x = 1 leaves no outline, so the second one belongs to x = 2.
    EXPECT_EQ(instances[outlines.firstInstance + 1].world, At(2, 0));
}

TEST_F(DrawBatcherTest, SolidsComeFirstThenOutlinesThenSpotsThenOtherBlendedSurfaces) {
    Material outlined;
    outlined.SetFloat("_OtlWidth", 1.0f);
    Material glass;
    glass.SetTransparent(true);
    // A width on a transparent material adds no outline: the one Outline entry expected below
    // comes from the two figures.
    glass.SetFloat("_OtlWidth", 1.0f);
    Material spot(ShaderKind::SoftDisc);
    Material flat(ShaderKind::Unlit);
    batcher.Build({{block.get(), 0, &glass, At(0, 0)},
                   {block.get(), 0, &spot, At(1, 0)},
                   {figure.get(), 0, &outlined, At(2, 0)},
                   {block.get(), 0, &flat, At(3, 0)},
                   {block.get(), 0, &floor, At(4, 0)},
                   {figure.get(), 0, &outlined, At(5, 0)}},
                  eye);

    std::vector<std::pair<RenderPass, ShaderKind>> order;
    for (const DrawBatch& batch : batcher.batches()) {
        order.emplace_back(batch.pass, batch.shader);
    }
    // The opaque Lit entries are two because the block and the figure are different meshes. The
    // spot precedes the glass although it was listed later, and its shader kind makes it
    // transparent without SetTransparent.
    const std::vector<std::pair<RenderPass, ShaderKind>> expected = {
        {RenderPass::Opaque, ShaderKind::Lit},
        {RenderPass::Opaque, ShaderKind::Lit},
        {RenderPass::Opaque, ShaderKind::Unlit},
        {RenderPass::Outline, ShaderKind::Lit},
        {RenderPass::Transparent, ShaderKind::SoftDisc},
        {RenderPass::Transparent, ShaderKind::Lit}};
    EXPECT_EQ(order, expected);
    std::size_t total = 0;
    for (const DrawBatch& batch : batcher.batches()) {
        total += batch.instanceCount;
    }
    // Six items, two of them with an outline as well, make 8 instances.
    EXPECT_EQ(total, batcher.instances().size());
}

TEST_F(DrawBatcherTest, SkipsItemsThatCannotBeDrawn) {
    auto twoParts = MeshBuilder().Box({1, 1, 1}).NextSubMesh().Build();
    // The first four are dropped in turn for a null mesh, a null material, a sub-mesh index past
    // the block's single part, and a sub-mesh that was opened but given no geometry.
    batcher.Build({{nullptr, 0, &floor, At(0, 0)},
                   {block.get(), 0, nullptr, At(0, 0)},
                   {block.get(), 1, &floor, At(0, 0)},
                   {twoParts.get(), 1, &floor, At(0, 0)},
                   {twoParts.get(), 0, &floor, At(0, 0)}},
                  eye);
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.batches()[0].mesh, twoParts.get());
    EXPECT_EQ(batcher.batches()[0].subMesh, 0u);
}

TEST_F(DrawBatcherTest, RebuildingStartsFromNothing) {
    batcher.Build({{block.get(), 0, &floor, At(0, 0)}}, eye);
    batcher.Build({}, eye);
    EXPECT_TRUE(batcher.batches().empty());
    EXPECT_TRUE(batcher.instances().empty());
}

}  // namespace
}  // namespace engine
