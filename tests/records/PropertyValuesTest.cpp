#include "records/PropertyValues.h"

#include "records/FrameAccess.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <type_traits>

using qlmtest::Bytes;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using qlmtest::XmlDocument;
using qlmtest::XmlValues;

namespace {

// ---- one filled record of every kind, and its binary form --------------------------------------
// Every field differs from the record's defaults, so that a value that is
// not copied, merged or read shows.

CTextureProp FilledTexture()
{
    CTextureProp t;
    t.Set(true, 75, 60, wxS("Stone.png"), wxS("Dungeon"), 22.5, 0xFF336699, true, TEXTURE_BLEND_ALPHA);
    return t;
}

std::string TextureBytes()
{
    return Bytes()
        .Bool(true)
        .Int(75)
        .Int(60)
        .Text("Dungeon")
        .Text("Stone.png")
        .UInt(0xFF336699)
        .Double(22.5)
        .Bool(true)
        .Int(2);
}

COutlineProp FilledOutline()
{
    COutlineProp o;
    o.Set(true, 3, 2, 0xFF0000FF, 70, wxS("Hatch.png"), wxS("Lines"));
    o.SetTexture(FilledTexture());
    return o;
}

std::string OutlineBytes()
{
    return Bytes().Bool(true).Int(3).Int(70).UInt(0xFF0000FF).Int(2).Raw(TextureBytes());
}

template <typename T>
struct Record;

template <>
struct Record<CNameProp> {
    static constexpr const char* kElement = "NameProp";
    static CNameProp Filled()
    {
        CNameProp n;
        n.SetName(wxString::FromUTF8("Isle of Fish & <Chips> \xE2\x9C\x93"));
        return n;
    }
    static std::string Golden() { return Bytes().Bool(true).Text("Isle of Fish & <Chips> \xE2\x9C\x93"); }
};

template <>
struct Record<CSolidFillProp> {
    static constexpr const char* kElement = "SolidFillProp";
    static CSolidFillProp Filled()
    {
        CSolidFillProp f;
        f.Set(false, 40, 0x80123456, 3);
        return f;
    }
    static std::string Golden() { return Bytes().Bool(false).Int(40).Int(3).UInt(0x80123456); }
};

template <>
struct Record<CShadowProp> {
    static constexpr const char* kElement = "ShadowProp";
    static CShadowProp Filled()
    {
        CShadowProp s;
        s.Set(false, 12, 60, 0x7F010203);
        return s;
    }
    static std::string Golden() { return Bytes().Bool(false).Int(12).Int(60).UInt(0x7F010203); }
};

template <>
struct Record<CSoftEdgeProp> {
    static constexpr const char* kElement = "SoftEdgeProp";
    static CSoftEdgeProp Filled()
    {
        CSoftEdgeProp s;
        s.Set(true, 25);
        return s;
    }
    static std::string Golden() { return Bytes().Bool(true).Int(25); }
};

template <>
struct Record<CRoofProp> {
    static constexpr const char* kElement = "RoofProp";
    static CRoofProp Filled()
    {
        CRoofProp r;
        r.Set(true, 0xFF102030, 7, true, 3, 2);
        return r;
    }
    // Show, AddShowShade, ShadeAngle, Size, Color, Type.
    static std::string Golden() { return Bytes().Bool(true).Bool(true).Int(3).Int(7).UInt(0xFF102030).Int(2); }
};

template <>
struct Record<CImageProp> {
    static constexpr const char* kElement = "ImageProp";
    static CImageProp Filled()
    {
        CImageProp i;
        i.Set(true, true, wxS("maps/old/coast.png"), wxS(".png"), 150, 80, -12, 34);
        return i;
    }
    // Show, Scale, Opacity, XOffset, YOffset, AutoFit, Path, Name.
    static std::string Golden()
    {
        return Bytes().Bool(true).Int(150).Int(80).Int(-12).Int(34).Bool(true).Text("maps/old/coast.png").Text(".png");
    }
};

template <>
struct Record<CFontProp> {
    static constexpr const char* kElement = "FontProp";
    static CFontProp Filled()
    {
        CFontProp f;
        f.Set(wxS("DejaVu Sans"), 14, true, true, true, 0x80FF0000);
        f.SetSize(14.5);
        return f;
    }
    static std::string Golden()
    {
        return Bytes().Text("DejaVu Sans").Double(14.5).Bool(true).Bool(true).Bool(true).UInt(0x80FF0000);
    }
};

template <>
struct Record<CTextureProp> {
    static constexpr const char* kElement = "TextureProp";
    static CTextureProp Filled() { return FilledTexture(); }
    static std::string Golden() { return TextureBytes(); }
};

template <>
struct Record<COutlineProp> {
    static constexpr const char* kElement = "OutlineProp";
    static COutlineProp Filled() { return FilledOutline(); }
    static std::string Golden() { return OutlineBytes(); }
};

template <>
struct Record<CShoreEdgeProp> {
    static constexpr const char* kElement = "ShoreEdgeProp";
    static CShoreEdgeProp Filled()
    {
        CShoreEdgeProp s;
        s.Set(true, SHORE_EDGE_SKETCH, 4, 60, 150, 0xFF112233, true, true, wxS("Waves2.png"), wxS("Sea"), 2, 1, 50);
        s.SetOutline(FilledOutline());
        return s;
    }
    // Show, Level, Size, Color, Type, Scale, LineFade, ProgDash, texture
    // name, texture folder, outline.
    static std::string Golden()
    {
        return Bytes()
            .Bool(true)
            .Int(4)
            .Int(60)
            .UInt(0xFF112233)
            .Int(3)
            .Int(150)
            .Bool(true)
            .Bool(true)
            .Text("Waves2.png")
            .Text("Sea")
            .Raw(OutlineBytes());
    }
};

template <>
struct Record<CWallEdgeProp> {
    static constexpr const char* kElement = "WallEdgeProp";
    static CWallEdgeProp Filled()
    {
        CWallEdgeProp w;
        w.Set(true, 9, 2, 0xFF445566, FilledTexture(), true, 0xFF778899);
        return w;
    }
    static std::string Golden()
    {
        return Bytes().Bool(true).Int(9).Int(2).UInt(0xFF445566).Bool(true).UInt(0xFF778899).Raw(TextureBytes());
    }
};

template <typename T>
std::string BinaryOf(T record)
{
    return WriteBinary([&](CMapArchive& ar) { record.Serialize(ar, 0, 26); });
}

template <typename T>
class ValueRecord : public ::testing::Test {
};

using AllValueRecords = ::testing::Types<CNameProp, CSolidFillProp, CShadowProp, CSoftEdgeProp, CRoofProp, CImageProp,
                                         CFontProp, CTextureProp, COutlineProp, CShoreEdgeProp, CWallEdgeProp>;
TYPED_TEST_SUITE(ValueRecord, AllValueRecords);

// No main frame exists in the tests: the texture (also inside outlines and
// edges) is exchanged all the same.
TYPED_TEST(ValueRecord, WritesItsGoldenBytesAndReadsThemBack)
{
    using R = Record<TypeParam>;
    ASSERT_EQ(GetMainFrameAccess(), nullptr);
    const TypeParam filled = R::Filled();
    EXPECT_EQ(BinaryOf(filled), R::Golden());

    TypeParam read;
    EXPECT_TRUE(ReadBinary(R::Golden(), 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); }));
    EXPECT_TRUE(read == filled);
    EXPECT_EQ(BinaryOf(read), R::Golden());
}

