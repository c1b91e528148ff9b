// Helpers of the tests of the records of closed figures (shapes,
// structures): a name record, a record whose fill, outline and texture all
// differ from the factory values, and the check of the record's archive
// form.
#pragma once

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

// The factory paint of a figure: a shown light grey fill at 100 %, a hidden
// "Dots.png" texture of "Cartography" at scale and opacity 100, additive,
// and a shown black outline 5 wide at 100 % whose own texture is empty; an
// empty name, no LightBlocking, every base bit set.
template <class Record>
void ExpectFactoryFigure(const Record& r)
{
    EXPECT_TRUE(r.GetName().IsEmpty());
    EXPECT_FALSE(r.GetLightBlocking());
    EXPECT_EQ(r.GetValidMask(), CItemProperties::kAllValid);
    const CSolidFillProp fill = r.GetSolidFill();
    EXPECT_TRUE(fill.GetShow());
    EXPECT_EQ(fill.GetOpacity(), 100);
    EXPECT_EQ(fill.GetColor(), 0xFFC0C0C0u);
    const CTextureProp texture = r.GetTexture();
    EXPECT_FALSE(texture.GetShow());
    EXPECT_EQ(texture.GetScale(), 100);
    EXPECT_EQ(texture.GetOpacity(), 100);
    EXPECT_EQ(texture.GetFolder(), wxS("Cartography"));
    EXPECT_EQ(texture.GetName(), wxS("Dots.png"));
    EXPECT_EQ(texture.GetColorBlendMode(), TEXTURE_BLEND_ADDITIVE);
    const COutlineProp outline = r.GetOutline();
    EXPECT_TRUE(outline.GetShow());
    EXPECT_EQ(outline.GetSize(), 5);
    EXPECT_EQ(outline.GetColor(), 0xFF000000u);
    EXPECT_EQ(outline.GetOpacity(), 100);
    EXPECT_EQ(outline.GetTexture().GetName(), wxString()) << "the outline's own texture is not the figure's";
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
