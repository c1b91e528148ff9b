#include "items/landmass/LandmassItem.h"

#include "document/MapArchive.h"

using Gdiplus::GraphicsPath;

CLandmassItem::CLandmassItem() : m_path(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
{
    m_type = static_cast<int32_t>(ItemType::Landmass);
    m_geometryKind = GEOMETRY_CLOSED;
}

CLandmassItem::CLandmassItem(const CLandmassItem& other) : CParentItem(other)
{
    m_type = static_cast<int32_t>(ItemType::Landmass);
    CopyOwnFields(other);
}

CLandmassItem& CLandmassItem::operator=(const CLandmassItem& other)
{
    if (this != &other) {
        CParentItem::operator=(other);
        CopyOwnFields(other);
    }
    return *this;
}

void CLandmassItem::CopyOwnFields(const CLandmassItem& other)
{
    m_path = CopyPath(other.m_path.get());
    m_properties = other.m_properties;
    m_isBase = other.m_isBase;
    m_shorelineVisible = other.m_shorelineVisible;
    m_mapSize = other.m_mapSize;
    m_symbolLibrary = other.m_symbolLibrary;
    m_textureLibrary = other.m_textureLibrary;
}

CItem* CLandmassItem::Clone() const
{
    return new CLandmassItem(*this);
}

bool CLandmassItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties || properties->GetItemType() != ItemType::Landmass)
        return false;
    m_properties.Assign(*properties);
    m_properties.SetAllValid();
    return true;
}

std::vector<CItem*>* CLandmassItem::GetChildrenOfType(int /*type*/)
{
    return nullptr;
}

void CLandmassItem::SetPictureLibraries(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary)
{
    m_symbolLibrary = featureLibrary;
    m_textureLibrary = textureLibrary;
}

int CLandmassItem::MakeBaseLandmass(Gdiplus::Bitmap** cell, const wxSize& mapSize)
{
    SetCacheSlots(m_renderCacheSlot, cell);
    m_isBase = true;
    m_mapSize = mapSize;
    m_id = NextId();
    return m_id;
}

void CLandmassItem::InitBaseLandmass(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary,
                                     Gdiplus::Bitmap** cell, const wxSize& mapSize)
{
    SetPictureLibraries(featureLibrary, textureLibrary);
    MakeBaseLandmass(cell, mapSize);
    RebuildSelectionBox();
    RebuildComposite(false, wxString());
}

void CLandmassItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    archive.BeginItemElement(ItemType::Landmass);
    CItem::Serialize(archive, major, minor, snapshot);
    if (archive.IsStoring()) {
        archive.WriteBool(PropertyKey::Base, m_isBase);
        archive.WritePath(m_path.get());
        archive.WritePath(m_basePath.get());
        archive.WriteBool(PropertyKey::IsShorelineVisible, m_shorelineVisible);
        m_properties.Serialize(archive);
        for (int list = 0; list < kChildListCount; ++list)
            archive.WriteCount(0);
        archive.EndSection();
        return;
    }

    InvalidateGeometry();
    (void)archive.ReadBool(PropertyKey::Base, m_isBase);
    GraphicsPath* path = nullptr;
    if (archive.ReadPath(path) >= 0)
        m_path.reset(path);
    GraphicsPath* basePath = nullptr;
    if (archive.ReadPath(basePath) >= 0)
        m_basePath.reset(basePath);
    if (IsFormatAtLeast(major, minor, 22))
        (void)archive.ReadBool(PropertyKey::IsShorelineVisible, m_shorelineVisible);
    m_properties.Serialize(archive);
    // Lists 1 to 26 in every format; light sources and contour regions
    // (lists 27, 28) from 0.22 and windroses (list 29) from 0.24, both only
    // within major version 0.
    int lists = 26;
    if (major == 0 && minor > 21)
        lists = 28;
    if (major == 0 && minor > 23)
        lists = kChildListCount;
    for (int list = 0; list < lists && archive.IsOk(); ++list) {
        int32_t count = 0;
        if (archive.ReadCount(count) && count > 0)
            archive.MarkDamaged("it holds items inside a landmass, which this version cannot read");
    }
    RebuildSelectionBox();
    archive.EndSection();
}