TYPED_TEST(ValueRecord, RoundTripsThroughTheXmlForm)
{
    using R = Record<TypeParam>;
    TypeParam filled = R::Filled();
    const std::string xml = WriteXml([&](CMapArchive& ar) { filled.Serialize(ar, 0, 26); });
    const std::vector<std::string> values = XmlValues(xml);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front().rfind(std::string(R::kElement) + "/", 0), 0u) << values.front();

    TypeParam read;
    EXPECT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); }));
    EXPECT_TRUE(read == filled);
    EXPECT_EQ(BinaryOf(read), R::Golden());
}

// Masked assignment, merge and equality, on the filled record and a default
// one that disagree in every field.
TYPED_TEST(ValueRecord, MaskedAssignmentMergeAndEqualityFollowTheMask)
{
    using R = Record<TypeParam>;
    const TypeParam filled = R::Filled();
    const std::string defaultBytes = BinaryOf(TypeParam());

    // Copy with every bit set: all values.
    TypeParam all;
    all = filled;
    EXPECT_EQ(BinaryOf(all), R::Golden());
    EXPECT_EQ(all.GetValidMask(), CValueMask::kAllValid);

    // Merging with a record that disagrees everywhere clears the bits and
    // keeps the values; such a record is no longer equal to its source.
    TypeParam merged = filled;
    EXPECT_EQ(&merged.MergeWith(TypeParam()), &merged);
    EXPECT_NE(merged.GetValidMask(), CValueMask::kAllValid);
    EXPECT_EQ(BinaryOf(merged), R::Golden());
    EXPECT_FALSE(merged == filled);
    EXPECT_TRUE(merged != filled);

    // Assigning it copies its mask and none of its values.
    TypeParam target;
    target = merged;
    EXPECT_EQ(target.GetValidMask(), merged.GetValidMask());
    EXPECT_EQ(BinaryOf(target), defaultBytes);

    // Self-assignment changes nothing.
    TypeParam self = filled;
    self = *&self;
    EXPECT_TRUE(self == filled);

    // Merging equal records keeps every bit (but the name's, which never
    // merges); SetAllValid restores them.
    TypeParam same = filled;
    same.MergeWith(filled);
    const bool isName = std::is_same_v<TypeParam, CNameProp>;
    EXPECT_EQ(same == filled, !isName);
    same.SetAllValid();
    EXPECT_TRUE(same == filled);
}

