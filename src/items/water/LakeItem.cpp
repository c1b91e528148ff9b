#include "items/water/LakeItem.h"

#include "records/StyleRecord.h"

CLakeProperties::CLakeProperties()
{
    const CStyleRecord::WaterBlock& block = CStyleRecord::Factory()->Water;
    const COutlineProp& outline = block.WaterOutline;
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  wxString(), wxString());
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
    m_texture = block.FillTexture;
}

CLakeProperties& CLakeProperties::operator=(const CLakeProperties& other)
{
    if (this == &other)
        return *this;
    TChildProperties::operator=(other);
    m_outline = other.m_outline;
    m_solidFill = other.m_solidFill;
    m_texture = other.m_texture;
    return *this;
}

void CLakeProperties::Assign(const CItemProperties& source)
{
    if (const auto* lake = dynamic_cast<const CLakeProperties*>(&source))
        *this = *lake;
}

void CLakeProperties::SetAllValid()
{
    m_outline.SetAllValid();
    m_solidFill.SetAllValid();
    m_texture.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CLakeProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* lake = dynamic_cast<const CLakeProperties*>(&incoming);
    return lake && HasOtherName(*lake) && m_outline == lake->m_outline && m_solidFill == lake->m_solidFill &&
           m_texture == lake->m_texture;
}
