// Helpers of the tests of the records of closed figures (shapes,
// structures, plots): a name record, a record whose fill, outline and
// texture all differ from the factory values, the check of the factory
// paint and of the record's archive form, now and as files before format
// 0.27 hold it.
#pragma once

#include "items/base/StandInItem.h"
#include "records/ItemProperties.h"
#include "records/PropertyValues.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qlmtest {

inline CNameProp NameOf(const wchar_t* text)
{
    CNameProp name;
    name.SetName(text);
    return name;
}

// Fill 70 % 0xFF336699; a hidden outline 9 wide, dash style 2, 0xFF884400
// at 55 %; a shown "Hatch.png" texture of "Cartography" at 150 %, 40 %,
// 30 degrees, 0xFF101010, wrapped, additive; the given name.
template <class Record>
Record PaintedFigure(const wchar_t* name)
{
    Record r;
    CSolidFillProp fill = r.GetSolidFill();
    fill.Set(true, 70, 0xFF336699, 0);
    r.SetSolidFill(fill);
    COutlineProp outline = r.GetOutline();
    outline.Set(false, 9, 2, 0xFF884400, 55, wxString(), wxString());
    r.SetOutline(outline);
    CTextureProp texture = r.GetTexture();
    texture.Set(true, 150, 40, wxS("Hatch.png"), wxS("Cartography"), 30.0, 0xFF101010, true, TEXTURE_BLEND_ADDITIVE);
    r.SetTexture(texture);
    r.SetName(NameOf(name));
    return r;
}

// What a figure's factory paint holds of its own: the fill colour, the
// outline's Size and colour (by default a structure's or a shape's).
struct FigurePaint {
    uint32_t fill = 0xFFC0C0C0;
    int outlineSize = 5;
    uint32_t outline = 0xFF000000;
};

// The factory paint of a figure: a shown fill of style 0 at 100 %, a
// hidden black "Dots.png" texture of "Cartography" at scale and opacity 100,
// angle 0, unwrapped, additive, and a shown solid outline at 100 % whose own
// texture is empty, in the paint's colours and Size; an empty name, no
// LightBlocking, every base bit set.
template <class Record>
void ExpectFactoryFigure(const Record& r, const FigurePaint& paint = {})
{
    EXPECT_TRUE(r.GetName().IsEmpty());
    EXPECT_FALSE(r.GetLightBlocking());
    EXPECT_EQ(r.GetValidMask(), CItemProperties::kAllValid);
    const CSolidFillProp fill = r.GetSolidFill();
    EXPECT_TRUE(fill.GetShow());
    EXPECT_EQ(fill.GetOpacity(), 100);
    EXPECT_EQ(fill.GetColor(), paint.fill);
    EXPECT_EQ(fill.GetStyle(), 0);
    const CTextureProp texture = r.GetTexture();
    EXPECT_FALSE(texture.GetShow());
    EXPECT_EQ(texture.GetScale(), 100);
    EXPECT_EQ(texture.GetOpacity(), 100);
    EXPECT_EQ(texture.GetFolder(), wxS("Cartography"));
    EXPECT_EQ(texture.GetName(), wxS("Dots.png"));
    EXPECT_EQ(texture.GetColor(), 0xFF000000u);
    EXPECT_EQ(texture.GetAngle(), 0.0);
    EXPECT_FALSE(texture.GetTextureWrap());
    EXPECT_EQ(texture.GetColorBlendMode(), TEXTURE_BLEND_ADDITIVE);
    const COutlineProp outline = r.GetOutline();
    EXPECT_TRUE(outline.GetShow());
    EXPECT_EQ(outline.GetSize(), paint.outlineSize);
    EXPECT_EQ(outline.GetStyle(), 0);
    EXPECT_EQ(outline.GetColor(), paint.outline);
    EXPECT_EQ(outline.GetOpacity(), 100);
    EXPECT_EQ(outline.GetTexture().GetName(), wxString()) << "the outline's own texture is not the figure's";
}

// Maps of format 0.26 hold a figure's record as the name and LightBlocking
// only: it reads so, keeping the factory fill, and what follows it in the
// file is read in its place.
template <class Record>
void ExpectFigureRecordOf026ReadsInItsOldLayout(ItemType type, uint32_t factoryFill)
{
    ExpectOldLayoutRead<Record>(type, [factoryFill](const Record& read) {
        EXPECT_EQ(read.GetSolidFill().GetColor(), factoryFill);
    });
}

// The record under its element ("ShapeProp"...) holds the fill, the
// outline and the texture, in that order; both forms give back every value.
template <class Record>
void ExpectFigureArchiveKeepsEveryValue(const Record& r, const std::string& element)
{
    const std::string xml = WriteXml([&](CMapArchive& ar) { Record(r).Serialize(ar); });
    EXPECT_EQ(SubRecordNames(xml, element),
              (std::vector<std::string>{"NameProp", "SolidFillProp", "OutlineProp", "TextureProp"}));
    const std::string binary = WriteBinary([&](CMapArchive& ar) { Record(r).Serialize(ar); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        Record read;
        ASSERT_TRUE(form == 0 ? ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar); })
                              : ReadBinary(binary, 0, 27, [&](CMapArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read, r);
    }
}

}  // namespace qlmtest