// ---- equality and merge rules ---------------------------------------------------------------------

TEST(ValueRecords, ColoursCompareWithoutAlphaExceptTheFontColour)
{
    CShadowProp a, b;
    a.SetColor(0x10203040);
    b.SetColor(0xFF203040);
    EXPECT_TRUE(a == b);
    a.MergeWith(b);
    EXPECT_TRUE(a.IsValid(CShadowProp::kColor));

    CFontProp f, g;
    f.SetColor(0x10203040);
    g.SetColor(0xFF203040);
    EXPECT_FALSE(f == g);
    f.MergeWith(g);
    EXPECT_FALSE(f.IsValid(CFontProp::kColor));
    EXPECT_TRUE(f.IsValid(CFontProp::kFace | CFontProp::kSize));

    // Every other colour field ignores alpha too.
    CWallEdgeProp w1, w2;
    w1.SetOutlineColor(0x00ABCDEF);
    w2.SetOutlineColor(0xFFABCDEF);
    EXPECT_TRUE(w1 == w2);
    COutlineProp o1, o2;
    o1.SetTexture(FilledTexture());
    CTextureProp t = FilledTexture();
    t.SetColor(0x00336699);
    o2.SetTexture(t);
    EXPECT_TRUE(o1 == o2);
    t.SetColor(0xFF336698);
    o2.SetTexture(t);
    EXPECT_FALSE(o1 == o2);
    EXPECT_TRUE(CFontProp() != g);
}

TEST(ValueRecords, NamesNeverMergeAndCompareOnTextAndMaskOnly)
{
    CNameProp a, b;
    a.SetName(wxS("Coast"));
    b.SetName(wxS("Coast"));
    EXPECT_TRUE(a == b);
    a.MergeWith(b);
    EXPECT_FALSE(a.IsValid(CNameProp::kName));
    EXPECT_EQ(a.GetName(), wxS("Coast"));
    EXPECT_FALSE(a == b);  // equal text, different masks
    a.SetName(wxS("Coast"));
    EXPECT_TRUE(a == b);  // the setter sets the bit again
    a.ClearValid(CNameProp::kName);
    CNameProp target;
    target.SetName(wxS("Bay"));
    target = a;
    EXPECT_EQ(target.GetName(), wxS("Bay"));
    EXPECT_FALSE(target.IsValid(CNameProp::kName));
}

TEST(ValueRecords, TheNameShownFlagTravelsWithCopiesAndTheArchiveOnly)
{
    // A stored hidden name reads back hidden, and copy construction keeps it,
    // while masked assignment leaves the target's flag.
    const std::string hidden = Bytes().Bool(false).Text("Hidden");
    CNameProp read;
    ASSERT_TRUE(ReadBinary(hidden, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); }));
    EXPECT_EQ(BinaryOf(read), hidden);
    EXPECT_EQ(BinaryOf(CNameProp(read)), hidden);
    CNameProp assigned;
    assigned = read;
    EXPECT_EQ(BinaryOf(assigned), Bytes().Bool(true).Text("Hidden").Str());
    EXPECT_TRUE(assigned == read);  // the flag takes no part in equality
}

TEST(ValueRecords, SettersSetTheirBitAndSetLeavesTheMask)
{
    // The fill's four bits go in the merge; the unused bits of 0xffff stay.
    const int32_t unused = CValueMask::kAllValid & ~0xF;
    CSolidFillProp fill;
    fill.MergeWith(Record<CSolidFillProp>::Filled());
    EXPECT_EQ(fill.GetValidMask(), unused);
    fill.SetColor(0xFF00FF00);
    EXPECT_EQ(fill.GetValidMask(), unused | CSolidFillProp::kColor);
    fill.Set(true, 10, 0xFF0000FF, 2);
    EXPECT_EQ(fill.GetValidMask(), unused | CSolidFillProp::kColor);
    EXPECT_EQ(fill.GetOpacity(), 10);
    EXPECT_TRUE(fill.IsValid(CSolidFillProp::kColor | CSolidFillProp::kShow));
    EXPECT_FALSE(fill.IsValid(CSolidFillProp::kShow | CSolidFillProp::kStyle));

    CImageProp image;
    image.ClearValid(0xffff);
    image.SetName(wxS("x"));
    EXPECT_EQ(image.GetValidMask(), CImageProp::kPath);
}

