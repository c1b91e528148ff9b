// The properties record of the closed figures painted with a solid fill, a
// texture drawn over it and an outline pen (shapes, structures): each a
// value record with its own valid mask (the outline's own texture is not
// used); the record has no scalar fields of its own. The factory values are
// the type's figure block of the style record (Block).
//
// Masked assignment copies the name and the three value records by their
// own masks; the base mask and the LightBlocking flag stay the target's
// (figures do not block light).
#pragma once

#include "records/ItemProperties.h"
#include "records/MapArchive.h"
#include "records/StyleRecord.h"

template <class Self, ItemType Type, CStyleRecord::FigureBlock CStyleRecord::*Block>
class TFigureProperties : public CItemProperties {
public:
    // The format from which the record holds its values; older files hold
    // the name and LightBlocking only (a type whose files always held them
    // declares its own, 0).
    static constexpr int kFullRecordSince = 27;
    // The widest outline a file may give: a wider one is taken as this
    // wide (the stroke outline of a figure's bounds is built from it).
    static constexpr int kMaxOutlineSize = 1000;

    // The item type with the style record's values, all valid.
    TFigureProperties()
    {
        SetItemType(Type);
        LoadDefaults(*CStyleRecord::Factory());
    }
    TFigureProperties(const TFigureProperties& other) = default;
    TFigureProperties& operator=(const TFigureProperties& other)
    {
        if (this == &other)
            return *this;
        m_name = other.m_name;
        m_solidFill = other.m_solidFill;
        m_texture = other.m_texture;
        m_outline = other.m_outline;
        return *this;
    }

    CItemProperties* Clone() const override { return CloneByAssignment(static_cast<const Self&>(*this)); }
    void Assign(const CItemProperties& source) override { AssignSameClass(static_cast<Self&>(*this), source); }
    void MergeRecord(const CItemProperties& other) override { MergeSameClass(static_cast<Self&>(*this), other); }
    void SetAllValid() override
    {
        m_solidFill.SetAllValid();
        m_texture.SetAllValid();
        m_outline.SetAllValid();
        CItemProperties::SetAllValid();
    }
    // Its fill, texture and outline.
    CRecordLook Look() const override { return {.fill = m_solidFill, .texture = m_texture, .outline = m_outline}; }
    // True when the incoming record carries a new, non-empty name and in
    // all else the same paint.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override
    {
        const auto* figure = dynamic_cast<const Self*>(&incoming);
        if (!figure)
            return false;
        const Self copy(*figure);
        return HasOtherName(copy) && PaintsLike(copy);
    }
    // "<Type>Prop": the base, then, in a file that holds them
    // (Self::kFullRecordSince), "SolidFillProp", "OutlineProp" and
    // "TextureProp" in that order (an older file's record keeps the values
    // it had).
    void Serialize(CMapArchive& archive) override
    {
        archive.BeginPropertiesElement(Type);
        CItemProperties::Serialize(archive);
        const int major = GetFormatMajor();
        const int minor = GetFormatMinor();
        if (archive.IsStoring() || IsFormatAtLeast(major, minor, Self::kFullRecordSince)) {
            m_solidFill.Serialize(archive, major, minor);
            m_outline.Serialize(archive, major, minor);
            m_texture.Serialize(archive, major, minor);
        }
        if (!archive.IsStoring() && m_outline.GetSize() > kMaxOutlineSize)
            m_outline.SetSize(kMaxOutlineSize);
        archive.EndElement();
    }

    // The name and the three value records, each with its mask.
    bool operator==(const TFigureProperties& other) const { return m_name == other.m_name && PaintsLike(other); }
    bool operator!=(const TFigureProperties& other) const { return !(*this == other); }
    // For a selection of several figures: names never merge; each value
    // record keeps the bits of the values both hold.
    Self& MergeWith(const Self& other)
    {
        CItemProperties::MergeWith(other);
        m_solidFill.MergeWith(other.m_solidFill);
        m_texture.MergeWith(other.m_texture);
        m_outline.MergeWith(other.m_outline);
        return static_cast<Self&>(*this);
    }
    // The type's values of the style record; no mask changes. The outline
    // is shown; its texture is left empty.
    void LoadDefaults(const CStyleRecord& style)
    {
        const CStyleRecord::FigureBlock& block = style.*Block;
        m_name.Set(block.Name);
        const COutlineProp& outline = block.FigureOutline;
        m_outline.Set(true, outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                      wxString(), wxString());
        const CTextureProp& texture = block.FillTexture;
        m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(),
                      texture.GetFolder(), texture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
        const CSolidFillProp& fill = block.SolidFill;
        m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), fill.GetStyle());
    }

    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }

private:
    bool PaintsLike(const TFigureProperties& other) const
    {
        return m_texture == other.m_texture && m_solidFill == other.m_solidFill && m_outline == other.m_outline;
    }

    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
    COutlineProp m_outline;
};
