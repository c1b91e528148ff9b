/*
 * Checks how a properties record copies, merges, compares and serializes itself, using a small
 * derived record in place of a real item kind. Filled() supplies a record whose own fields are
 * moved off their defaults, and FilledBytes() the exact bytes it must write, so one comparison
 * covers name, flag, fields and fill together. A mask of valid bits runs through the cases:
 * assignment copies the sample's own fields by the source's bits, its merge clears the bits of
 * those that disagree, and setters set them again. Later cases cover the format version that
 * decides whether LightBlocking is stored, and the comparison of colour lists.
 */
#include "records/ItemProperties.h"

#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using qlmtest::Bytes;
using qlmtest::ReadBinary;
using qlmtest::ReadXml;
using qlmtest::WriteBinary;
using qlmtest::WriteXml;
using qlmtest::XmlDocument;
using qlmtest::XmlValues;

namespace {

// A properties record as the item kinds derive them: two own fields with
// bits 0 and 1 (bit 0 a size), an embedded fill and the base part.
class CSampleProperties : public CItemProperties {
public:
    // The base uses bit 31 for LightBlocking, so own fields count up from bit 0. Two fields on one
    // bit would become valid and invalid together.
    static constexpr uint64_t kSize = 0x1;
    static constexpr uint64_t kColor = 0x2;

    CSampleProperties() { SetItemType(ItemType::Landmass); }
    CSampleProperties(const CSampleProperties&) = default;

    CSampleProperties& operator=(const CSampleProperties& other)
    {
        if (this == &other)
            return *this;
        // Must come first: the base replaces this record's mask with the source's, so the checks
        // below ask which fields the source holds valid. Run earlier, they would test the target's
        // old mask and copy a size that the source excludes.
        CItemProperties::operator=(other);
        if (IsValid(kSize))
            m_size = other.m_size;
        if (IsValid(kColor))
            m_color = other.m_color;
        // The fill has no bit in this mask and is assigned even when the mask is 0.
        m_fill = other.m_fill;
        return *this;
    }
    CSampleProperties& MergeWith(const CSampleProperties& other)
    {
        CItemProperties::MergeWith(other);
        // A disagreement clears the bit but leaves the value: 42 merged with 10 stays 42 in
        // m_size, and a later masked assignment skips it.
        KeepValidIf(kSize, m_size == other.m_size);
        KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
        m_fill.MergeWith(other.m_fill);
        return *this;
    }

    CItemProperties* Clone() const override
    {
        // Starts from the class defaults and assigns by mask, where the copy constructor would
        // also carry over the values of invalid fields. A size of 42 whose bit is cleared
        // therefore arrives as 10. The caller owns the result.
        auto* copy = new CSampleProperties();
        *copy = *this;
        return copy;
    }
    void Assign(const CItemProperties& source) override
    {
        // A source of another class leaves this record as it was, without an error.
        if (auto* same = dynamic_cast<const CSampleProperties*>(&source))
            *this = *same;
    }
    void SetAllValid() override
    {
        // The fill keeps its own mask, which the base call does not reach.
        m_fill.SetAllValid();
        CItemProperties::SetAllValid();
    }
    void ExcludeSize() override { ClearValid(kSize); }
    bool DiffersOnlyInName(const CItemProperties& incoming) const override
    {
        auto* same = dynamic_cast<const CSampleProperties*>(&incoming);
        if (!same)
            return false;
        CSampleProperties copy;
        // Assigned by mask, so an invalid incoming field is compared by its class default and not
        // by the value left in it.
        copy = *same;
        // LightBlocking is left out of the comparison, so a record that differs in name and
        // LightBlocking still counts as differing only in name.
        return HasOtherName(copy) && copy.m_size == m_size && copy.m_color == m_color && copy.m_fill == m_fill;
    }
    void Serialize(CMapArchive& ar) override
    {
        ar.BeginPropertiesElement(GetItemType());
        // The base part precedes the own fields in both forms, and the fill below is serialized
        // with the format version the record holds after it.
        CItemProperties::Serialize(ar);
        ar.ExchangeInt(PropertyKey::Size, m_size);
        ar.ExchangeUInt(PropertyKey::Color, m_color);
        m_fill.Serialize(ar, GetFormatMajor(), GetFormatMinor());
        ar.EndElement();
    }