TEST(ValueRecords, PicturePathAndNameShareOneBit)
{
    CImageProp source = Record<CImageProp>::Filled();
    source.ClearValid(CImageProp::kPath);
    CImageProp target;
    target.SetPath(wxS("a/b.png"));
    target.SetName(wxS(".png"));
    target = source;
    EXPECT_EQ(target.GetPath(), wxS("a/b.png"));
    EXPECT_EQ(target.GetName(), wxS(".png"));
    EXPECT_EQ(target.GetScale(), 150);

    // Merge keeps the bit only when both strings agree.
    CImageProp a, b;
    a.Set(true, false, wxS("p"), wxS("n"), 1, 1, 0, 0);
    b.Set(true, false, wxS("p"), wxS("other"), 1, 1, 0, 0);
    EXPECT_FALSE(CImageProp(a).MergeWith(b).IsValid(CImageProp::kPath));
    EXPECT_TRUE(CImageProp(a).MergeWith(a).IsValid(CImageProp::kPath));
}

TEST(ValueRecords, EmbeddedRecordsKeepTheirOwnMasks)
{
    // The outline's merge folds its texture in; the outer bits stay.
    COutlineProp a = FilledOutline(), b = FilledOutline();
    CTextureProp t = FilledTexture();
    t.SetScale(10);
    b.SetTexture(t);
    a.MergeWith(b);
    EXPECT_EQ(a.GetValidMask(), CValueMask::kAllValid);
    EXPECT_FALSE(a.GetTexture().IsValid(CTextureProp::kScale));
    EXPECT_TRUE(a.GetTexture().IsValid(CTextureProp::kName));

    // SetAllValid: the outline restores its texture's mask; shore and wall
    // edges leave their embedded record's mask.
    a.SetAllValid();
    EXPECT_EQ(a.GetTexture().GetValidMask(), CValueMask::kAllValid);
    CShoreEdgeProp shore;
    COutlineProp mixed = a;
    mixed.MergeWith(COutlineProp());
    shore.SetOutline(mixed);
    shore.SetAllValid();
    EXPECT_EQ(shore.GetOutline().GetValidMask(), mixed.GetValidMask());
    CWallEdgeProp wall;
    CTextureProp mixedTexture = FilledTexture();
    mixedTexture.MergeWith(CTextureProp());
    wall.SetTexture(mixedTexture);
    wall.SetAllValid();
    EXPECT_EQ(wall.GetTexture().GetValidMask(), mixedTexture.GetValidMask());

    // SetTexture is a masked assignment: invalid fields keep the target's.
    COutlineProp outline;
    CTextureProp partial;
    partial.MergeWith(FilledTexture());  // every bit cleared
    partial.SetName(wxS("Only.png"));
    outline.SetTexture(partial);
    EXPECT_EQ(outline.GetTexture().GetName(), wxS("Only.png"));
    EXPECT_EQ(outline.GetTexture().GetFolder(), wxString());
}

TEST(ValueRecords, AllValueSettersOfCompositeRecords)
{
    // The outline's Set resets its texture.
    COutlineProp outline = FilledOutline();
    outline.Set(true, 4, 1, 0xFF123456, 90, wxS("Dots.png"), wxS("Cartography"));
    const CTextureProp t = outline.GetTexture();
    EXPECT_FALSE(t.GetShow());
    EXPECT_EQ(t.GetScale(), 100);
    EXPECT_EQ(t.GetOpacity(), 100);
    EXPECT_EQ(t.GetName(), wxS("Dots.png"));
    EXPECT_EQ(t.GetFolder(), wxS("Cartography"));
    EXPECT_EQ(t.GetAngle(), 0.0);
    EXPECT_EQ(t.GetColor(), 0x00000000u);
    EXPECT_FALSE(t.GetTextureWrap());
    EXPECT_EQ(t.GetColorBlendMode(), TEXTURE_BLEND_ADDITIVE);

    // The shore edge's Set gives its outline the shore's colour, shown, no
    // texture.
    CShoreEdgeProp shore;
    shore.Set(false, SHORE_EDGE_SHADELINE, 3, 45, 100, 0xFFA9BCC4, false, false, wxS("Waves.png"), wxS("Cartography"),
              2, 3, 24);
    const COutlineProp line = shore.GetOutline();
    EXPECT_TRUE(line.GetShow());
    EXPECT_EQ(line.GetSize(), 2);
    EXPECT_EQ(line.GetStyle(), 3);
    EXPECT_EQ(line.GetOpacity(), 24);
    EXPECT_EQ(line.GetColor(), 0xFFA9BCC4u);
    EXPECT_EQ(line.GetTexture().GetName(), wxString());
    EXPECT_TRUE(shore.HasLineOptions());
    for (int type : {SHORE_EDGE_SHADE, SHORE_EDGE_SKETCH, SHORE_EDGE_STROKE}) {
        shore.SetType(type);
        EXPECT_FALSE(shore.HasLineOptions()) << type;
    }
    shore.SetType(SHORE_EDGE_OUTLINE);
    EXPECT_TRUE(shore.HasLineOptions());
}

