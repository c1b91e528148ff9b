#include "items/river/RiverItem.h"

#include "records/StyleRecord.h"

// --- CRiverProperties -----------------------------------------------------------

CRiverProperties::CRiverProperties()
{
    // Every landmass holds a river record: the factory width is read once.
    static const int32_t width = CStyleRecord::Factory()->River.Size;
    m_size = width;
    m_endSize = width;
}

CRiverProperties& CRiverProperties::operator=(const CRiverProperties& other)
{
    if (this == &other)
        return *this;
    TChildProperties::operator=(other);
    if (other.IsValid(kSize))
        m_size = other.m_size;
    if (other.IsValid(kEndSize))
        m_endSize = other.m_endSize;
    return *this;
}

CItemProperties* CRiverProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CRiverProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CRiverProperties::ExcludeSize()
{
    ClearValid(kSize | kEndSize);
}

bool CRiverProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* river = dynamic_cast<const CRiverProperties*>(&incoming);
    return river && HasOtherName(*river) && m_size == river->m_size && m_endSize == river->m_endSize;
}

// --- CRiverItem ---------------------------------------------------------------------

void CRiverItem::StartFigure()
{
    m_branchSizes.push_back(m_properties.GetSize());
    m_branchEndSizes.push_back(m_properties.GetEndSize());
    m_path->StartFigure();
    if (m_basePath)
        m_basePath->StartFigure();
}

void CRiverItem::SetHostOutline(const Gdiplus::GraphicsPath* outline)
{
    m_hostOutline.reset(outline ? CItem::CopyPath(outline).release() : nullptr);
}

void CRiverItem::Reset()
{
    TChildItem::Reset();
    m_branchSizes.clear();
    m_branchEndSizes.clear();
    m_hostOutline.reset();
    m_startsOnCoast = false;
}