    int GetSize() const { return m_size; }
    void SetSize(int size)
    {
        m_size = size;
        MarkValid(kSize);
    }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color)
    {
        m_color = color;
        MarkValid(kColor);
    }
    CSolidFillProp& Fill() { return m_fill; }
    using CItemProperties::ClearValid;

private:
    int m_size = 10;
    uint32_t m_color = 0xFF000000;
    CSolidFillProp m_fill;
};

// Size 42 and LightBlocking true differ from the defaults 10 and false, so a field lost in a copy
// or a read shows up.
CSampleProperties Filled()
{
    CSampleProperties p;
    CNameProp name;
    name.SetName(wxS("Northreach"));
    p.SetName(name);
    p.SetLightBlocking(true);
    p.SetSize(42);
    p.SetColor(0xFF808000);
    p.Fill().Set(false, 30, 0xFF00FF00, 1);
    return p;
}

// The binary form of Filled(): the name sub-record, LightBlocking, then the
// sample's own fields and its fill.
std::string FilledBytes(bool withLightBlocking = true)
{
    Bytes b;
    b.Bool(true).Text("Northreach");
    if (withLightBlocking)
        b.Bool(true);
    // The fill's values are stored in another order than Set() takes them: the 1 comes before the
    // colour here and after it there.
    return b.Int(42).UInt(0xFF808000).Bool(false).Int(30).Int(1).UInt(0xFF00FF00);
}

std::string BinaryOf(CItemProperties& p)
{
    // Serialize both reads and writes, so it needs a record that is not const. The call is virtual
    // and writes the derived fields too.
    return WriteBinary([&](CMapArchive& ar) { p.Serialize(ar); });
}

TEST(ItemProperties, StartsAllValidWithAnEmptyShownName)
{
    CItemProperties base;
    EXPECT_EQ(base.GetValidMask(), 0xFFFFFFFFu);
    EXPECT_TRUE(base.GetName().IsEmpty());
    EXPECT_EQ(base.GetName().GetValidMask(), 0xffff);
    EXPECT_FALSE(base.GetLightBlocking());
    EXPECT_EQ(base.GetItemType(), ItemType::None);
    EXPECT_EQ(BinaryOf(base), Bytes().Bool(true).Text("").Bool(false).Str());
}

TEST(ItemProperties, TheBaseOperationsDoNothing)
{
    CItemProperties base;
    EXPECT_EQ(base.Clone(), nullptr);
    const CSampleProperties filled = Filled();
    base.Assign(filled);
    EXPECT_TRUE(base.GetName().IsEmpty());
    base.ExcludeSize();
    EXPECT_EQ(base.GetValidMask(), 0xFFFFFFFFu);
    EXPECT_FALSE(base.DiffersOnlyInName(filled));
}

TEST(ItemProperties, RecordsAreClonedAndDeletedThroughTheBase)
{
    CSampleProperties mixed = Filled();
    // LightBlocking disagrees as well, true against false, but keeps its bit, which is why the
    // clone below still gets true.
    mixed.MergeWith(CSampleProperties());  // size and colour disagree: their bits go
    const std::unique_ptr<CItemProperties> clone(static_cast<const CItemProperties&>(mixed).Clone());
    ASSERT_NE(clone, nullptr);
    auto* sample = dynamic_cast<CSampleProperties*>(clone.get());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetValidMask(), mixed.GetValidMask());
    EXPECT_EQ(sample->GetSize(), 10) << "an invalid field keeps the class default";
    EXPECT_TRUE(sample->GetLightBlocking());
    EXPECT_EQ(sample->GetItemType(), ItemType::Landmass);

    std::unique_ptr<CItemProperties> assigned = std::make_unique<CSampleProperties>();
    assigned->Assign(Filled());
    EXPECT_EQ(BinaryOf(*assigned), FilledBytes());
}

