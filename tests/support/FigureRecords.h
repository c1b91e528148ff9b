// Helpers of the tests of the records of closed figures (shapes,
// structures, plots): a name record, a record whose fill, outline and
// texture all differ from the factory values, the check of the factory
// paint and of the record's archive form, now and as the files of older
// formats hold it.
#pragma once

#include "items/base/StandInItem.h"
#include "records/ItemProperties.h"
#include "records/PropertyValues.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml2.h>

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

// A figure's record as a binary file of format 0.minor holds it: the base,
// before 0.22 without LightBlocking (its last value); the fill; the outline
// and the texture, each of whose textures (the outline's own is its last
// value) holds its ColorBlendMode (its last value) from 0.22 on and its
// TextureWrap (the value before) from 0.20 on.
template <class Record>
std::string FigureBytesOfFormat(const Record& r, int minor)
{
    const auto cutTexture = [minor](std::string bytes) {
        if (minor < CTextureProp::kColorBlendModeSince)
            bytes.resize(bytes.size() - 4);
        if (minor < CTextureProp::kTextureWrapSince)
            bytes.resize(bytes.size() - 1);
        return bytes;
    };
    CStandInProperties base(r.GetItemType());
    base.SetName(r.GetName());
    base.SetLightBlocking(r.GetLightBlocking());
    std::string bytes = WriteBinary([&](CMapArchive& ar) { base.Serialize(ar); });
    if (minor < CItemProperties::kLightBlockingSince)
        bytes.pop_back();
    CSolidFillProp fill = r.GetSolidFill();
    COutlineProp outline = r.GetOutline();
    CTextureProp texture = r.GetTexture();
    bytes += WriteBinary([&](CMapArchive& ar) { fill.Serialize(ar, 0, 27); });
    bytes += cutTexture(WriteBinary([&](CMapArchive& ar) { outline.Serialize(ar, 0, 27); }));
    bytes += cutTexture(WriteBinary([&](CMapArchive& ar) { texture.Serialize(ar, 0, 27); }));
    if (minor >= CItemProperties::kLightBlockingSince)
        EXPECT_EQ(bytes, WriteBinary([&](CMapArchive& ar) { Record(r).Serialize(ar); })) << "the layout of now";
    return bytes;
}

// An XML file written now as a file of format 0.minor holds it: relabelled,
// and without the values of the figure's record that format did not hold
// (as FigureBytesOfFormat).
inline std::string FigureXmlOfFormat(const std::string& xml, int minor)
{
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        ADD_FAILURE() << "unreadable XML";
        return xml;
    }
    const auto held = [minor](const std::string& name) {
        if (name == "LightBlocking")
            return minor >= CItemProperties::kLightBlockingSince;
        if (name == "ColorBlendMode")
            return minor >= CTextureProp::kColorBlendModeSince;
        if (name == "TextureWrap")
            return minor >= CTextureProp::kTextureWrapSince;
        return true;
    };
    const auto walk = [&held](tinyxml2::XMLElement* parent, const auto& self) -> void {
        for (tinyxml2::XMLElement* e = parent->FirstChildElement(); e;) {
            tinyxml2::XMLElement* next = e->NextSiblingElement();
            if (!held(e->Name()))
                parent->DeleteChild(e);
            else
                self(e, self);
            e = next;
        }
    };
    walk(doc.RootElement(), walk);
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return AsFormat(std::string(printer.CStr(), printer.CStrSize() - 1), minor);
}

// Files of every format hold a figure's paint after its name and
// LightBlocking: a record of an older map, in either form, reads as painted
// (but for the values its format did not hold yet, which keep what they
// had or take what such files meant), and what follows it is read in its
// place. Tried on each layout the formats 0.3 to 0.26 gave it.
template <class Record>
void ExpectFigureRecordOfEveryOlderFormatKeepsItsPaint()
{
    Record painted = PaintedFigure<Record>(L"Orchard");
    painted.SetLightBlocking(true);
    const int32_t after = 4242;
    for (const int minor : {26, 22, 21, 20, 19, 3}) {
        for (const bool xml : {true, false}) {
            SCOPED_TRACE(testing::Message() << "format 0." << minor << (xml ? " XML" : " binary"));
            Record read;
            int32_t next = 0;
            const auto serialize = [&](CMapArchive& ar) {
                read.Serialize(ar);
                (void)ar.ReadInt(PropertyKey::Size, next);
            };
            const auto write = [&](CMapArchive& ar) {
                Record(painted).Serialize(ar);
                ar.WriteInt(PropertyKey::Size, after);
            };
            ASSERT_TRUE(xml ? ReadXml(FigureXmlOfFormat(WriteXml(write), minor), serialize)
                            : ReadBinary(FigureBytesOfFormat(painted, minor) + Bytes().Int(after).Str(), 0, minor,
                                         serialize));
            EXPECT_EQ(read.GetName().GetName(), wxS("Orchard"));
            EXPECT_EQ(read.GetSolidFill().GetColor(), 0xFF336699u);
            EXPECT_EQ(read.GetSolidFill().GetOpacity(), 70);
            EXPECT_EQ(read.GetOutline().GetSize(), 9);
            EXPECT_EQ(read.GetOutline().GetStyle(), 2);
            EXPECT_EQ(read.GetOutline().GetColor(), 0xFF884400u);
            EXPECT_FALSE(read.GetOutline().GetShow());
            const CTextureProp texture = read.GetTexture();
            EXPECT_EQ(texture.GetName(), wxS("Hatch.png"));
            EXPECT_EQ(texture.GetScale(), 150);
            EXPECT_EQ(texture.GetAngle(), 30.0);
            EXPECT_TRUE(texture.GetShow());
            EXPECT_EQ(texture.GetTextureWrap(), minor >= CTextureProp::kTextureWrapSince);
            EXPECT_EQ(texture.GetColorBlendMode(), TEXTURE_BLEND_ADDITIVE);
            EXPECT_EQ(read.GetLightBlocking(), minor >= CItemProperties::kLightBlockingSince);
            EXPECT_EQ(next, after) << "the value after the record";
        }
    }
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
