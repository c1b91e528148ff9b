#include "records/PropertyValues.h"

#include "records/MapArchive.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Writes or reads one plain field of a table row (ValueRecord.h).
template <typename Row>
void ExchangeField(CMapArchive& ar, typename Row::Value& value, const Row& f, int major, int minor)
{
    using T = typename Row::Value;
    const bool reading = !ar.IsStoring();
    if (reading && !IsFormatAtLeast(major, minor, f.since)) {
        switch (f.older) {
        case OlderFormat::Keep:
            return;
        case OlderFormat::Reset:
            if constexpr (std::is_same_v<T, int32_t>)
                value = f.olderValue;
            return;
        case OlderFormat::WholeNumber:
            if constexpr (std::is_same_v<T, double>) {
                // Without a stored value the current one, cut to a whole
                // number, stands.
                int32_t whole = std::isfinite(value) ? static_cast<int32_t>(std::clamp(
                                                           value, 0.0, double(std::numeric_limits<int32_t>::max())))
                                                     : 0;
                (void)ar.ReadInt(f.key, whole);
                value = whole;
                break;
            }
            return;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        ar.ExchangeBool(f.key, value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (f.clamped)
            ar.ExchangeInt(f.key, value, static_cast<int32_t>(f.first), static_cast<int32_t>(f.last));
        else
            ar.ExchangeInt(f.key, value);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        ar.ExchangeUInt(f.key, value);
    } else if constexpr (std::is_same_v<T, double>) {
        ar.ExchangeDouble(f.key, value);
    } else {
        static_assert(std::is_same_v<T, wxString>, "a field kind the archive does not exchange");
        ar.ExchangeString(f.key, value, f.textIndex);
    }
    // Doubles are kept in range whether or not a value was there to read.
    if constexpr (std::is_same_v<T, double>) {
        if (reading && f.clamped) {
            if (!(value >= f.first))
                value = f.first;
            else if (value > f.last)
                value = f.last;
        }
    }
}

}  // namespace

template <typename Self>
void CValueRecord<Self>::Serialize(CMapArchive& ar, int major, int minor)
{
    Self& self = Me();
    ar.BeginSubRecord(Self::kSubRecord);
    ForEachField([&](const auto& f) {
        if constexpr (std::remove_cvref_t<decltype(f)>::kEmbedded)
            (self.*f.member).Serialize(ar, major, minor);
        else
            ExchangeField(ar, self.*f.member, f, major, minor);
    });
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

wxString CImageProp::GetParentFolderName() const
{
    const size_t last = m_path.rfind('/');
    if (last == wxString::npos)
        return m_path;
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
    m_outline.Set(true, outlineSize, outlineStyle, color, outlineOpacity, wxString(), wxString());
}