TEST(ItemProperties, MaskedAssignmentReplacesTheMask)
{
    // The target takes the whole mask and only the valid fields.
    CSampleProperties source = Filled();
    source.ExcludeSize();
    CSampleProperties target;
    // A colour unlike both the default and the source's, so that the check below proves it was
    // overwritten.
    target.SetColor(0xFF000001);
    target = source;
    EXPECT_EQ(target.GetValidMask(), 0xFFFFFFFFu & ~CSampleProperties::kSize);
    EXPECT_EQ(target.GetSize(), 10);
    EXPECT_EQ(target.GetColor(), 0xFF808000u);
    EXPECT_TRUE(target.GetLightBlocking());
    EXPECT_EQ(target.GetName().GetName(), wxS("Northreach"));

    // A source with mask 0 copies no field, LightBlocking included, and
    // leaves the target's mask at 0; the item type has no bit and moves.
    CSampleProperties zero = Filled();
    zero.SetItemType(ItemType::Region);
    zero.ClearValid(CItemProperties::kAllValid);
    CSampleProperties t;
    t = zero;
    EXPECT_EQ(t.GetValidMask(), 0u);
    EXPECT_EQ(t.GetSize(), 10);
    EXPECT_EQ(t.GetColor(), 0xFF000000u);
    EXPECT_FALSE(t.GetLightBlocking());
    EXPECT_EQ(t.GetItemType(), ItemType::Region);

    // A setter sets its bit again.
    t.SetLightBlocking(false);
    // The value was false already; the call alone sets the bit, giving a mask of bit 31 only.
    // SetSize then adds bit 0.
    EXPECT_EQ(t.GetValidMask(), CItemProperties::kLightBlocking);
    t.SetSize(3);
    EXPECT_EQ(t.GetValidMask(), CItemProperties::kLightBlocking | CSampleProperties::kSize);

    // Assigning a record to itself changes nothing.
    CSampleProperties self = Filled();
    self = *&self;
    EXPECT_EQ(BinaryOf(self), FilledBytes());
}

TEST(ItemProperties, MergeClearsTheNameAndLeavesBit31)
{
    CSampleProperties a = Filled(), b = Filled();
    b.SetLightBlocking(false);
    a.MergeWith(b);
    // The name's validity lies in the name's own mask, so the record's mask below is still full
    // although the name is no longer valid.
    EXPECT_FALSE(a.GetName().IsValid(CNameProp::kName)) << "names never merge, even when equal";
    EXPECT_TRUE(a.IsValid(CItemProperties::kLightBlocking)) << "a merge leaves bit 31";
    EXPECT_TRUE(a.IsValid(CSampleProperties::kSize | CSampleProperties::kColor));
    EXPECT_EQ(a.GetValidMask(), 0xFFFFFFFFu);

    // Has to restore two masks, the name's and the record's. The second call, after ExcludeSize,
    // shows a cleared size bit coming back.
    a.SetAllValid();
    EXPECT_EQ(a.GetName().GetValidMask(), 0xffff);
    a.ExcludeSize();
    EXPECT_FALSE(a.IsValid(CSampleProperties::kSize));
    a.SetAllValid();
    EXPECT_EQ(a.GetValidMask(), 0xFFFFFFFFu);
}

TEST(ItemProperties, RoundTripsInBothFormsAndKeepsTheFormatVersion)
{
    CSampleProperties filled = Filled();
    EXPECT_EQ(BinaryOf(filled), FilledBytes());
    EXPECT_EQ(filled.GetFormatMajor(), 0);
    EXPECT_EQ(filled.GetFormatMinor(), CMapArchive::kFormatMinor);

    CSampleProperties fromBinary;
    EXPECT_TRUE(ReadBinary(FilledBytes(), 0, 26, [&](CMapArchive& ar) { fromBinary.Serialize(ar); }));
    EXPECT_EQ(BinaryOf(fromBinary), FilledBytes());
    EXPECT_TRUE(fromBinary.GetLightBlocking());

    const std::string xml = WriteXml([&](CMapArchive& ar) { filled.Serialize(ar); });
    const std::vector<std::string> values = XmlValues(xml);
    // Two values of the name, one LightBlocking, the size and colour, and four of the fill, which
    // therefore starts at index 5.
    ASSERT_EQ(values.size(), 2u + 1u + 2u + 4u);
    EXPECT_EQ(values[0], "LandmassProp/NameProp/Show=1");
    EXPECT_EQ(values[1], "LandmassProp/NameProp/Text0=Northreach");
    EXPECT_EQ(values[2], "LandmassProp/LightBlocking=1");
    EXPECT_EQ(values[5], "LandmassProp/SolidFillProp/Show=0");
    CSampleProperties fromXml;
    EXPECT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { fromXml.Serialize(ar); }));
    EXPECT_EQ(BinaryOf(fromXml), FilledBytes());
}

