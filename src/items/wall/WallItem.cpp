/*
 * Keeps a wall and its openings in step: setting openings in, restyling them, joining walls and
 * finishing a drawn one. An opening points back to the wall as its host and takes its look from
 * the wall's record, so RefitOpenings runs again when that record or the path changes. Operations
 * that change the figures fit the width list first, then refresh the box or bounds, then the
 * render cache and last the composite, each step relying on the one before. RefitOpenings itself
 * does not redraw; its callers do that.
 */
#include "items/wall/WallItem.h"

#include "items/base/BranchedLine.h"
#include "items/base/ChildComposite.h"

#include <clipper.hpp>

#include <algorithm>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

CWallItem::CWallItem()
{
    m_canBlockLight = true;
    m_hasShapeControlPoints = false;
}

CWallItem::CWallItem(const CWallItem& other) : Base(other)
{
    m_canBlockLight = true;
}

CWallItem& CWallItem::operator=(const CWallItem& other)
{
    // Assigning a wall to itself must not reach the base, which would be copying from the object
    // it is overwriting.
    if (this != &other) {
        Base::operator=(other);
        m_canBlockLight = true;
    }
    return *this;
}

// --- Openings -------------------------------------------------------------------

CItem* CWallItem::AddDoorWinChild(const CDoorWinItem& opening, const CViewContext& context, RectF* dirty)
{
    m_viewContext = context;
    // The wall keeps its own copy, so the caller's opening remains the caller's. The host is set
    // before the copy joins the list and is measured.
    auto* child = new CDoorWinItem();
    *child = opening;
    child->SetHost(this);
    Openings().push_back(child);
    // The bounds hold the openings as they are drawn.
    m_cachedBounds = RectF(-1, -1, 0, 0);
    // Measured after the child is listed and the kept bounds are dropped, so the area includes the
    // new opening. An opening that blocks light widens it further by the lights it affects.
    RectF area = GetBounds(false);
    if (child->CanBlockLight())
        AddLightSourceBounds(area);
    if (dirty)
        *dirty = area;
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString(), false, area);
    return child;
}

// Starts from the record's size and replaces it by that of the branch the opening lies on. With
// sizes 20 and 35, figure 1 gives 35; figure -1 or 5 keeps the record's size.
bool CWallItem::GiveOpeningLook(int figure, CWallBandProp& walls, CShadowProp& innerStroke,
                                CShadowProp& outerStroke)
{
    walls = CopyProperties().AsWalls();
    innerStroke = walls.GetStroke();
    outerStroke = walls.GetStroke();
    if (figure >= 0) {
        const std::vector<int> sizes = GetBranchSizes();
        if (static_cast<size_t>(figure) < sizes.size())
            walls.SetSize(sizes[static_cast<size_t>(figure)]);
    }
    return true;
}

void CWallItem::CloneSelectedChildren(std::vector<CItem*>& out)
{
    for (CItem* child : Openings()) {
        if (!child || !child->IsSelected())
            continue;
        // The cast relies on this list holding nothing but CDoorWinItem objects. The copies go to
        // the caller through out and are not added to the wall.
        auto* copy = new CDoorWinItem(*static_cast<CDoorWinItem*>(child));
        if (copy->GetGroupId() != -1)
            copy->SetGroupId(-1);
        out.push_back(copy);
    }
}

void CWallItem::RefitOpenings()
{
    const CWallBandProp walls = CopyProperties().AsWalls();
    for (CItem* child : Openings())
        if (auto* opening = dynamic_cast<CDoorWinItem*>(child)) {
            opening->SetHost(this);
            opening->ApplyHostProperties(walls, walls.GetStroke(), walls.GetStroke());
        }
    // Comes last, since the openings count toward the wall's bounds and have just changed.
    InvalidateGeometry();
}

void CWallItem::LineRead(bool snapshot)
{
    if (!snapshot) {
        RefitOpenings();
        return;
    }
    for (CItem* child : Openings())
        if (auto* opening = dynamic_cast<CDoorWinItem*>(child))
            opening->SetHost(this);
}

// This and the next two methods fill one of the three targets of AppendOpeningPaths each and pass
// null for the others. A null dst does nothing.
void CWallItem::CollectOpeningGaps(GraphicsPath* dst)
{
    if (dst)
        AppendOpeningPaths(Openings(), dst, nullptr, nullptr);
}

void CWallItem::CollectOpeningLeaves(GraphicsPath* dst)
{
    if (dst)
        AppendOpeningPaths(Openings(), nullptr, dst, nullptr);
}

void CWallItem::CollectOpeningLeafCuts(GraphicsPath* dst)
{
    if (dst)
        AppendOpeningPaths(Openings(), nullptr, nullptr, dst);
}

void CWallItem::JoinWall(CWallItem& other)
{
    JoinLinearItem(&other, false);
    // The join changes the number of figures, so the widths are fitted before anything is measured
    // or drawn from them.
    FitWidthLists();
    InvalidateGeometry();
    RebuildSelectionBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString());
    // The joined wall's Size stands for it again (setting it sets its bit).
    m_properties.SetSize(m_properties.GetSize());
}

void CWallItem::TakeGeometryFrom(CItem& incoming)
{
    // An item that is not a wall has no branch widths to take over and goes through the general
    // path.
    if (auto* wall = dynamic_cast<CWallItem*>(&incoming))
        JoinWall(*wall);
    else
        CItem::TakeGeometryFrom(incoming);
}

// --- Committing a drawing ------------------------------------------------------------

void CWallItem::CompleteCreation(const CCreationContext& context)
{
    // A branch that was started but never drawn has no figure: its width
    // goes, whatever else the list holds beyond the figures.
    CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, context.secondSlot, false,
                      CItem::kFinishReduceRange, false);
    FitWidthLists();
    // The box depends on the fitted widths, and the picture on both, hence this order.
    RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString());
}

void CWallItem::RebuildShapeFromCorners()
{
    RebuildRingFromCorners();
}

CWallItem::~CWallItem() = default;
