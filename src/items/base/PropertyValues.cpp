/*
 * Gives the value records of map items (name, fill, shadow, soft edge, roof, image, font, texture,
 * outline, shore edge, wall edge) their copying, merging, comparing, filling and archiving. A
 * record pairs its fields with flags in the CValueMask base: assignment and merging work field by
 * field under those flags, and equality compares the mask along with the values. Some records nest
 * others, a texture in an outline or a wall edge and an outline in a shore edge, and the
 * operations pass down to them. One Serialize serves both reading and writing, so the order of its
 * exchanges is the layout of the file.
 */
#include "items/base/PropertyValues.h"

#include "document/MapArchive.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Upper bound for amounts that have no natural maximum, and the largest font size that can still
// be cast to int32_t when an older file is read.
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Two-way exchanges of the kinds of value the records hold, with the ranges
// that reading keeps.
void ExchangePercent(CMapArchive& ar, PropertyKey key, int& value)
{
    // Both ends belong to the range, the same 0 to 100 that ColorWithOpacity clamps to.
    ar.ExchangeInt(key, value, 0, 100);
}

// For sizes, scales and levels: zero is in range, a negative number is not, and a scale above 100
// such as 250 is an ordinary value.
void ExchangeAmount(CMapArchive& ar, PropertyKey key, int& value)
{
    ar.ExchangeInt(key, value, 0, kIntMax);
}

}  // namespace

// Builds a colour whose top byte is the opacity and whose lower three bytes are those of the
// colour given. Whatever the colour had in its top byte is dropped: 0xFF336699 at opacity 50 gives
// 0x7F336699.
uint32_t ColorWithOpacity(uint32_t color, int opacity)
{
    // Clamping first keeps the result within a byte, so 130 counts as 100 and -5 as 0. Multiplying
    // before dividing matters in whole numbers, since 50 / 100 would already be 0; as written 50
    // gives 12750 / 100 = 127, with the fraction cut off.
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(opacity, 0, 100) * 255 / 100);
    return (alpha << 24) | (color & 0x00FFFFFFu);
}

// ---- CNameProp -------------------------------------------------------------------------------

CNameProp& CNameProp::operator=(const CNameProp& other)
{
    // The base's assignment comes before the fields, and each field is then handed over with its
    // own flag. The other records keep the same order. A new field needs a line of its own here,
    // or assignment leaves it at its old value.
    CValueMask::operator=(other);
    CopyIfValid(m_name, other.m_name, kName);
    return *this;
}

// A merged name gives up its flag without a look at the other record, so even two equal names
// leave it not valid. The text in m_name is not touched.
CNameProp& CNameProp::MergeWith(const CNameProp& /*other*/)
{
    ClearValid(kName);
    return *this;
}

bool CNameProp::operator==(const CNameProp& other) const
{
    // The mask counts as part of the value: two records with the same text but different flags are
    // unequal.
    return m_name == other.m_name && m_valid == other.m_valid;
}

void CNameProp::Serialize(CMapArchive& ar, int /*major*/, int /*minor*/)
{
    ar.BeginSubRecord(SUBRECORD_NAME);
    ar.ExchangeBool(PropertyKey::Show, m_show);
    ar.ExchangeString(PropertyKey::Text, m_name, 0);
    ar.EndElement();
}

// ---- CSolidFillProp ----------------------------------------------------------------------------

CSolidFillProp& CSolidFillProp::operator=(const CSolidFillProp& other)
{
    CValueMask::operator=(other);
    CopyIfValid(m_show, other.m_show, kShow);
    CopyIfValid(m_style, other.m_style, kStyle);
    CopyIfValid(m_opacity, other.m_opacity, kOpacity);
    CopyIfValid(m_color, other.m_color, kColor);
    return *this;
}

// Folds another record into this one by comparing field by field: a flag is kept where both agree
// and given up where they differ. The values themselves stay this record's own, so after a merge a
// field is meaningful only together with its flag.
CSolidFillProp& CSolidFillProp::MergeWith(const CSolidFillProp& other)
{
    KeepValidIf(kShow, m_show == other.m_show);
    KeepValidIf(kStyle, m_style == other.m_style);
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    // Colours go through ColorsMatchRgb and not ==, here and in operator== alike, so that merging
    // and comparing agree on when two colours are the same.
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    return *this;
}

