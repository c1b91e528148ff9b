/*
 * Gives guidelines their default look and copies, compares and stores it. Comparison rests on the
 * outline, while assignment also carries the valid mask, so equal records can still differ in
 * their masks or names.
 */
#include "map/GuidelineProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CGuidelineProperties::CGuidelineProperties()
{
    SetItemType(ItemType::Guideline);
    const COutlineProp pen = CStyleRecord::Factory()->Guideline.GuideOutline;
    // Set field by field so that the outline is shown and has no texture, whatever the style
    // record says about either.
    m_outline.Set(true, pen.GetSize(), pen.GetStyle(), pen.GetColor(), pen.GetOpacity(), wxString(), wxString());
}

CGuidelineProperties& CGuidelineProperties::operator=(const CGuidelineProperties& other)
{
    if (this != &other) {
        SetValidMask(other.GetValidMask());
        m_outline = other.m_outline;
    }
    return *this;
}

CItemProperties* CGuidelineProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CGuidelineProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CGuidelineProperties::SetAllValid()
{
    m_outline.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CGuidelineProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* guideline = dynamic_cast<const CGuidelineProperties*>(&incoming);
    return guideline && HasOtherName(incoming) && guideline->m_outline == m_outline;
}

void CGuidelineProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Guideline);
    CItemProperties::Serialize(archive);
    // The format numbers come from the record itself, as this Serialize gets none from its caller.
    m_outline.Serialize(archive, GetFormatMajor(), GetFormatMinor());
    archive.EndElement();
}