TEST(ValueRecords, ColourWithOpacity)
{
    struct Case {
        int opacity;
        uint32_t expected;
    } cases[] = {{100, 0xFF123456}, {50, 0x7F123456}, {0, 0x00123456}, {250, 0xFF123456}, {-5, 0x00123456}};
    for (const Case& c : cases) {
        CSolidFillProp fill;
        fill.Set(true, c.opacity, 0x33123456, 0);
        EXPECT_EQ(fill.GetColorWithOpacity(), c.expected) << c.opacity;
        COutlineProp outline;
        outline.Set(true, 1, 0, 0x33123456, c.opacity, wxString(), wxString());
        EXPECT_EQ(outline.GetColorWithOpacity(), c.expected) << c.opacity;
    }
}

TEST(ValueRecords, PictureFileAndFolderNames)
{
    struct Case {
        const char* path;
        const char* file;
        const char* folder;
    } cases[] = {
        {"a/b/c.png", "c.png", "b"}, {"/home/u/maps/coast.jpg", "coast.jpg", "maps"},
        {"c.png", "c.png", "c.png"}, {"b/c.png", "c.png", "b"},
        {"/c.png", "c.png", ""},     {"", "", ""},
    };
    for (const Case& c : cases) {
        CImageProp image;
        image.SetPath(wxString::FromUTF8(c.path));
        EXPECT_EQ(image.GetFileName(), wxString::FromUTF8(c.file)) << c.path;
        EXPECT_EQ(image.GetParentFolderName(), wxString::FromUTF8(c.folder)) << c.path;
    }
}

// ---- older formats -----------------------------------------------------------------------------------

// Reads one record of a given format from both forms.
template <typename T>
void ReadBothForms(const T& start, int minor, const std::string& binary, const std::string& xmlBody,
                   const std::function<void(const T&, const char*)>& check)
{
    T fromBinary = start;
    EXPECT_TRUE(ReadBinary(binary, 0, minor, [&](CMapArchive& ar) { fromBinary.Serialize(ar, 0, minor); }));
    check(fromBinary, "binary");
    T fromXml = start;
    EXPECT_TRUE(ReadXml(XmlDocument(0, minor, xmlBody), [&](CMapArchive& ar) { fromXml.Serialize(ar, 0, minor); }));
    check(fromXml, "XML");
}

TEST(ValueRecords, FontSizesOfFormatsBefore020AreWholePoints)
{
    ReadBothForms<CFontProp>(
        CFontProp(), 19, Bytes().Text("Serif").Int(12).Bool(true).Bool(false).Bool(true).UInt(0xFF00FF00),
        "<FontProp><Face0>Serif</Face0><Size>12</Size><Bold>1</Bold><Italic>0</Italic>"
        "<Underlined>1</Underlined><Color>4278255360</Color></FontProp>",
        [](const CFontProp& f, const char* form) {
            EXPECT_EQ(f.GetFace(), wxS("Serif")) << form;
            EXPECT_EQ(f.GetSize(), 12.0) << form;
            EXPECT_TRUE(f.GetBold()) << form;
            EXPECT_FALSE(f.GetItalic()) << form;
            EXPECT_TRUE(f.GetUnderlined()) << form;
            EXPECT_EQ(f.GetColor(), 0xFF00FF00u) << form;
            // Written again, the size is a double.
            EXPECT_EQ(BinaryOf(f),
                      Bytes().Text("Serif").Double(12.0).Bool(true).Bool(false).Bool(true).UInt(0xFF00FF00).Str())
                << form;
        });

    // Without a stored size the current size stands, cut to whole points.
    CFontProp font;
    font.SetSize(10.75);
    CFontProp read = font;
    EXPECT_TRUE(ReadXml(XmlDocument(0, 19, "<FontProp><Face0>Serif</Face0></FontProp>"),
                        [&](CMapArchive& ar) { read.Serialize(ar, 0, 19); }));
    EXPECT_EQ(read.GetSize(), 10.0);

    // From 0.20 on the size is a double.
    read = CFontProp();
    ASSERT_TRUE(ReadBinary(Record<CFontProp>::Golden(), 0, 20, [&](CMapArchive& ar) { read.Serialize(ar, 0, 20); }));
    EXPECT_TRUE(read == Record<CFontProp>::Filled());
}

