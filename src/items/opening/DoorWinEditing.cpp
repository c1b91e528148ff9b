// An opening's bounds, hit tests, moves and record. It never moves its
// paths: a move or transform moves its anchor, and a new fit on the host
// outline rebuilds the shape, so the opening slides along its host and
// keeps its shape under any matrix.
#include "items/opening/DoorWinItem.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

RectF CDoorWinItem::GetBounds(bool)
{
    FigureList figures = SplitFigures(m_path.get());
    if (figures.empty())
        return GetPaddedPathBounds(m_path.get());
    RectF r = GetPaddedPathBounds(figures[0].get());
    if (figures.size() > 2)
        r = UnionRects(r, GetPaddedPathBounds(figures[2].get()));
    return r;
}

int CDoorWinItem::HitBoxHandle(const PointF& p, bool& onRotate)
{
    onRotate = false;
    m_rotateHandleHot = false;
    const RectF r = GetBounds(false);
    return p.X >= r.X && p.Y >= r.Y && p.X < r.X + r.Width && p.Y < r.Y + r.Height ? 1 : 0;
}

bool CDoorWinItem::HitTestAtCursor(const CViewContext& context)
{
    FigureList figures = SplitFigures(m_path.get());
    const PointF p = context.CursorPoint;
    if (figures.empty())
        return false;
    if (figures[0]->IsVisible(p))
        return true;
    return figures.size() > 2 && figures[2]->IsVisible(p);
}

void CDoorWinItem::MoveCenterTo(const PointF& p, bool)
{
    m_position = p;
}

RectF CDoorWinItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    const RectF before = GetBounds(false);
    PointF anchor = m_position;
    m.TransformPoints(&anchor, 1);
    m_position = anchor;
    if (m_renderCacheSlot && FindHost()) {
        m_path->Reset();
        RefitOnHost(m_path.get(), m_position);
        if (refresh)
            UpdateRenderCache(false, RectF(0, 0, 0, 0));
    } else {
        // Not on the map with a host (a copy moved with the item that holds
        // it): no host to fit on, so the shape and its cuts move with the
        // anchor.
        for (GraphicsPath* path : {m_path.get(), m_wallCut.get(), m_innerStrokeCut.get(), m_outerStrokeCut.get()})
            if (path)
                path->Transform(&m);
    }
    InvalidateGeometry();
    return UnionRects(before, GetBounds(false));
}

RectF CDoorWinItem::Drag(const PointF& from, const PointF& to, bool, bool)
{
    Gdiplus::Matrix move;
    move.Translate(to.X - from.X, to.Y - from.Y);
    const RectF dirty = UnionRects(Transform(move, false), GetBounds(false));
    UpdateRenderCache(false, dirty);
    return dirty;
}

bool CDoorWinItem::ApplyProperties(const CItemProperties* properties)
{
    const auto* incoming = dynamic_cast<const CDoorWinProperties*>(properties);
    if (!incoming || properties->GetItemType() != ItemType::DoorWindow)
        return false;
    const CDoorWinProperties record(*incoming);
    if (record == m_properties || IsLockedProperties())
        return false;
    if (m_properties.DiffersOnlyInName(record)) {
        m_properties = record;
        m_properties.SetAllValid();
        return true;
    }
    const bool resized = record.GetOutline().GetSize() != m_properties.GetOutline().GetSize() ||
                         record.GetSize() != m_properties.GetSize();
    if (resized)
        ResetSelectionBox();
    m_properties = record;
    m_properties.SetAllValid();
    if (m_renderCacheSlot && FindHost()) {
        m_path->Reset();
        RefitOnHost(m_path.get(), m_position);
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }
    InvalidateGeometry();
    return true;
}

void CDoorWinItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    const bool storing = archive.IsStoring();
    archive.BeginItemElement(ItemType::DoorWindow);
    CItem::Serialize(archive, major, minor, snapshot);
    if (snapshot) {
        // The host's walls under the archive's format, as a record reads it.
        int formatMajor = 0;
        int formatMinor = 0;
        archive.GetFileVersion(&formatMajor, &formatMinor);
        m_hostWall.Serialize(archive, formatMajor, formatMinor);
    }
    ExchangePaths(archive);
    if (snapshot) {
        for (std::unique_ptr<GraphicsPath>* cut : {&m_wallCut, &m_innerStrokeCut, &m_outerStrokeCut}) {
            if (storing) {
                archive.WritePath(cut->get());
                continue;
            }
            GraphicsPath* read = nullptr;
            if (archive.ReadPath(read) >= 0 && read)
                cut->reset(read);
        }
    }
    if (storing)
        archive.WritePoint(PropertyKey::Position, m_position);
    else
        (void)archive.ReadPoint(PropertyKey::Position, m_position);
    m_properties.Serialize(archive);
    if (!storing && archive.IsOk()) {
        InvalidateGeometry();
        ResetSelectionBox();
    }
    archive.EndSection();
}
