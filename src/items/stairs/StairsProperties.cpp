/*
 * Fills a staircase's record from a style record and streams it. Construction and LoadDefaults
 * both end in LoadDefaultsWithSize, which assigns the scalars directly and passes most sub-records
 * through helpers that copy chosen parts and fix the rest. Serialize leaves the walk over the
 * fields to the base, then settles the railing fill.
 */
#include "items/stairs/StairsProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CStairsProperties::CStairsProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

namespace {

void SetOutline(COutlineProp& target, const COutlineProp& from)
{
    target.Set(from.GetShow(), from.GetSize(), from.GetStyle(), from.GetColor(), from.GetOpacity(), wxString(),
               wxString());
}

void SetTexture(CTextureProp& target, const CTextureProp& from)
{
    // The blend is additive whatever blend the source texture has.
    target.Set(from.GetShow(), from.GetScale(), from.GetOpacity(), from.GetName(), from.GetFolder(), from.GetAngle(),
               from.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
}

void SetFill(CSolidFillProp& target, const CSolidFillProp& from)
{
    target.Set(from.GetShow(), from.GetOpacity(), from.GetColor(), 0);
}

}  // namespace

void CStairsProperties::LoadDefaults(const CStyleRecord& style)
{
    LoadDefaultsWithSize(style.Stairs.Size, style);
}

void CStairsProperties::LoadDefaultsWithSize(int size, const CStyleRecord& style)
{
    const CStyleRecord::StairsBlock& block = style.Stairs;
    m_name.Set(wxString());
    // The width comes from the caller, not from block.Size; plain assignment instead of the
    // setters leaves the valid bits alone.
    m_size = size;
    m_landing = block.Landing;
    m_treadWidth = block.TreadWidth;
    m_railingWidth = block.RailingWidth;
    m_railingShow = block.RailingShow;
    m_staggerTexture = block.StaggerTexture;
    m_invertDirection = block.InvertDirection;
    m_shadowing = block.Shadowing;
    m_depthShading = block.DepthShading;
    // The style's First parts dress the steps, its Second parts the railings; of ThirdOutline the
    // arrow takes only visibility and colour.
    SetOutline(m_stepOutline, block.FirstOutline);
    SetTexture(m_stepTexture, block.FirstTexture);
    SetFill(m_stepFill, block.FirstFill);
    SetFill(m_railingFill, block.SecondFill);
    SetTexture(m_railingTexture, block.SecondTexture);
    SetOutline(m_railingOutline, block.SecondOutline);
    m_directionArrow.Set(block.ThirdOutline.GetShow(), 2, 0, block.ThirdOutline.GetColor(), 100, wxString(),
                         wxString());
}

void CStairsProperties::Serialize(CMapArchive& archive)
{
    TItemPropertiesOf::Serialize(archive);
    // This must follow the base call, since a load would overwrite the opacity. Storing changes
    // the live record too. A 0.26 file fails the test, so the record's opacity stays.
    if (archive.IsStoring() || IsFormatAtLeast(GetFormatMajor(), GetFormatMinor(), kFullRecordSince))
        m_railingFill.SetOpacity(100);
}

// Instantiates the base's Serialize here, so other translation units can link to it without seeing
// its definition.
template void CStairsProperties::TItemPropertiesOf::Serialize(CMapArchive&);