bool CSolidFillProp::operator==(const CSolidFillProp& other) const
{
    return m_show == other.m_show && m_opacity == other.m_opacity && m_style == other.m_style &&
           ColorsMatchRgb(m_color, other.m_color) && m_valid == other.m_valid;
}

// Stores the values as given: no range is checked, and the validity flags are left as they were. A
// caller that needs the fields marked valid has to see to that separately. The Set methods of the
// other records leave their own mask alone in the same way.
void CSolidFillProp::Set(bool show, int opacity, uint32_t color, int style)
{
    m_show = show;
    m_opacity = opacity;
    m_color = color;
    m_style = style;
}

void CSolidFillProp::Serialize(CMapArchive& ar, int /*major*/, int /*minor*/)
{
    ar.BeginSubRecord(SUBRECORD_SOLID_FILL);
    ar.ExchangeBool(PropertyKey::Show, m_show);
    ExchangePercent(ar, PropertyKey::Opacity, m_opacity);
    // The fill style shares its key with the line style of COutlineProp, but lies in a sub-record
    // of its own and is exchanged without a range.
    ar.ExchangeInt(PropertyKey::OutlineStyle, m_style);
    ar.ExchangeUInt(PropertyKey::Color, m_color);
    ar.EndElement();
}

// ---- CShadowProp ------------------------------------------------------------------------------

CShadowProp& CShadowProp::operator=(const CShadowProp& other)
{
    CValueMask::operator=(other);
    CopyIfValid(m_show, other.m_show, kShow);
    CopyIfValid(m_size, other.m_size, kSize);
    CopyIfValid(m_opacity, other.m_opacity, kOpacity);
    CopyIfValid(m_color, other.m_color, kColor);
    return *this;
}

// Example: this record has size 5 and opacity 40, the other size 8 and opacity 40. kSize is given
// up, kOpacity is kept, and m_size still reads 5.
CShadowProp& CShadowProp::MergeWith(const CShadowProp& other)
{
    KeepValidIf(kShow, m_show == other.m_show);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    return *this;
}

bool CShadowProp::operator==(const CShadowProp& other) const
{
    return m_show == other.m_show && m_size == other.m_size && m_opacity == other.m_opacity &&
           ColorsMatchRgb(m_color, other.m_color) && m_valid == other.m_valid;
}

void CShadowProp::Set(bool show, int size, int opacity, uint32_t color)
{
    m_show = show;
    m_size = size;
    m_opacity = opacity;
    m_color = color;
}

void CShadowProp::Serialize(CMapArchive& ar, int /*major*/, int /*minor*/)
{
    ar.BeginSubRecord(SUBRECORD_SHADOW);
    ar.ExchangeBool(PropertyKey::Show, m_show);
    // The size is bounded below only, the opacity on both sides; Set applies neither bound, so a
    // record filled in memory can hold values outside them.
    ExchangeAmount(ar, PropertyKey::Size, m_size);
    ExchangePercent(ar, PropertyKey::Opacity, m_opacity);
    ar.ExchangeUInt(PropertyKey::Color, m_color);
    ar.EndElement();
}

// ---- CSoftEdgeProp ----------------------------------------------------------------------------

CSoftEdgeProp& CSoftEdgeProp::operator=(const CSoftEdgeProp& other)
{
    CValueMask::operator=(other);
    CopyIfValid(m_show, other.m_show, kShow);
    CopyIfValid(m_size, other.m_size, kSize);
    return *this;
}

CSoftEdgeProp& CSoftEdgeProp::MergeWith(const CSoftEdgeProp& other)
{
    KeepValidIf(kShow, m_show == other.m_show);
    KeepValidIf(kSize, m_size == other.m_size);
    return *this;
}

bool CSoftEdgeProp::operator==(const CSoftEdgeProp& other) const
{
    return m_show == other.m_show && m_size == other.m_size && m_valid == other.m_valid;
}

void CSoftEdgeProp::Set(bool show, int size)
{
    m_show = show;
    m_size = size;
}

// The sequence show, size is fixed by existing files. A field added later has to be exchanged
// under a format check, as CTextureProp does for its newer ones.
void CSoftEdgeProp::Serialize(CMapArchive& ar, int /*major*/, int /*minor*/)
{
    ar.BeginSubRecord(SUBRECORD_SOFT_EDGE);
    ar.ExchangeBool(PropertyKey::Show, m_show);
    ExchangeAmount(ar, PropertyKey::Size, m_size);
    ar.EndElement();
}

