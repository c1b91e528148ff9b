// The properties record of the boundary: its line (always drawn; Show only
// decides whether the bounds grow by its size), a translucent fill, an inner
// shadow along the line and a texture, with the name every record carries.
// Every boundary owns one; the boundary panel edits copies, themes and
// presets keep one, and a selection of several boundaries is shown as the
// merge of their records. Archive element "BoundaryProp": the base part,
// then the outline, fill, shadow and texture.
#pragma once

#include "records/LayeredProperties.h"
#include "records/PropertyValues.h"

class CStyleRecord;

class CBoundaryProperties : public TLayeredProperties<CBoundaryProperties, ItemType::Boundary> {
public:
    // Item type Boundary with the factory defaults of the style record, all
    // valid.
    CBoundaryProperties();
    CBoundaryProperties(const CBoundaryProperties& other) = default;
    CBoundaryProperties& operator=(const CBoundaryProperties& other)
    {
        if (this != &other)
            AssignLayers(other);
        return *this;
    }

    // The boundary values of the style record; the masks stay, the name
    // becomes empty.
    void LoadDefaults(const CStyleRecord& style);

    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CShadowProp GetShadow() const { return m_shadow; }
    void SetShadow(const CShadowProp& shadow) { m_shadow = shadow; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }

    auto Layers() { return std::tie(m_solidFill, m_outline, m_shadow, m_texture); }
    auto Layers() const { return std::tie(m_solidFill, m_outline, m_shadow, m_texture); }
    auto ArchiveLayers() { return std::tie(m_outline, m_solidFill, m_shadow, m_texture); }

private:
    COutlineProp m_outline;
    CSolidFillProp m_solidFill;
    CShadowProp m_shadow;
    CTextureProp m_texture;
};
