/*
 * Checks the property table of Material: names become integer ids, and colours and floats are
 * stored under those ids. The tests reach the same value by name, by id constant and by shorthand
 * such as color(), so these routes must agree. No GL context is needed, as nothing is drawn.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"

namespace engine {
namespace {

TEST(MaterialTest, PropertyIdsAreStableAndTheWellKnownNamesMatchTheirConstants) {
    EXPECT_EQ(Material::PropertyToID("_Color"), Material::ColorId);
    EXPECT_EQ(Material::PropertyToID("_OtlColor"), Material::OutlineColorId);
    EXPECT_EQ(Material::PropertyToID("_OtlWidth"), Material::OutlineWidthId);
    EXPECT_EQ(Material::PropertyToID("_Diffuse"), Material::DiffuseId);
    // The id of a name with no constant has to be the same at each lookup and differ from that of
    // another name.
    const int glow = Material::PropertyToID("_Glow");
    EXPECT_EQ(Material::PropertyToID("_Glow"), glow);
    EXPECT_NE(glow, Material::PropertyToID("_Shine"));
}

TEST(MaterialTest, StartsWithTheShaderPropertiesAndReadsUnknownOnesAsClearAndZero) {
    Material material;
    EXPECT_EQ(material.color(), Color::White());
    EXPECT_EQ(material.GetColor("_OtlColor"), Color::Black());
    EXPECT_EQ(material.GetFloat("_OtlWidth"), 0.0f);
    EXPECT_EQ(material.GetFloat("_Diffuse"), 0.0f);
    // Reading a missing property is allowed and gives a neutral value, so HasProperty is the way
    // to tell a missing float from a stored 0.
    EXPECT_FALSE(material.HasProperty("_Missing"));
    EXPECT_EQ(material.GetColor("_Missing"), Color::Clear());
    EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);
}

TEST(MaterialTest, ACopyChangesIndependentlyOfItsTemplate) {
    Material base(ShaderKind::Lit, "Person");
    base.SetColor(Color(1.0f, 0.0f, 0.0f));
    Material copy = base;
    copy.SetColor("_Color", Color(0.0f, 1.0f, 0.0f));
    copy.SetFloat("_OtlWidth", 2.0f);
    // "_Extra" is not among the starting properties, so this adds an entry. It must appear in the
    // copy alone, which shows that the two share no property storage.
    copy.SetFloat("_Extra", 5.0f);
    EXPECT_EQ(base.color(), Color(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(base.GetFloat("_OtlWidth"), 0.0f);
    EXPECT_FALSE(base.HasProperty("_Extra"));
    EXPECT_EQ(copy.color(), Color(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(copy.GetFloat(Material::OutlineWidthId), 2.0f);
    EXPECT_TRUE(copy.HasProperty("_Extra"));
    EXPECT_EQ(copy.name(), "Person");
}

TEST(MaterialTest, SpotsAndTextsAlwaysBlendSurfacesOnlyWhenAsked) {
    struct Case {
        ShaderKind shader;
        bool asked;
        bool blended;
    };
    // SoftDisc and Text are asked for false and still expect true, while Lit and Unlit follow the
    // request.
    for (const Case& c :
         {Case{ShaderKind::Lit, false, false}, Case{ShaderKind::Lit, true, true},
          Case{ShaderKind::Unlit, false, false}, Case{ShaderKind::Unlit, true, true},
          Case{ShaderKind::SoftDisc, false, true}, Case{ShaderKind::Text, false, true}}) {
        Material material(c.shader);
        material.SetTransparent(c.asked);
        EXPECT_EQ(material.transparent(), c.blended) << static_cast<int>(c.shader);
    }
}

}  // namespace
}  // namespace engine
