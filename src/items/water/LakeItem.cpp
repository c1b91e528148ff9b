// The lake item: construction and copying, the cut-out path, transforms, the
// end of a drag, committing a drawing, applying records and the archive.
#include "items/water/LakeItem.h"

#include "records/MapArchive.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const RectF kInvalidBounds(-1, -1, 0, 0);

// The pen width whose stroke outline moves each side by the inset.
constexpr double kCutoutPenWidth = 1.5;

bool StrictlyOverlap(const RectF& a, const RectF& b)
{
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

}  // namespace

// --- Construction and copying ------------------------------------------------------------

CLakeItem::CLakeItem() : m_cutoutPath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate)) {}

CLakeItem::CLakeItem(const CLakeItem& other)
    : Base(other), m_cutoutPath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
{
    CopyLakeFields(other);
}

CLakeItem& CLakeItem::operator=(const CLakeItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        CopyLakeFields(other);
    }
    return *this;
}

CLakeItem::~CLakeItem() = default;

void CLakeItem::CopyLakeFields(const CLakeItem& other)
{
    m_skipRiverShores = false;
    m_shoreLevelsStale = false;
    m_riverList = nullptr;
    m_cutoutPath = CItem::CopyPath(other.m_cutoutPath.get());
    m_shoreLevels.clear();
    for (const auto& level : other.m_shoreLevels)
        m_shoreLevels.push_back(CItem::CopyPath(level.get()));
    m_shoreLevelsForCache = other.m_shoreLevelsForCache;
    m_shoreLevelsZoom = other.m_shoreLevelsZoom;
    m_shoreLevelsShift = other.m_shoreLevelsShift;
}

// --- Bounds ------------------------------------------------------------------------------------

double CLakeItem::GetGrowth() const
{
    const COutlineProp outline = m_properties.GetOutline();
    return outline.GetShow() ? outline.GetSize() : 0;
}

std::pair<bool, int> CLakeItem::BoundsKey() const
{
    const COutlineProp outline = m_properties.GetOutline();
    return {outline.GetShow(), outline.GetSize()};
}

// --- The cut-out ------------------------------------------------------------------------------

void CLakeItem::RebuildCutoutPath()
{
    m_cutoutPath->Reset();
    OffsetOutlinePath(m_path.get(), m_cutoutPath.get(), OFFSET_INNER, kCutoutPenWidth);
    m_outlineDirty = false;
}

void CLakeItem::UpdateCutoutPath()
{
    if (m_outlineDirty)
        RebuildCutoutPath();
}

RectF CLakeItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    const RectF dirty = CItem::Transform(m, refresh);
    m_cutoutPath->Transform(&m);
    return dirty;
}

// --- Rivers and drags ---------------------------------------------------------------------------

const std::vector<CItem*>* CLakeItem::Rivers() const
{
    if (m_riverList)
        return m_riverList;
    CParentItem* parent = m_hasParent ? CParentItem::AsParent(m_parent) : nullptr;
    return parent ? parent->GetChildrenOfType(static_cast<int>(ItemType::River)) : nullptr;
}

RectF CLakeItem::EndDrag(uint8_t& operation)
{
    const RectF rebuilt = CItem::EndDrag(operation);
    if (rebuilt.Width != 0 || rebuilt.Height != 0)
        return rebuilt;
    const uint8_t code = m_dragOperation;
    if (!m_viewContext.ShowsTransformBox() || (code & (DRAG_ROTATE | DRAG_RESIZE | DRAG_POINT)) ||
        !(code & DRAG_MOVE))
        return RectF(0, 0, 0, 0);
    const std::vector<CItem*>* rivers = Rivers();
    if (!rivers)
        return RectF(0, 0, 0, 0);
    const RectF box = GetSelectionBoxRect();
    for (CItem* river : *rivers)
        if (river && river->IsShown() && StrictlyOverlap(river->GetBounds(false), box)) {
            UpdateRenderCache(false, RectF(0, 0, 0, 0));
            return box;
        }
    return RectF(0, 0, 0, 0);
}

// --- Drawing with the mouse -------------------------------------------------------------------

void CLakeItem::CompleteCreation(const CCreationContext& context)
{
    Base::CompleteCreation(context);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CLakeItem::Reset()
{
    Base::Reset();
    m_cutoutPath->Reset();
    m_parent = nullptr;
    m_hasParent = false;
}

// --- Applying a record --------------------------------------------------------------------------

// A lake record: nothing when it equals the lake's or the lake's properties
// are locked; a rename alone takes the name without a redraw; else the
// record, with the bounds and box measured afresh when the outline's Size
// or Show changed and the shore bands rebuilt when the shore changed.
// A river or pool record gives its outline, fill and texture, whatever the
// lock, and always counts as taken.
bool CLakeItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    if (const auto* lake = dynamic_cast<const CLakeProperties*>(properties)) {
        if (!IsLockedProperties() && lake->GetShoreEdge() != m_properties.GetShoreEdge())
            m_shoreLevelsStale = true;
        return ApplyOwnRecord(properties);
    }
    const std::optional<CRecordLook> look = properties->LookGivenTo(ItemType::Water);
    if (!look)
        return false;
    CLakeProperties work(m_properties);
    TakePaint(work, *look);
    TakeRecord(work);
    return true;
}

// --- The archive --------------------------------------------------------------------------------

void CLakeItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    archive.BeginItemElement(ItemType::Water);
    CItem::Serialize(archive, major, minor, snapshot);
    ExchangePaths(archive);
    m_properties.Serialize(archive);
    if (!archive.IsStoring() && archive.IsOk()) {
        if (m_path->GetPointCount() > 0)
            m_position = m_path->GetPoints().front();
        m_cutoutPath->Reset();
        m_shoreLevels.clear();
        InvalidateGeometry();
        RebuildSelectionBox();
    }
    archive.EndSection();
}