// ---- CRoofProp -------------------------------------------------------------------------------

CRoofProp& CRoofProp::operator=(const CRoofProp& other)
{
    CValueMask::operator=(other);
    CopyIfValid(m_show, other.m_show, kShow);
    CopyIfValid(m_addShowShade, other.m_addShowShade, kAddShowShade);
    CopyIfValid(m_size, other.m_size, kSize);
    CopyIfValid(m_shadeAngle, other.m_shadeAngle, kShadeAngle);
    CopyIfValid(m_color, other.m_color, kColor);
    CopyIfValid(m_type, other.m_type, kType);
    return *this;
}

CRoofProp& CRoofProp::MergeWith(const CRoofProp& other)
{
    KeepValidIf(kShow, m_show == other.m_show);
    KeepValidIf(kAddShowShade, m_addShowShade == other.m_addShowShade);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kShadeAngle, m_shadeAngle == other.m_shadeAngle);
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    KeepValidIf(kType, m_type == other.m_type);
    return *this;
}

bool CRoofProp::operator==(const CRoofProp& other) const
{
    return m_show == other.m_show && m_addShowShade == other.m_addShowShade && m_size == other.m_size &&
           m_shadeAngle == other.m_shadeAngle && ColorsMatchRgb(m_color, other.m_color) && m_type == other.m_type &&
           m_valid == other.m_valid;
}

// The colour stands second here, ahead of the size, while CShadowProp::Set takes it last. Since
// bool, int and uint32_t convert into one another silently, arguments in the wrong order still
// compile.
void CRoofProp::Set(bool show, uint32_t color, int size, bool addShowShade, int shadeAngle, int type)
{
    m_show = show;
    m_color = color;
    m_size = size;
    m_addShowShade = addShowShade;
    m_shadeAngle = shadeAngle;
    m_type = type;
}

void CRoofProp::Serialize(CMapArchive& ar, int /*major*/, int /*minor*/)
{
    ar.BeginSubRecord(SUBRECORD_ROOF);
    ar.ExchangeBool(PropertyKey::Show, m_show);
    ar.ExchangeBool(PropertyKey::AddShowShade, m_addShowShade);
    // Neither the angle nor the type is given a range, so code that uses them has to cope with
    // whatever number the file held.
    ar.ExchangeInt(PropertyKey::ShadeAngle, m_shadeAngle);
    ExchangeAmount(ar, PropertyKey::Size, m_size);
    ar.ExchangeUInt(PropertyKey::Color, m_color);
    ar.ExchangeInt(PropertyKey::Type, m_type);
    ar.EndElement();
}

// ---- CImageProp ------------------------------------------------------------------------------

CImageProp& CImageProp::operator=(const CImageProp& other)
{
    CValueMask::operator=(other);
    CopyIfValid(m_path, other.m_path, kPath);
    // Path and name share the one flag kPath, because together they say which image is meant;
    // there is no separate flag for the name.
    CopyIfValid(m_name, other.m_name, kPath);
    CopyIfValid(m_show, other.m_show, kShow);
    CopyIfValid(m_autoFit, other.m_autoFit, kAutoFit);
    CopyIfValid(m_scale, other.m_scale, kScale);
    CopyIfValid(m_opacity, other.m_opacity, kOpacity);
    CopyIfValid(m_xOffset, other.m_xOffset, kXOffset);
    CopyIfValid(m_yOffset, other.m_yOffset, kYOffset);
    return *this;
}

CImageProp& CImageProp::MergeWith(const CImageProp& other)
{
    // Both parts must agree for the shared flag to stay. Two tests under the same flag would have
    // to be kept in step; one combined test cannot drift apart.
    KeepValidIf(kPath, m_path == other.m_path && m_name == other.m_name);
    KeepValidIf(kShow, m_show == other.m_show);
    KeepValidIf(kAutoFit, m_autoFit == other.m_autoFit);
    KeepValidIf(kScale, m_scale == other.m_scale);
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    KeepValidIf(kXOffset, m_xOffset == other.m_xOffset);
    KeepValidIf(kYOffset, m_yOffset == other.m_yOffset);
    return *this;
}