TEST(ValueRecords, TextureFieldsOfOlderFormats)
{
    const Bytes upToAngle =
        Bytes().Bool(true).Int(75).Int(60).Text("Dungeon").Text("Stone.png").UInt(0xFF336699).Double(22.5);
    const std::string xmlUpToAngle =
        "<Show>1</Show><Scale>75</Scale><Opacity>60</Opacity><Text0>Dungeon</Text0>"
        "<Text1>Stone.png</Text1><Color>4281558681</Color><Angle>22.5</Angle>";
    CTextureProp start;
    start.Set(false, 1, 1, wxString(), wxString(), 0.0, 0, true, TEXTURE_BLEND_ALPHA);

    // 0.21: the wrap flag is read, the blend mode is additive.
    ReadBothForms<CTextureProp>(start, 21, Bytes(upToAngle).Bool(false),
                                "<TextureProp>" + xmlUpToAngle + "<TextureWrap>0</TextureWrap></TextureProp>",
                                [](const CTextureProp& t, const char* form) {
                                    EXPECT_EQ(t.GetName(), wxS("Stone.png")) << form;
                                    EXPECT_EQ(t.GetAngle(), 22.5) << form;
                                    EXPECT_FALSE(t.GetTextureWrap()) << form;
                                    EXPECT_EQ(t.GetColorBlendMode(), TEXTURE_BLEND_ADDITIVE) << form;
                                });
    // 0.19: the wrap flag stays as it was.
    ReadBothForms<CTextureProp>(start, 19, upToAngle, "<TextureProp>" + xmlUpToAngle + "</TextureProp>",
                                [](const CTextureProp& t, const char* form) {
                                    EXPECT_EQ(t.GetScale(), 75) << form;
                                    EXPECT_TRUE(t.GetTextureWrap()) << form;
                                    EXPECT_EQ(t.GetColorBlendMode(), TEXTURE_BLEND_ADDITIVE) << form;
                                });

    // The outline hands its format on to its texture: a 0.19 outline
    // followed by another value reads that value in its place.
    COutlineProp outline;
    int32_t after = 0;
    const std::string bytes = Bytes().Bool(true).Int(3).Int(70).UInt(0xFF0000FF).Int(2).Raw(upToAngle).Int(4242);
    ASSERT_TRUE(ReadBinary(bytes, 0, 19, [&](CMapArchive& ar) {
        outline.Serialize(ar, 0, 19);
        EXPECT_TRUE(ar.ReadInt(PropertyKey::Size, after));
    }));
    EXPECT_EQ(outline.GetTexture().GetName(), wxS("Stone.png"));
    EXPECT_EQ(after, 4242);
}

// ---- damaged input ----------------------------------------------------------------------------------

TEST(ValueRecords, ReadingClampsDocumentedRanges)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::function<void(const char*)> read;
    };
    CSolidFillProp fill;
    CShadowProp shadow;
    COutlineProp outline;
    CShoreEdgeProp shore;
    CTextureProp texture;
    CFontProp font;
    CImageProp image;
    const std::string plainTexture =
        Bytes().Bool(false).Int(100).Int(100).Text("").Text("").UInt(0).Double(0).Bool(false).Int(1);
    auto read = [](auto& record) {
        return [&record](const std::string& bytes) {
            return ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { record.Serialize(ar, 0, 26); });
        };
    };
    EXPECT_TRUE(read(fill)(Bytes().Bool(true).Int(250).Int(-7).UInt(0)));
    EXPECT_EQ(fill.GetOpacity(), 100);
    EXPECT_EQ(fill.GetStyle(), -7);  // no documented range
    EXPECT_TRUE(read(shadow)(Bytes().Bool(true).Int(-4).Int(-1).UInt(0)));
    EXPECT_EQ(shadow.GetSize(), 0);
    EXPECT_EQ(shadow.GetOpacity(), 0);
    EXPECT_TRUE(read(outline)(Bytes().Bool(true).Int(3).Int(101).UInt(0).Int(12).Raw(plainTexture)));
    EXPECT_EQ(outline.GetOpacity(), 100);
    EXPECT_EQ(outline.GetStyle(), COutlineProp::kLastStyle);
    EXPECT_TRUE(read(shore)(
        Bytes().Bool(true).Int(-2).Int(5).UInt(0).Int(9).Int(-1).Bool(false).Bool(false).Text("").Text("").Raw(
            Bytes().Bool(true).Int(1).Int(100).UInt(0).Int(-3).Raw(plainTexture))));
    EXPECT_EQ(shore.GetLevel(), 0);
    EXPECT_EQ(shore.GetType(), SHORE_EDGE_STROKE);
    EXPECT_EQ(shore.GetScale(), 0);
    EXPECT_EQ(shore.GetOutline().GetStyle(), 0);
    EXPECT_TRUE(
        read(texture)(Bytes().Bool(true).Int(-10).Int(500).Text("").Text("").UInt(0).Double(0).Bool(false).Int(7)));
    EXPECT_EQ(texture.GetScale(), 0);
    EXPECT_EQ(texture.GetOpacity(), 100);
    EXPECT_EQ(texture.GetColorBlendMode(), TEXTURE_BLEND_ALPHA);
    EXPECT_TRUE(
        read(texture)(Bytes().Bool(true).Int(1).Int(1).Text("").Text("").UInt(0).Double(0).Bool(false).Int(-3)));
    EXPECT_EQ(texture.GetColorBlendMode(), TEXTURE_BLEND_MULTIPLY);
    EXPECT_TRUE(read(font)(Bytes().Text("F").Double(-3.0).Bool(false).Bool(false).Bool(false).UInt(0)));
    EXPECT_EQ(font.GetSize(), 0.0);
    EXPECT_TRUE(read(image)(Bytes().Bool(true).Int(-1).Int(101).Int(-5).Int(-6).Bool(false).Text("").Text("")));
    EXPECT_EQ(image.GetScale(), 0);
    EXPECT_EQ(image.GetOpacity(), 100);
    EXPECT_EQ(image.GetXOffset(), -5);  // offsets may be negative
}

