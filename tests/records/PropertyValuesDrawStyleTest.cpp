// The records hand the drawing helpers the values they draw with.
#include "records/PropertyValues.h"

#include <gtest/gtest.h>

namespace {

// Each style is copy-initialised from its record, so the conversions must stay implicit.
TEST(PropertyValuesDrawStyle, RecordsConvertWithTheFieldsTheHelpersRead)
{
    CShadowProp shadow;
    shadow.Set(false, 12, 40, 0x80112233u);
    const CShadowStyle s = shadow;
    EXPECT_EQ(s.size, 12);
    EXPECT_EQ(s.opacity, 40);
    // Compared as a raw number, so the alpha byte 0x80 counts here, unlike in the record's own
    // equality.
    EXPECT_EQ(s.color, 0x80112233u);

    CSolidFillProp fill;
    fill.Set(false, 50, 0xFF445566u, 3);
    const CSolidFillStyle f = fill;
    EXPECT_FALSE(f.show);
    EXPECT_EQ(f.opacity, 50);
    EXPECT_EQ(f.color, 0xFF445566u);
    // Both sides must derive alpha from opacity alike: 50 percent turns 0xFF445566 into
    // 0x7F445566.
    EXPECT_EQ(f.GetColorWithOpacity(), fill.GetColorWithOpacity());

    CTextureProp texture;
    texture.Set(true, 150, 70, wxS("Sand.png"), wxS("Ground"), -30.5, 0xFF778899u, true, TEXTURE_BLEND_ALPHA);
    const CTextureStyle t = texture;
    EXPECT_EQ(t.name, wxS("Sand.png"));
    EXPECT_EQ(t.folder, wxS("Ground"));
    EXPECT_EQ(t.color, 0xFF778899u);
    EXPECT_EQ(t.opacity, 70);
    EXPECT_EQ(t.colorBlendMode, TEXTURE_BLEND_ALPHA);
    EXPECT_EQ(t.angle, -30.5);
}

}  // namespace