bool CImageProp::operator==(const CImageProp& other) const
{
    return m_show == other.m_show && m_path == other.m_path && m_name == other.m_name && m_scale == other.m_scale &&
           m_opacity == other.m_opacity && m_xOffset == other.m_xOffset && m_yOffset == other.m_yOffset &&
           m_autoFit == other.m_autoFit && m_valid == other.m_valid;
}

void CImageProp::Set(bool show, bool autoFit, const wxString& path, const wxString& name, int scale, int opacity,
                     int xOffset, int yOffset)
{
    m_show = show;
    m_autoFit = autoFit;
    m_path = path;
    m_name = name;
    m_scale = scale;
    m_opacity = opacity;
    m_xOffset = xOffset;
    m_yOffset = yOffset;
}

// The last component of the path with its extension, as wxFileName splits it, so the separators
// follow the platform's rules. This reads m_path and not m_name.
wxString CImageProp::GetFileName() const
{
    return wxFileName(m_path).GetFullName();
}

// Returns the name of the folder directly above the file, without the rest of the path:
// "a/b/c.png" gives "b". Only '/' is taken as a separator. A path without one comes back whole, an
// empty path as empty, and a file directly under the root, "/c.png", gives an empty string.
wxString CImageProp::GetParentFolderName() const
{
    const size_t last = m_path.rfind('/');
    if (last == wxString::npos)
        return m_path;
    // With the slash at index 0, last - 1 would wrap round to npos and the search would start from
    // the end, finding the same slash again; the result for "/c.png" would then be the file name.
    // That case is therefore settled as having no earlier slash.
    const size_t before = last == 0 ? wxString::npos : m_path.rfind('/', last - 1);
    // In "a/b/c.png" the slashes are at 1 and 3, so the start is 2 and the length 3 - 2 = 1. In
    // "b/c.png" there is no earlier slash, and the folder begins at 0.
    const size_t start = before == wxString::npos ? 0 : before + 1;
    return m_path.substr(start, last - start);
}

void CImageProp::Serialize(CMapArchive& ar, int /*major*/, int /*minor*/)
{
    ar.BeginSubRecord(SUBRECORD_IMAGE);
    ar.ExchangeBool(PropertyKey::Show, m_show);
    ExchangeAmount(ar, PropertyKey::Scale, m_scale);
    ExchangePercent(ar, PropertyKey::Opacity, m_opacity);
    // Offsets carry no range, unlike the scale and opacity above, so negative ones can be
    // exchanged.
    ar.ExchangeInt(PropertyKey::XOffset, m_xOffset);
    ar.ExchangeInt(PropertyKey::YOffset, m_yOffset);
    ar.ExchangeBool(PropertyKey::AutoFit, m_autoFit);
    // Path and name use the same key and are told apart by the index, 0 and 1. Swapping the
    // indexes would swap the two strings when existing files are read.
    ar.ExchangeString(PropertyKey::Text, m_path, 0);
    ar.ExchangeString(PropertyKey::Text, m_name, 1);
    ar.EndElement();
}

// ---- CFontProp -------------------------------------------------------------------------------

CFontProp& CFontProp::operator=(const CFontProp& other)
{
    CValueMask::operator=(other);
    CopyIfValid(m_face, other.m_face, kFace);
    CopyIfValid(m_size, other.m_size, kSize);
    CopyIfValid(m_bold, other.m_bold, kBold);
    CopyIfValid(m_italic, other.m_italic, kItalic);
    CopyIfValid(m_underlined, other.m_underlined, kUnderlined);
    CopyIfValid(m_color, other.m_color, kColor);
    return *this;
}

CFontProp& CFontProp::MergeWith(const CFontProp& other)
{
    KeepValidIf(kFace, m_face == other.m_face);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kBold, m_bold == other.m_bold);
    KeepValidIf(kItalic, m_italic == other.m_italic);
    KeepValidIf(kUnderlined, m_underlined == other.m_underlined);
    // Compared with plain ==, so a difference in the top byte alone is enough to give up the flag.
    // operator== compares the font colour in the same way.
    KeepValidIf(kColor, m_color == other.m_color);
    return *this;
}

bool CFontProp::operator==(const CFontProp& other) const
{
    return m_face == other.m_face && m_size == other.m_size && m_bold == other.m_bold && m_italic == other.m_italic &&
           m_underlined == other.m_underlined && m_color == other.m_color && m_valid == other.m_valid;
}