TEST(ValueRecords, ACutRecordStopsReadingAndKeepsTheRest)
{
    // The data ends after the texture's folder; the text length that follows
    // claims more than remains.
    CTextureProp texture = FilledTexture();
    const std::string cut = Bytes().Bool(false).Int(10).Int(20).Text("Other").Int(1000).Raw("abc");
    EXPECT_FALSE(ReadBinary(cut, 0, 26, [&](CMapArchive& ar) { texture.Serialize(ar, 0, 26); }));
    EXPECT_FALSE(texture.GetShow());
    EXPECT_EQ(texture.GetFolder(), wxS("Other"));
    EXPECT_EQ(texture.GetName(), wxS("Stone.png"));
    EXPECT_EQ(texture.GetAngle(), 22.5);
    EXPECT_EQ(texture.GetColorBlendMode(), TEXTURE_BLEND_ALPHA);

    // A non-finite angle is damaged data.
    CTextureProp t2;
    const std::string nan =
        Bytes().Bool(true).Int(1).Int(1).Text("").Text("").UInt(0).Double(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(ReadBinary(nan, 0, 26, [&](CMapArchive& ar) { t2.Serialize(ar, 0, 26); }));
    EXPECT_EQ(t2.GetAngle(), 0.0);
}

TEST(ValueRecords, XmlElementsAreNamedByKeyAndIndex)
{
    CTextureProp texture = FilledTexture();
    EXPECT_EQ(XmlValues(WriteXml([&](CMapArchive& ar) { texture.Serialize(ar, 0, 26); })),
              (std::vector<std::string>{"TextureProp/Show=1", "TextureProp/Scale=75", "TextureProp/Opacity=60",
                                        "TextureProp/Text0=Dungeon", "TextureProp/Text1=Stone.png",
                                        "TextureProp/Color=4281558681", "TextureProp/Angle=22.5",
                                        "TextureProp/TextureWrap=1", "TextureProp/ColorBlendMode=2"}));
    CWallEdgeProp wall = Record<CWallEdgeProp>::Filled();
    const std::vector<std::string> values = XmlValues(WriteXml([&](CMapArchive& ar) { wall.Serialize(ar, 0, 26); }));
    ASSERT_EQ(values.size(), 6u + 9u);
    EXPECT_EQ(values[2], "WallEdgeProp/WallEdgeStyle=2");
    EXPECT_EQ(values[4], "WallEdgeProp/WallEdgeShowOutline=1");
    EXPECT_EQ(values[5], "WallEdgeProp/WallEdgeOutlineColor=4286023833");
    EXPECT_EQ(values[6], "WallEdgeProp/TextureProp/Show=1");
}

// ---- the field tables ----------------------------------------------------------------------------
// Every row of every record's table drives the record's operations: a record
// that differs from the defaults in that one field shows the difference in
// equality, MergeWith, masked and full assignment, copies and the archive,
// and reading keeps ranged fields in their range.

template <typename R>
R ReadBack(const std::string& bytes)
{
    R read;
    EXPECT_TRUE(ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); }));
    return read;
}

// A value of the row's kind that differs from value by the row's comparison
// rule and stays within the row's range.
template <typename Row>
typename Row::Value Different(const Row& f, const typename Row::Value& value)
{
    using T = typename Row::Value;
    if constexpr (std::is_same_v<T, bool>) {
        return !value;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        const int32_t first = static_cast<int32_t>(f.first);
        if (f.clamped)
            return value == first ? first + 1 : first;
        return value + 3;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return value ^ 0x00102030u;  // red, green and blue all change
    } else if constexpr (std::is_same_v<T, double>) {
        return value + 1.5;
    } else {
        return value + wxS("x");
    }
}