TEST(ItemProperties, LightBlockingIsReadFromFormat022On)
{
    // The flag is set to a known value before the read. In format 0.21 nothing is stored for it,
    // so it must keep that value, false or true; from 0.22 on the stored true replaces a false.
    struct Case {
        int minor;
        bool before;
        bool expected;
    } cases[] = {{21, false, false}, {21, true, true}, {22, false, true}, {26, false, true}};
    for (const Case& c : cases) {
        const bool stored = c.minor >= 22;
        CSampleProperties binary;
        binary.SetLightBlocking(c.before);
        EXPECT_TRUE(ReadBinary(FilledBytes(stored), 0, c.minor, [&](CMapArchive& ar) { binary.Serialize(ar); }));
        EXPECT_EQ(binary.GetLightBlocking(), c.expected) << "0." << c.minor;
        EXPECT_EQ(binary.GetFormatMinor(), c.minor);
        // Taking a flag from 0.21 data, where none is stored, would shift the reading position and
        // spoil the size and the fill.
        EXPECT_EQ(binary.GetSize(), 42) << "the values after it stay in place";
        EXPECT_EQ(binary.Fill().GetColor(), 0xFF00FF00u);

        // The body has no fill element, and the read still has to succeed.
        const std::string body = std::string("<LandmassProp><NameProp><Show>1</Show><Text0>N</Text0></NameProp>") +
                                 (stored ? "<LightBlocking>1</LightBlocking>" : "") +
                                 "<Size>42</Size><Color>1</Color></LandmassProp>";
        CSampleProperties xml;
        xml.SetLightBlocking(c.before);
        EXPECT_TRUE(ReadXml(XmlDocument(0, c.minor, body), [&](CMapArchive& ar) { xml.Serialize(ar); }));
        EXPECT_EQ(xml.GetLightBlocking(), c.expected) << "0." << c.minor;
        EXPECT_EQ(xml.GetSize(), 42);
    }
}

TEST(ItemProperties, DiffersOnlyInName)
{
    const CSampleProperties current = Filled();
    // Differs from the current record in the name alone, so each case below adds at most one
    // further change.
    auto withName = [](const char* name) {
        CSampleProperties p = Filled();
        CNameProp n;
        n.SetName(wxString::FromUTF8(name));
        p.SetName(n);
        return p;
    };
    struct Case {
        const char* what;
        CSampleProperties incoming;
        bool expected;
    };
    CSampleProperties lightOnly = withName("Southreach");
    lightOnly.SetLightBlocking(false);
    CSampleProperties sizeToo = withName("Southreach");
    sizeToo.SetSize(7);
    CSampleProperties fillToo = withName("Southreach");
    fillToo.Fill().SetOpacity(99);
    CSampleProperties hiddenName = withName("Southreach");
    CNameProp masked = hiddenName.GetName();
    // With the bit cleared, the masked assignment inside DiffersOnlyInName does not carry
    // "Southreach" over, and an empty name does not count as another name.
    masked.ClearValid(CNameProp::kName);
    hiddenName.SetName(masked);  // the local copy then keeps an empty name
    const Case cases[] = {
        {"empty incoming name", withName(""), false},
        {"same name", withName("Northreach"), false},
        {"only the name", withName("Southreach"), true},
        {"name and LightBlocking", lightOnly, true},
        {"name and size", sizeToo, false},
        {"name and fill", fillToo, false},
        {"name not valid", hiddenName, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(current.DiffersOnlyInName(c.incoming), c.expected) << c.what;
    EXPECT_FALSE(current.DiffersOnlyInName(CItemProperties())) << "another class";
}

TEST(ItemProperties, ColorListsMatchOnRedGreenAndBlue)
{
    using List = std::vector<uint32_t>;
    // The top byte is ignored: 0x00FF0000 matches 0xFFFF0000, while 0xFFFE0000 does not, its red
    // being 0xFE. The lengths must agree too, so one red does not match two.
    struct Case {
        List a, b;
        bool match;
    } cases[] = {
        {{}, {}, true},
        {{0x00FF0000}, {0xFFFF0000}, true},
        {{0xFF000001, 0xFF808080}, {0x01000001, 0x80808080}, true},
        {{0xFFFF0000}, {0xFFFF0000, 0xFFFF0000}, false},
        {{0xFFFF0000}, {}, false},
        {{0xFFFF0000}, {0xFFFE0000}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CItemProperties::ColorListsMatch(c.a, c.b), c.match);
        // Swapped arguments must give the same answer, which catches a loop bounded by the first
        // list's length alone.
        EXPECT_EQ(CItemProperties::ColorListsMatch(c.b, c.a), c.match);
    }
}

}  // namespace
