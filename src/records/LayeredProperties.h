// The properties record of an item type whose look is a set of value records
// and nothing else (a boundary: outline, fill, shadow, texture; a region:
// soft edge, outline, fill, texture). The class lists its value records
// twice: Layers() in the order they are compared, merged and assigned, and
// ArchiveLayers() in the order of its archive element. Everything else
// follows the conventions of ItemProperties.h from those two lists.
#pragma once

#include "records/ItemProperties.h"
#include "records/MapArchive.h"

#include <tuple>

namespace layered_detail {

// f(a_i, b_i) for every pair of the two equally long tuples of references.
template <class A, class B, class F>
void ForEachPair(A&& a, B&& b, F&& f)
{
    std::apply([&](auto&... x) { std::apply([&](auto&... y) { (f(x, y), ...); }, b); }, a);
}

}  // namespace layered_detail

template <class Self, ItemType Type>
class TLayeredProperties : public CItemProperties {
public:
    static constexpr ItemType kItemType = Type;

    CItemProperties* Clone() const override { return CloneByAssignment(AsSelf()); }
    // operator= from a record of the same class; any other changes nothing.
    void Assign(const CItemProperties& source) override { AssignSameClass(AsSelf(), source); }
    // A record of the same class merged by the class's MergeWith.
    void MergeRecord(const CItemProperties& other) override { MergeSameClass(AsSelf(), other); }
    // Every value record (an outline's texture included), then the base.
    void SetAllValid() override
    {
        std::apply([](auto&... layer) { (layer.SetAllValid(), ...); }, AsSelf().Layers());
        CItemProperties::SetAllValid();
    }
    // A record of the same class with another, non-empty name and equal
    // value records.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override
    {
        const auto* other = dynamic_cast<const Self*>(&incoming);
        return other && HasOtherName(*other) && DrawsLike(*other);
    }
    // The format from which files hold the value records; older ones hold
    // the base part alone (a class that came later declares its own).
    static constexpr int kFullRecordSince = 0;
    // The record's element: the base part (name, LightBlocking), then, in a
    // file that holds them (Self::kFullRecordSince), the value records
    // (Self::ExchangeLayers). A record read from an older file keeps its
    // values.
    void Serialize(CMapArchive& archive) override
    {
        archive.BeginPropertiesElement(Type);
        CItemProperties::Serialize(archive);
        if (archive.IsStoring() || IsFormatAtLeast(GetFormatMajor(), GetFormatMinor(), Self::kFullRecordSince))
            AsSelf().ExchangeLayers(archive);
        archive.EndElement();
    }

    // Every value record equal (fields and masks, colours on RGB), and the
    // names (text and mask); the base mask and LightBlocking are not
    // compared.
    bool operator==(const Self& other) const { return DrawsLike(other) && m_name == other.m_name; }
    bool operator!=(const Self& other) const { return !(*this == other); }
    // For a selection of several items: clears the bit of every value that
    // differs; names never merge. No value changes.
    Self& MergeWith(const Self& other)
    {
        CItemProperties::MergeWith(other);
        layered_detail::ForEachPair(AsSelf().Layers(), other.Layers(),
                                    [](auto& mine, const auto& theirs) { mine.MergeWith(theirs); });
        return AsSelf();
    }

protected:
    TLayeredProperties() { SetItemType(Type); }
    TLayeredProperties(const TLayeredProperties&) = default;
    // Masked assignment: the base part, then every value record by its own
    // masked assignment.
    void AssignLayers(const Self& other)
    {
        CItemProperties::operator=(other);
        layered_detail::ForEachPair(AsSelf().Layers(), other.Layers(),
                                    [](auto& mine, const auto& theirs) { mine = theirs; });
    }
    // The value records in archive order, each with the recorded format.
    void ExchangeLayers(CMapArchive& archive)
    {
        const int major = GetFormatMajor();
        const int minor = GetFormatMinor();
        std::apply([&](auto&... layer) { (layer.Serialize(archive, major, minor), ...); }, AsSelf().ArchiveLayers());
    }
    bool DrawsLike(const Self& other) const
    {
        bool equal = true;
        layered_detail::ForEachPair(AsSelf().Layers(), other.Layers(),
                                    [&](const auto& mine, const auto& theirs) { equal = equal && mine == theirs; });
        return equal;
    }

private:
    Self& AsSelf() { return static_cast<Self&>(*this); }
    const Self& AsSelf() const { return static_cast<const Self&>(*this); }
};
