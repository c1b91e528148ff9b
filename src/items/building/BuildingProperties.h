// The properties record of a building: the courtyard wing depth (Size), a
// solid fill, an outline, the outer texture (the roof slopes, or the whole
// footprint when the roof is hidden), the inner texture (the flat top of a
// Mansard roof) and the roof, with the name every record carries. Archive
// element "BuildingProp": the base part, Size and the inner texture, then
// the fill, the outline, the outer texture and the roof.
#pragma once

#include "records/LayeredProperties.h"
#include "records/PropertyValues.h"

class CStyleRecord;

class CBuildingProperties : public TLayeredProperties<CBuildingProperties, ItemType::Building> {
public:
    static constexpr uint64_t kSize = 0x1;
    // The format from which the record holds its values (and the building
    // its shape and rotate flag); older files hold the base part only.
    static constexpr int kFullRecordSince = 27;

    // Item type Building with the factory defaults of the style record, all
    // valid.
    CBuildingProperties();
    CBuildingProperties(const CBuildingProperties& other) = default;
    // Masked: the base part, Size under its bit, every value record by its
    // own masked assignment.
    CBuildingProperties& operator=(const CBuildingProperties& other);

    // The building values of the style record; the masks stay, the name
    // becomes empty.
    void LoadDefaults(const CStyleRecord& style);

    // Every value record, Size, LightBlocking, the name and the mask.
    bool operator==(const CBuildingProperties& other) const;
    bool operator!=(const CBuildingProperties& other) const { return !(*this == other); }
    // A rename: another, non-empty name with everything else equal.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;
    CBuildingProperties& MergeWith(const CBuildingProperties& other);
    void ExcludeSize() override { ClearValid(kSize); }
    // A file older than format 0.27 holds the base part only: the record
    // keeps its other values.
    void Serialize(CMapArchive& archive) override;

    int GetSize() const { return m_size; }
    void SetSize(int size) { StoreValid(m_size, size, kSize); }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CTextureProp GetOuterTexture() const { return m_outerTexture; }
    void SetOuterTexture(const CTextureProp& texture) { m_outerTexture = texture; }
    CTextureProp GetInnerTexture() const { return m_innerTexture; }
    void SetInnerTexture(const CTextureProp& texture) { m_innerTexture = texture; }
    CRoofProp GetRoof() const { return m_roof; }
    void SetRoof(const CRoofProp& roof) { m_roof = roof; }

    auto Layers() { return std::tie(m_solidFill, m_outline, m_outerTexture, m_innerTexture, m_roof); }
    auto Layers() const { return std::tie(m_solidFill, m_outline, m_outerTexture, m_innerTexture, m_roof); }
    // The value records in the order of the archive element (Size comes
    // before them; see Serialize).
    auto ArchiveLayers() { return std::tie(m_innerTexture, m_solidFill, m_outline, m_outerTexture, m_roof); }

private:
    int32_t m_size = 0;
    CSolidFillProp m_solidFill;
    COutlineProp m_outline;
    CTextureProp m_outerTexture;
    CTextureProp m_innerTexture;
    CRoofProp m_roof;
};