// The size comes in as whole points, though the field is exchanged as a double and can hold a
// fraction after reading or copying.
void CFontProp::Set(const wxString& face, int size, bool bold, bool italic, bool underlined, uint32_t color)
{
    m_face = face;
    m_size = size;
    m_bold = bold;
    m_italic = italic;
    m_underlined = underlined;
    m_color = color;
}

// Writing always uses the current layout, with the size as a double, whatever version numbers are
// passed; those steer reading only. Both branches exchange the size at the same place in the
// sequence, between the face and the bold flag.
void CFontProp::Serialize(CMapArchive& ar, int major, int minor)
{
    ar.BeginSubRecord(SUBRECORD_FONT);
    ar.ExchangeString(PropertyKey::Face, m_face, 0);
    if (ar.IsStoring() || IsFormatAtLeast(major, minor, kDoubleSizeSince)) {
        ar.ExchangeDouble(PropertyKey::Size, m_size);
    } else {
        // Older formats hold whole points; without one the current size,
        // cut to whole points, stands.
        int32_t whole = std::isfinite(m_size) ? static_cast<int32_t>(std::clamp(m_size, 0.0, double(kIntMax))) : 0;
        (void)ar.ReadInt(PropertyKey::Size, whole);
        // With 12.7 as the current size, the value prepared for the read is 12. A current size
        // that is not finite starts from 0, and the clamp bounds the others, because casting a
        // double outside the range of int32_t is undefined.
        m_size = whole;
    }
    // Written as a negated test so that NaN, which fails every ordering comparison, is caught
    // along with negative sizes; m_size < 0 would let it through. An infinite size is not changed
    // here. When storing, the size is written as it stands.
    if (!ar.IsStoring() && !(m_size >= 0))
        m_size = 0;
    ar.ExchangeBool(PropertyKey::Bold, m_bold);
    ar.ExchangeBool(PropertyKey::Italic, m_italic);
    ar.ExchangeBool(PropertyKey::Underlined, m_underlined);
    ar.ExchangeUInt(PropertyKey::Color, m_color);
    ar.EndElement();
}

// ---- CTextureProp ----------------------------------------------------------------------------

CTextureProp& CTextureProp::operator=(const CTextureProp& other)
{
    CValueMask::operator=(other);
    CopyIfValid(m_show, other.m_show, kShow);
    CopyIfValid(m_textureWrap, other.m_textureWrap, kTextureWrap);
    CopyIfValid(m_scale, other.m_scale, kScale);
    CopyIfValid(m_opacity, other.m_opacity, kOpacity);
    CopyIfValid(m_folder, other.m_folder, kFolder);
    CopyIfValid(m_name, other.m_name, kName);
    CopyIfValid(m_color, other.m_color, kColor);
    CopyIfValid(m_angle, other.m_angle, kAngle);
    CopyIfValid(m_colorBlendMode, other.m_colorBlendMode, kColorBlendMode);
    return *this;
}

// Folder and name have separate flags, unlike the path and name of CImageProp. Two textures of the
// same name in different folders therefore keep kName and give up kFolder.
CTextureProp& CTextureProp::MergeWith(const CTextureProp& other)
{
    KeepValidIf(kShow, m_show == other.m_show);
    KeepValidIf(kTextureWrap, m_textureWrap == other.m_textureWrap);
    KeepValidIf(kScale, m_scale == other.m_scale);
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    KeepValidIf(kFolder, m_folder == other.m_folder);
    KeepValidIf(kName, m_name == other.m_name);
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    KeepValidIf(kAngle, m_angle == other.m_angle);
    KeepValidIf(kColorBlendMode, m_colorBlendMode == other.m_colorBlendMode);
    return *this;
}

bool CTextureProp::operator==(const CTextureProp& other) const
{
    return m_name == other.m_name && m_folder == other.m_folder && m_show == other.m_show && m_scale == other.m_scale &&
           m_opacity == other.m_opacity && ColorsMatchRgb(m_color, other.m_color) && m_valid == other.m_valid &&
           m_angle == other.m_angle && m_textureWrap == other.m_textureWrap &&
           m_colorBlendMode == other.m_colorBlendMode;
}

