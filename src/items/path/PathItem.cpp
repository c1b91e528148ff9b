// The path item: its widths and bounds, the archive and the joins of the
// lines drawn onto it.
#include "items/path/PathItem.h"

#include "records/MapArchive.h"

#include <algorithm>
#include <cmath>

// --- The record -------------------------------------------------------------------------

CItemProperties* CPathItem::GetProperties()
{
    Base::GetProperties();
    TakeCommonWidth(m_properties);
    return &m_properties;
}

CPathProperties CPathItem::CopyProperties() const
{
    CPathProperties copy = Base::CopyProperties();
    TakeCommonWidth(copy);
    return copy;
}

void CPathItem::TakeCommonWidth(CPathProperties& record) const
{
    const std::vector<int>& widths = StartWidths();
    if (m_currentSubpath == -1 && record.GetUniformSize() && !widths.empty() && record.GetSize() != widths.front())
        record.SetSize(widths.front());
}

// --- Widths and bounds ------------------------------------------------------------------

double CPathItem::GetStrokeWidth()
{
    return double(WidestWidth()) + std::max(0, m_properties.GetOutline().GetSize());
}

double CPathItem::BoundsGrowth() const
{
    double grow = 0.5 * WidestWidth();
    const CSoftEdgeProp soft = m_properties.GetSoftEdge();
    if (soft.GetShow())
        grow += 0.5 * std::max(0, soft.GetSize());
    const COutlineProp edge = m_properties.GetOutline();
    if (edge.GetShow())
        grow += std::max(0, edge.GetSize());
    return grow;
}

std::tuple<bool, int, bool, int> CPathItem::BoundsKey() const
{
    const COutlineProp edge = m_properties.GetOutline();
    const CSoftEdgeProp soft = m_properties.GetSoftEdge();
    return {edge.GetShow(), edge.GetSize(), soft.GetShow(), soft.GetSize()};
}

double CPathItem::CapExtension(double ownAngle, double otherAngle, double otherWidth)
{
    return std::fabs(std::sin(ownAngle - otherAngle) * otherWidth * 0.5);
}

// --- Joins ------------------------------------------------------------------------------

void CPathItem::TakeGeometryFrom(CItem& incoming)
{
    // The new line runs on from the end it starts or ends on; the widths
    // follow the figures (the joined figure keeps the host's).
    JoinLinearItem(&incoming, true);
    FitWidthLists();
    m_properties.SetSize(m_properties.GetSize());
    RefitAfterGeometryChange(REFIT_INVALIDATE, REFIT_COMPOSITE);
}

// --- The archive ------------------------------------------------------------------------

void CPathItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    // The layout is the one of the file's own format, as the record's is.
    int fileMajor = 0;
    int fileMinor = 0;
    archive.GetFileVersion(&fileMajor, &fileMinor);
    if (archive.IsStoring() || IsFormatAtLeast(fileMajor, fileMinor, CPathProperties::kFullRecordSince)) {
        Base::Serialize(archive, major, minor, snapshot);
        return;
    }
    // The element of older files: the base record, the item path and the
    // base path, the position and the record.
    archive.BeginItemElement(ItemType::Path);
    CItem::Serialize(archive, major, minor, snapshot);
    ExchangePaths(archive);
    (void)archive.ReadPoint(PropertyKey::Position, m_position);
    m_properties.Serialize(archive);
    if (archive.IsOk()) {
        FitWidthLists();
        KeptOutlines().Clear();
        RefitBox();
    }
    archive.EndSection();
}

CPathItem::CPathItem() = default;
CPathItem::CPathItem(const CPathItem& other) = default;
CPathItem& CPathItem::operator=(const CPathItem& other) = default;
CPathItem::~CPathItem() = default;
