// The properties record of the landmass: how a landmass is drawn. Its name,
// the opacity of the whole landmass with its children, the coastline
// outline, the solid fill, the shadow, the texture and a background image.
// Every landmass owns one; the landmass panel edits copies, themes and
// presets keep one for the landmass type, and the selection of several
// landmasses is shown as the merge of their records.
//
// It follows the conventions of the properties base (ItemProperties.h): the
// own field Opacity has bit 0x1 of the base mask, the sub-records and the
// name keep their own masks.
#pragma once

#include "records/ItemProperties.h"
#include "records/PropertyValues.h"

class CStyleRecord;

class CLandmassProperties : public CItemProperties {
public:
    static constexpr uint64_t kOpacity = 0x1;

    // Item type Landmass with the factory defaults of the style record, all
    // valid.
    CLandmassProperties();
    // Every field and every mask.
    CLandmassProperties(const CLandmassProperties& other) = default;
    // Masked: the source's mask, Opacity under bit 0x1, the sub-records and
    // the name by their masked assignments.
    CLandmassProperties& operator=(const CLandmassProperties& other);

    // A default record assigned from this one.
    CItemProperties* Clone() const override;
    // operator= from a landmass record; any other record changes nothing.
    void Assign(const CItemProperties& source) override;
    // The sub-records (the outline's texture included), then the base.
    void SetAllValid() override;
    // The rename test: the incoming record is a landmass record whose name
    // is not empty and differs from this one's (text or mask), and every
    // drawn value (fill, outline, shadow, texture, opacity, image) is equal.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;
    // Its fill, texture, outline and background picture, and its shadow as
    // the stroke inside the edge.
    CRecordLook Look() const override
    {
        return {.fill = m_solidFill,
                .texture = m_texture,
                .outline = m_outline,
                .innerStroke = m_shadow,
                .image = m_image};
    }
    // "LandmassProp": the base (name, LightBlocking), Opacity, then the
    // outline, shadow, fill, texture and image sub-records (the archive's
    // order, not the record's).
    void Serialize(CMapArchive& archive) override;

    // Fill, outline, shadow, texture, opacity, image and name equal, each
    // with its mask; the base mask and LightBlocking are not compared.
    bool operator==(const CLandmassProperties& other) const;
    bool operator!=(const CLandmassProperties& other) const { return !(*this == other); }
    // For a selection of several landmasses: clears the bits of every
    // value that differs; names never merge. No value changes.
    CLandmassProperties& MergeWith(const CLandmassProperties& other);
    void MergeRecord(const CItemProperties& other) override { MergeSameClass(*this, other); }
    // The landmass values of the style record; the masks stay, the name
    // becomes empty.
    void LoadDefaults(const CStyleRecord& style);

    int GetOpacity() const { return m_opacity; }
    int GetLayerOpacity() const override { return m_opacity; }
    void SetOpacity(int opacity);
    COutlineProp GetOutline() const { return m_outline; }
    // The outline read in place (GetOutline hands a copy).
    const COutlineProp& Outline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CShadowProp GetShadow() const { return m_shadow; }
    void SetShadow(const CShadowProp& shadow) { m_shadow = shadow; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    CImageProp GetBackgroundImage() const { return m_image; }
    void SetBackgroundImage(const CImageProp& image) { m_image = image; }

private:
    // The drawn values equal (everything but the name).
    bool DrawsLike(const CLandmassProperties& other) const;

    int32_t m_opacity = 100;
    COutlineProp m_outline;
    CSolidFillProp m_solidFill;
    CShadowProp m_shadow;
    CTextureProp m_texture;
    CImageProp m_image;
};