void CTextureProp::Set(bool show, int scale, int opacity, const wxString& name, const wxString& folder, double angle,
                       uint32_t color, bool textureWrap, int colorBlendMode)
{
    m_show = show;
    m_scale = scale;
    m_opacity = opacity;
    m_name = name;
    m_folder = folder;
    m_angle = angle;
    m_color = color;
    m_textureWrap = textureWrap;
    m_colorBlendMode = colorBlendMode;
}

void CTextureProp::Serialize(CMapArchive& ar, int major, int minor)
{
    // Exchanged whether or not the main frame exists: skipping the fields
    // while there is none would shift every later value of a file read at
    // start-up.
    ar.BeginSubRecord(SUBRECORD_TEXTURE);
    ar.ExchangeBool(PropertyKey::Show, m_show);
    ExchangeAmount(ar, PropertyKey::Scale, m_scale);
    ExchangePercent(ar, PropertyKey::Opacity, m_opacity);
    // The folder has index 0 and the name index 1, the reverse of the parameter order of Set.
    ar.ExchangeString(PropertyKey::Text, m_folder, 0);
    ar.ExchangeString(PropertyKey::Text, m_name, 1);
    ar.ExchangeUInt(PropertyKey::Color, m_color);
    ar.ExchangeDouble(PropertyKey::Angle, m_angle);
    // A file older than this field leaves m_textureWrap at whatever the record held before the
    // read. Trying to exchange it anyway would take the place of a value that such a file does not
    // have.
    if (ar.IsStoring() || IsFormatAtLeast(major, minor, kTextureWrapSince))
        ar.ExchangeBool(PropertyKey::TextureWrap, m_textureWrap);
    // Here an older file does set the field: the blend mode becomes additive, whatever the record
    // held before. The range passed depends on the order of the constants, so a mode added outside
    // multiply to alpha needs the bounds changed.
    if (ar.IsStoring() || IsFormatAtLeast(major, minor, kColorBlendModeSince))
        ar.ExchangeInt(PropertyKey::ColorBlendMode, m_colorBlendMode, TEXTURE_BLEND_MULTIPLY, TEXTURE_BLEND_ALPHA);
    else
        m_colorBlendMode = TEXTURE_BLEND_ADDITIVE;
    ar.EndElement();
}

// ---- COutlineProp ----------------------------------------------------------------------------

COutlineProp& COutlineProp::operator=(const COutlineProp& other)
{
    CValueMask::operator=(other);
    CopyIfValid(m_show, other.m_show, kShow);
    CopyIfValid(m_size, other.m_size, kSize);
    CopyIfValid(m_style, other.m_style, kStyle);
    CopyIfValid(m_color, other.m_color, kColor);
    CopyIfValid(m_opacity, other.m_opacity, kOpacity);
    // The nested texture has no flag in this mask. It is assigned through its own operator=, which
    // goes by the texture's flags, and the step is skipped when a record is assigned to itself.
    if (this != &other)
        m_texture = other.m_texture;
    return *this;
}

COutlineProp& COutlineProp::MergeWith(const COutlineProp& other)
{
    KeepValidIf(kShow, m_show == other.m_show);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kStyle, m_style == other.m_style);
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    // The texture merges under its own mask, so a differing texture name costs the outline none of
    // its own flags.
    m_texture.MergeWith(other.m_texture);
    return *this;
}

bool COutlineProp::operator==(const COutlineProp& other) const
{
    return m_show == other.m_show && m_opacity == other.m_opacity && m_size == other.m_size &&
           m_style == other.m_style && ColorsMatchRgb(m_color, other.m_color) && m_texture == other.m_texture &&
           m_valid == other.m_valid;
}

void COutlineProp::Set(bool show, int size, int style, uint32_t color, int opacity, const wxString& textureName,
                       const wxString& textureFolder)
{
    m_show = show;
    m_size = size;
    m_style = style;
    m_color = color;
    m_opacity = opacity;
    // The texture is reset around the name and folder: not shown, scale 100, opacity 100, angle 0,
    // colour 0, no wrap, additive blending. Naming a texture here does not switch it on, and
    // settings it had before are lost.
    m_texture.Set(false, 100, 100, textureName, textureFolder, 0.0, 0x00000000, false, TEXTURE_BLEND_ADDITIVE);
}

// Marks the nested texture's fields as well. The base alone would cover just the outline's own
// flags, and copying or merging the texture goes by a mask of its own.
void COutlineProp::SetAllValid()
{
    CValueMask::SetAllValid();
    m_texture.SetAllValid();
}

