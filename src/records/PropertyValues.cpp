/*
 * Fills value records from parameters or a style and exchanges them with an archive. The simple
 * records share one template that wraps the rows of their field table in a sub-record element; the
 * wall band exchanges its name and a flag by hand before its own rows. Records that hold other
 * records pass values and validity marks down to them by explicit calls.
 */
#include "records/PropertyValues.h"

#include "records/FieldArchive.h"
#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <wx/filename.h>

// The body is visible only here, so a record type whose Serialize is called from another source
// file needs its own instantiation below; without it the program does not link.
template <typename Self>
void CValueRecord<Self>::Serialize(CMapArchive& ar, int major, int minor)
{
    Self& self = Me();
    ar.BeginSubRecord(Self::kSubRecord);
    field_table::ExchangeRows(ar, self, major, minor);
    ar.EndElement();
}

template void CValueRecord<CNameProp>::Serialize(CMapArchive&, int, int);
template void CValueRecord<CSolidFillProp>::Serialize(CMapArchive&, int, int);
template void CValueRecord<CShadowProp>::Serialize(CMapArchive&, int, int);
template void CValueRecord<CSoftEdgeProp>::Serialize(CMapArchive&, int, int);
template void CValueRecord<CRoofProp>::Serialize(CMapArchive&, int, int);
template void CValueRecord<CImageProp>::Serialize(CMapArchive&, int, int);
template void CValueRecord<CFontProp>::Serialize(CMapArchive&, int, int);
template void CValueRecord<CTextureProp>::Serialize(CMapArchive&, int, int);
template void CValueRecord<COutlineProp>::Serialize(CMapArchive&, int, int);
template void CValueRecord<CShoreEdgeProp>::Serialize(CMapArchive&, int, int);
template void CValueRecord<CWallEdgeProp>::Serialize(CMapArchive&, int, int);

wxString CImageProp::GetFileName() const
{
    return wxFileName(m_path).GetFullName();
}

// Takes the text between the last two slashes: in "a/b/c.png" they are at 1 and 3, which gives
// "b". With one slash, as in "b/c.png", the text starts at 0; without a slash the whole path comes
// back.
wxString CImageProp::GetParentFolderName() const
{
    const size_t last = m_path.rfind('/');
    if (last == wxString::npos)
        return m_path;
    // For "/c.png" last is 0, and last - 1 would wrap to the largest size_t and find the same
    // slash again; with the test the result is empty.
    const size_t before = last == 0 ? wxString::npos : m_path.rfind('/', last - 1);
    const size_t start = before == wxString::npos ? 0 : before + 1;
    return m_path.substr(start, last - start);
}

void COutlineProp::Set(bool show, int size, int style, uint32_t color, int opacity, const wxString& textureName,
                       const wxString& textureFolder)
{
    SetFields(show, size, style, color, opacity);
    m_texture.Set(false, 100, 100, textureName, textureFolder, 0.0, 0x00000000, false, TEXTURE_BLEND_ADDITIVE);
}

void COutlineProp::SetAllValid()
{
    CValueMask::SetAllValid();
    m_texture.SetAllValid();
}

void CShoreEdgeProp::Set(bool show, int type, int level, int size, int scale, uint32_t color, bool lineFade,
                         bool progDash, const wxString& textureName, const wxString& textureFolder, int outlineSize,
                         int outlineStyle, int outlineOpacity)
{
    SetFields(show, type, level, size, scale, color, lineFade, progDash, textureName, textureFolder);
    // The outline is set as shown whatever show says, and takes the edge's own colour.
    m_outline.Set(true, outlineSize, outlineStyle, color, outlineOpacity, wxString(), wxString());
}

CWallBandProp::CWallBandProp()
{
    LoadDefaults(*CStyleRecord::Factory());
}

// Leaves m_name and m_lightBlocking as they are. The size comes from the caller rather than the
// style, and the outline is copied without its texture name and folder.
void CWallBandProp::LoadValues(int32_t size, const CStyleRecord& style)
{
    const CStyleRecord::Wall& wall = style.WallItem;
    m_show = wall.Show;
    m_size = size;
    m_showNotches = wall.ShowNotches;
    m_notchSize = wall.NotchSize;
    m_notchPosition = wall.NotchPosition;
    m_notchShape = wall.NotchShape;
    const COutlineProp& outline = wall.WallOutline;
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  wxString(), wxString());
    const CTextureProp& texture = wall.WallTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  texture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = wall.SolidFill;
    m_fill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
    const CShadowProp& stroke = wall.WallShadow;
    m_stroke.Set(stroke.GetShow(), stroke.GetSize(), stroke.GetOpacity(), stroke.GetColor());
}

void CWallBandProp::LoadDefaults(const CStyleRecord& style)
{
    LoadValues(style.WallItem.Size, style);
    m_name.Set(wxString());
}

void CWallBandProp::LoadDefaultsWithSize(int32_t size, const CStyleRecord& style)
{
    LoadValues(size, style);
}

void CWallBandProp::SetAllValid()
{
    CValueMask::SetAllValid();
    m_name.SetAllValid();
    m_fill.SetAllValid();
    m_outline.SetAllValid();
    m_texture.SetAllValid();
    m_stroke.SetAllValid();
}

void CWallBandProp::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.BeginSubRecord(kSubRecord);
    // The flag stands between the name and the other values. A binary file from before
    // kLightBlockingSince has no byte for it, so reading one would take the first byte of the next
    // value and shift everything after it.
    m_name.Serialize(archive, major, minor);
    // As a properties record writes and reads its LightBlocking.
    if (archive.IsStoring())
        archive.WriteBool(PropertyKey::LightBlocking, m_lightBlocking);
    else if (major == 0 && minor >= kLightBlockingSince)
        (void)archive.ReadBool(PropertyKey::LightBlocking, m_lightBlocking);  // a missing value keeps the flag
    ExchangeValues(archive, major, minor);
    archive.EndElement();
}

// Opens no element of its own, so the caller must have one open.
void CWallBandProp::ExchangeValues(CMapArchive& archive, int major, int minor)
{
    static constexpr auto kValues = ValueFields();
    field_table::ExchangeTableRows(archive, *this, kValues, major, minor);
}