// The record with the first field of its table that has a bit changed;
// that bit goes to *bit.
template <typename R>
R WithFirstFieldChanged(const R& record, int32_t* bit)
{
    R changed = record;
    R::ForEachField([&](const auto& f) {
        if constexpr (!std::remove_cvref_t<decltype(f)>::kEmbedded) {
            if (*bit == 0 && f.bit != 0) {
                changed.*f.member = Different(f, record.*f.member);
                *bit = f.bit;
            }
        }
    });
    return changed;
}

template <typename T>
class FieldTable : public ::testing::Test {
};

TYPED_TEST_SUITE(FieldTable, AllValueRecords);

TYPED_TEST(FieldTable, EveryRowDrivesEqualityMergeAssignmentAndTheArchive)
{
    using R = TypeParam;
    const R base;
    const std::string baseBytes = BinaryOf(base);
    int row = 0;
    R::ForEachField([&](const auto& f) {
        using Row = std::remove_cvref_t<decltype(f)>;
        SCOPED_TRACE(::testing::Message() << "table row " << row++);

        // One field differs from the defaults: in an embedded record, the
        // first field of its own table.
        R changed = base;
        int32_t innerBit = 0;
        if constexpr (Row::kEmbedded)
            (changed.*f.member).AssignAll(WithFirstFieldChanged(base.*f.member, &innerBit));
        else
            changed.*f.member = Different(f, base.*f.member);

        // Copies and the archive carry every field.
        const std::string bytes = BinaryOf(changed);
        EXPECT_NE(bytes, baseBytes);
        EXPECT_EQ(BinaryOf(ReadBack<R>(bytes)), bytes);
        EXPECT_EQ(BinaryOf(R(changed)), bytes);
        R whole;
        whole.AssignAll(changed);
        EXPECT_EQ(BinaryOf(whole), bytes);

        R same = base;
        same.MergeWith(base);
        R merged = changed;
        merged.MergeWith(base);
        R target = base;
        target = merged;

        if constexpr (!Row::kEmbedded) {
            if (f.bit == 0) {
                // A field without a bit: equality, merge and masked
                // assignment leave it alone.
                EXPECT_TRUE(changed == base);
                EXPECT_EQ(merged.GetValidMask(), same.GetValidMask());
                target = changed;
                EXPECT_EQ(BinaryOf(target), baseBytes);
                return;
            }
        }

        // Equality sees the field.
        EXPECT_FALSE(changed == base);
        EXPECT_TRUE(changed == R(changed));

        // Merge clears exactly the field's bit (an embedded record's under
        // its own mask) and keeps it where the values agree, but for a field
        // that never merges.
        if constexpr (Row::kEmbedded) {
            EXPECT_EQ(merged.GetValidMask(), CValueMask::kAllValid);
            EXPECT_EQ((merged.*f.member).GetValidMask(), CValueMask::kAllValid & ~innerBit);
            EXPECT_EQ(same.GetValidMask(), CValueMask::kAllValid);
        } else {
            EXPECT_EQ(merged.GetValidMask(), CValueMask::kAllValid & ~f.bit);
            EXPECT_EQ(same.GetValidMask(), f.neverMerges ? CValueMask::kAllValid & ~f.bit : CValueMask::kAllValid);
        }
        EXPECT_EQ(BinaryOf(merged), bytes) << "merging changes no value";

        // Masked assignment takes the mask and skips the field while its bit
        // is clear, and copies it once the bit is set.
        EXPECT_EQ(target.GetValidMask(), merged.GetValidMask());
        EXPECT_EQ(BinaryOf(target), baseBytes);
        target = changed;
        EXPECT_EQ(BinaryOf(target), bytes);
        EXPECT_TRUE(target == changed);
    });
}

TYPED_TEST(FieldTable, ReadingKeepsRangedRowsInTheirRange)
{
    using R = TypeParam;
    int row = 0;
    R::ForEachField([&](const auto& f) {
        using Row = std::remove_cvref_t<decltype(f)>;
        using T = typename Row::Value;
        SCOPED_TRACE(::testing::Message() << "table row " << row++);
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, double>) {
            if (!f.clamped)
                return;
            R below;
            below.*f.member = static_cast<T>(f.first - 1);
            EXPECT_EQ(ReadBack<R>(BinaryOf(below)).*f.member, static_cast<T>(f.first));
            if (f.last < std::numeric_limits<int32_t>::max()) {
                R above;
                above.*f.member = static_cast<T>(f.last + 1);
                EXPECT_EQ(ReadBack<R>(BinaryOf(above)).*f.member, static_cast<T>(f.last));
            }
        }
    });
}

}  // namespace