void COutlineProp::Serialize(CMapArchive& ar, int major, int minor)
{
    ar.BeginSubRecord(SUBRECORD_OUTLINE);
    ar.ExchangeBool(PropertyKey::Show, m_show);
    ExchangeAmount(ar, PropertyKey::Size, m_size);
    ExchangePercent(ar, PropertyKey::Opacity, m_opacity);
    ar.ExchangeUInt(PropertyKey::Color, m_color);
    ar.ExchangeInt(PropertyKey::OutlineStyle, m_style, 0, kLastStyle);
    // The texture's sub-record lies inside the outline's, before its EndElement. The version
    // numbers are passed on because the texture has fields that depend on them, even though the
    // outline's own do not.
    m_texture.Serialize(ar, major, minor);
    ar.EndElement();
}

// ---- CShoreEdgeProp --------------------------------------------------------------------------

CShoreEdgeProp& CShoreEdgeProp::operator=(const CShoreEdgeProp& other)
{
    CValueMask::operator=(other);
    CopyIfValid(m_show, other.m_show, kShow);
    CopyIfValid(m_type, other.m_type, kType);
    CopyIfValid(m_level, other.m_level, kLevel);
    CopyIfValid(m_size, other.m_size, kSize);
    CopyIfValid(m_scale, other.m_scale, kScale);
    CopyIfValid(m_color, other.m_color, kColor);
    CopyIfValid(m_lineFade, other.m_lineFade, kLineFade);
    CopyIfValid(m_progDash, other.m_progDash, kProgDash);
    CopyIfValid(m_textureName, other.m_textureName, kTextureName);
    CopyIfValid(m_textureFolder, other.m_textureFolder, kTextureFolder);
    // The nested outline is copied by its own flags, and it copies its texture in turn, so the
    // assignment goes down three levels.
    if (this != &other)
        m_outline = other.m_outline;
    return *this;
}

CShoreEdgeProp& CShoreEdgeProp::MergeWith(const CShoreEdgeProp& other)
{
    KeepValidIf(kShow, m_show == other.m_show);
    KeepValidIf(kType, m_type == other.m_type);
    KeepValidIf(kLevel, m_level == other.m_level);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kScale, m_scale == other.m_scale);
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    KeepValidIf(kLineFade, m_lineFade == other.m_lineFade);
    KeepValidIf(kProgDash, m_progDash == other.m_progDash);
    KeepValidIf(kTextureName, m_textureName == other.m_textureName);
    KeepValidIf(kTextureFolder, m_textureFolder == other.m_textureFolder);
    // Goes down into the outline and from there into its texture; a difference found there changes
    // those masks and not this one.
    m_outline.MergeWith(other.m_outline);
    return *this;
}

bool CShoreEdgeProp::operator==(const CShoreEdgeProp& other) const
{
    return m_show == other.m_show && m_type == other.m_type && m_level == other.m_level && m_size == other.m_size &&
           m_scale == other.m_scale && ColorsMatchRgb(m_color, other.m_color) && m_lineFade == other.m_lineFade &&
           m_progDash == other.m_progDash && m_textureName == other.m_textureName &&
           m_textureFolder == other.m_textureFolder && m_outline == other.m_outline && m_valid == other.m_valid;
}

// Many neighbouring parameters have the same type, so a swapped pair, such as level and size,
// compiles without complaint.
void CShoreEdgeProp::Set(bool show, int type, int level, int size, int scale, uint32_t color, bool lineFade,
                         bool progDash, const wxString& textureName, const wxString& textureFolder, int outlineSize,
                         int outlineStyle, int outlineOpacity)
{
    m_show = show;
    m_type = type;
    m_level = level;
    m_size = size;
    m_scale = scale;
    m_color = color;
    m_lineFade = lineFade;
    m_progDash = progDash;
    m_textureName = textureName;
    m_textureFolder = textureFolder;
    // The outline takes the edge's own colour and is set as shown, whether or not the edge itself
    // is. The shore edge's texture is kept in this record, so the outline gets empty texture
    // strings; passing show here would tie the two switches together.
    m_outline.Set(true, outlineSize, outlineStyle, color, outlineOpacity, wxString(), wxString());
}

