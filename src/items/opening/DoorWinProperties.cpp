#include "items/opening/DoorWinProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CDoorWinProperties::CDoorWinProperties()
{
    SetItemType(ItemType::DoorWindow);
    LoadDefaults(*CStyleRecord::Factory());
    m_lightBlocking = true;
}

CDoorWinProperties& CDoorWinProperties::operator=(const CDoorWinProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    if (other.IsValid(kSize))
        m_size = other.m_size;
    if (other.IsValid(kDoorFollow))
        m_doorFollow = other.m_doorFollow;
    if (other.IsValid(kDoorOpen))
        m_doorOpen = other.m_doorOpen;
    if (other.IsValid(kDoorFlipHinge))
        m_doorFlipHinge = other.m_doorFlipHinge;
    if (other.IsValid(kDoorFlipOpen))
        m_doorFlipOpen = other.m_doorFlipOpen;
    if (other.IsValid(kDoorStyle))
        m_doorStyle = other.m_doorStyle;
    if (other.IsValid(kDoorDepth))
        m_doorDepth = other.m_doorDepth;
    m_fill = other.m_fill;
    m_outline = other.m_outline;
    m_texture = other.m_texture;
    return *this;
}

CItemProperties* CDoorWinProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CDoorWinProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CDoorWinProperties::SetAllValid()
{
    m_fill.SetAllValid();
    m_outline.SetAllValid();
    m_texture.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CDoorWinProperties::DrawsLike(const CDoorWinProperties& other) const
{
    return m_size == other.m_size && m_doorFollow == other.m_doorFollow && m_doorOpen == other.m_doorOpen &&
           m_doorFlipHinge == other.m_doorFlipHinge && m_doorFlipOpen == other.m_doorFlipOpen &&
           m_doorStyle == other.m_doorStyle && m_doorDepth == other.m_doorDepth && m_fill == other.m_fill &&
           m_outline == other.m_outline && m_texture == other.m_texture;
}

bool CDoorWinProperties::operator==(const CDoorWinProperties& other) const
{
    return m_name == other.m_name && DrawsLike(other) && m_lightBlocking == other.m_lightBlocking;
}

bool CDoorWinProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* opening = dynamic_cast<const CDoorWinProperties*>(&incoming);
    return opening && HasOtherName(*opening) && DrawsLike(*opening) && m_lightBlocking == opening->m_lightBlocking &&
           m_valid == opening->m_valid;
}

CDoorWinProperties& CDoorWinProperties::MergeWith(const CDoorWinProperties& other)
{
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kDoorFollow, m_doorFollow == other.m_doorFollow);
    KeepValidIf(kDoorOpen, m_doorOpen == other.m_doorOpen);
    KeepValidIf(kDoorFlipHinge, m_doorFlipHinge == other.m_doorFlipHinge);
    KeepValidIf(kDoorFlipOpen, m_doorFlipOpen == other.m_doorFlipOpen);
    KeepValidIf(kDoorStyle, m_doorStyle == other.m_doorStyle);
    KeepValidIf(kDoorDepth, m_doorDepth == other.m_doorDepth);
    KeepValidIf(kLightBlocking, m_lightBlocking == other.m_lightBlocking);
    CItemProperties::MergeWith(other);
    m_fill.MergeWith(other.m_fill);
    m_outline.MergeWith(other.m_outline);
    m_texture.MergeWith(other.m_texture);
    return *this;
}

void CDoorWinProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::DoorWindowBlock& block = style.DoorWindow;
    m_lightBlocking = true;
    m_name.Set(block.Name);
    m_size = block.Size;
    m_doorFollow = block.DoorFollow;
    m_doorOpen = block.DoorFlags;
    m_doorFlipHinge = block.DoorFlags;
    m_doorFlipOpen = block.DoorFlags;
    m_doorStyle = block.DoorStyle;
    m_doorDepth = block.DoorDepth;
    m_fill.Set(block.SolidFill.GetShow(), 100, block.SolidFill.GetColor(), 0);
    const COutlineProp& outline = block.DoorOutline;
    m_outline.Set(true, outline.GetSize(), 0, outline.GetColor(), 100, wxString(), wxString());
    const CTextureProp& texture = block.FillTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  texture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
}

void CDoorWinProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::DoorWindow);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    const bool storing = archive.IsStoring();
    if (!storing && !IsFormatAtLeast(major, minor, kFullRecordSince)) {
        archive.EndElement();
        return;
    }
    archive.ExchangeInt(PropertyKey::Size, m_size, kMinSize, kMaxSize);
    archive.ExchangeBool(PropertyKey::DoorFollow, m_doorFollow);
    archive.ExchangeBool(PropertyKey::DoorOpen, m_doorOpen);
    archive.ExchangeInt(PropertyKey::DoorStyle, m_doorStyle);
    archive.ExchangeInt(PropertyKey::DoorDepth, m_doorDepth);
    archive.ExchangeBool(PropertyKey::DoorFlipHinge, m_doorFlipHinge);
    archive.ExchangeBool(PropertyKey::DoorFlipOpen, m_doorFlipOpen);
    if (!storing) {
        // A style or depth no drawing knows is drawn as the default one.
        if (m_doorStyle < static_cast<int32_t>(DoorStyle::Plain) || m_doorStyle > static_cast<int32_t>(DoorStyle::Gap))
            m_doorStyle = static_cast<int32_t>(DoorStyle::Plain);
        if (m_doorDepth < static_cast<int32_t>(DoorDepth::SameAsWall) ||
            m_doorDepth > static_cast<int32_t>(DoorDepth::NarrowWithGap))
            m_doorDepth = static_cast<int32_t>(DoorDepth::Wide);
    }
    m_fill.Serialize(archive, major, minor);
    m_outline.Serialize(archive, major, minor);
    m_texture.Serialize(archive, major, minor);
    archive.EndElement();
}