void CShoreEdgeProp::Serialize(CMapArchive& ar, int major, int minor)
{
    ar.BeginSubRecord(SUBRECORD_SHORE_EDGE);
    ar.ExchangeBool(PropertyKey::Show, m_show);
    ExchangeAmount(ar, PropertyKey::Level, m_level);
    ExchangeAmount(ar, PropertyKey::Size, m_size);
    ar.ExchangeUInt(PropertyKey::Color, m_color);
    ar.ExchangeInt(PropertyKey::Type, m_type, SHORE_EDGE_OUTLINE, SHORE_EDGE_STROKE);
    ExchangeAmount(ar, PropertyKey::Scale, m_scale);
    ar.ExchangeBool(PropertyKey::LineFade, m_lineFade);
    ar.ExchangeBool(PropertyKey::ProgDash, m_progDash);
    // The name has index 0 and the folder index 1, the opposite of CTextureProp. The two layouts
    // must not be brought into line, or existing files would be read with name and folder
    // exchanged.
    ar.ExchangeString(PropertyKey::Text, m_textureName, 0);
    ar.ExchangeString(PropertyKey::Text, m_textureFolder, 1);
    m_outline.Serialize(ar, major, minor);
    ar.EndElement();
}

// ---- CWallEdgeProp ---------------------------------------------------------------------------

CWallEdgeProp& CWallEdgeProp::operator=(const CWallEdgeProp& other)
{
    CValueMask::operator=(other);
    CopyIfValid(m_show, other.m_show, kShow);
    CopyIfValid(m_size, other.m_size, kSize);
    CopyIfValid(m_style, other.m_style, kStyle);
    CopyIfValid(m_color, other.m_color, kColor);
    CopyIfValid(m_showOutline, other.m_showOutline, kShowOutline);
    CopyIfValid(m_outlineColor, other.m_outlineColor, kOutlineColor);
    if (this != &other)
        m_texture = other.m_texture;
    return *this;
}

CWallEdgeProp& CWallEdgeProp::MergeWith(const CWallEdgeProp& other)
{
    KeepValidIf(kShow, m_show == other.m_show);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kStyle, m_style == other.m_style);
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    KeepValidIf(kShowOutline, m_showOutline == other.m_showOutline);
    // The outline has a colour and a flag of its own, so edges that agree in fill but not in
    // outline colour keep kColor and give up kOutlineColor.
    KeepValidIf(kOutlineColor, ColorsMatchRgb(m_outlineColor, other.m_outlineColor));
    m_texture.MergeWith(other.m_texture);
    return *this;
}

bool CWallEdgeProp::operator==(const CWallEdgeProp& other) const
{
    return m_show == other.m_show && m_size == other.m_size && m_style == other.m_style &&
           m_texture == other.m_texture && m_showOutline == other.m_showOutline &&
           ColorsMatchRgb(m_color, other.m_color) && ColorsMatchRgb(m_outlineColor, other.m_outlineColor) &&
           m_valid == other.m_valid;
}

// Takes a whole texture record, where COutlineProp::Set takes a name and folder and builds the
// rest from fixed values.
void CWallEdgeProp::Set(bool show, int size, int style, uint32_t color, const CTextureProp& texture, bool showOutline,
                        uint32_t outlineColor)
{
    m_show = show;
    m_size = size;
    m_style = style;
    m_color = color;
    // This runs the texture's operator=, not its Set, so the mask of the record passed in plays a
    // part: the caller should have its flags in order before the call.
    m_texture = texture;
    m_showOutline = showOutline;
    m_outlineColor = outlineColor;
}

void CWallEdgeProp::Serialize(CMapArchive& ar, int major, int minor)
{
    ar.BeginSubRecord(SUBRECORD_WALL_EDGE);
    ar.ExchangeBool(PropertyKey::Show, m_show);
    ExchangeAmount(ar, PropertyKey::Size, m_size);
    // The style has a key of its own and no range, while the outline's style is held between 0 and
    // kLastStyle.
    ar.ExchangeInt(PropertyKey::WallEdgeStyle, m_style);
    ar.ExchangeUInt(PropertyKey::Color, m_color);
    ar.ExchangeBool(PropertyKey::WallEdgeShowOutline, m_showOutline);
    ar.ExchangeUInt(PropertyKey::WallEdgeOutlineColor, m_outlineColor);
    // Comes last, after the edge's own fields, and carries the version numbers that the texture
    // needs to read older files.
    m_texture.Serialize(ar, major, minor);
    ar.EndElement();
}
