// Selecting, hit testing and outlining a feature, and the point edits of a
// path feature. A single picture keeps to its turned box with corner handles
// only; path features answer as path items, a filled path dropping its
// placement whenever its outline changes.
#include "items/feature/FeatureItem.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// How near (in window pixels) the pointer must come to a box edge or
// corner to hit it.
constexpr double kFeatureHitPixels = 7;
// The highlight drawn over a selected path feature.
constexpr Gdiplus::ARGB kFeaturePathHighlight = 0x64FFFFFF;
// In map units, unlike the hit distance above: DrawSelection multiplies it by the zoom, so at zoom
// 2 the pen is 10 wide.
constexpr double kFeaturePathHighlightWidth = 5;

// Replaces zero, negative, infinite and NaN zooms by 1, because callers divide by the result.
double FeatureZoom(double zoom)
{
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

RectF GrownBy(const RectF& r, double by)
{
    return RectF(float(r.X - by), float(r.Y - by), float(r.Width + 2 * by), float(r.Height + 2 * by));
}

// r contains p once back (the turn of r undone on p), edges included.
bool ContainsTurnedBack(const RectF& r, const Matrix* back, const PointF& p)
{
    PointF q = p;
    if (back)
        back->TransformPoints(&q, 1);
    return q.X >= r.X && q.Y >= r.Y && q.X <= r.X + r.Width && q.Y <= r.Y + r.Height;
}

}  // namespace

// GDI+ puts each new step in front of the earlier ones, so the points go through the calls from
// the last to the first: mirrored in picture pixels, scaled, turned about the scaled picture's
// centre, then moved to topLeft. For a picture 100 wide, flipped horizontally, at scale 0.5, x =
// 30 becomes 70, then 35, before the turn and the move.
void CFeatureItem::AppendImageOutline(GraphicsPath* out, CPicture& picture, const PointF& topLeft, double scale,
                                      double angle, const CFeatureProperties& look)
{
    GraphicsPath* outline = picture.GetOutlinePath();
    if (!out || !outline || outline->GetPointCount() == 0)
        return;
    // Works on a copy, because the transform changes the path itself and the picture's outline
    // must stay in its own pixels for the next use.
    std::unique_ptr<GraphicsPath> path(outline->Clone());
    Matrix m;
    m.Translate(topLeft.X, topLeft.Y);
    if (angle != 0)
        m.RotateAt(float(angle), PointF(float(picture.GetWidth() / 2 * scale), float(picture.GetHeight() / 2 * scale)));
    m.Scale(float(scale), float(scale));
    if (look.GetFlipH() || look.GetFlipV()) {
        // Scaling by -1 alone would throw the outline to the negative side; the shift by the
        // picture's size brings it back over the picture.
        m.Translate(look.GetFlipH() ? float(picture.GetWidth()) : 0, look.GetFlipV() ? float(picture.GetHeight()) : 0);
        m.Scale(look.GetFlipH() ? -1.0f : 1.0f, look.GetFlipV() ? -1.0f : 1.0f);
    }
    path->Transform(&m);
    out->AddPath(path.get(), false);
}

void CFeatureItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    if (m_featureType != FEATURE_SINGLE || HasStandInShape()) {
        CItem::SetSelected(select, p, context);
        return;
    }
    const CSelectionToolSettings& filter = context.SelectionSettings;
    // Stored before BeginDrag runs, which takes its zoom from m_viewContext.
    m_viewContext = context;
    // A hidden feature, or one the type filter leaves out, ends up deselected even when select is
    // true.
    if (m_show && IsTypeInSelectFilter(filter.GetSelectByType(), filter.GetTypeFilter(), ItemType::Feature)) {
        m_dragOperation = DRAG_NONE;
        // BeginDrag is called for what it sets, the grabbed handle and the drag operation; its
        // result isn't needed. Without a transform box the operation stays DRAG_NONE.
        if (context.ShowsTransformBox())
            BeginDrag(p);
        m_selected = select;
    } else {
        m_selected = false;
    }
}

void CFeatureItem::SetViewState(const CViewContext& context)
{
    if (m_featureType != FEATURE_SINGLE || HasStandInShape()) {
        CItem::SetViewState(context);
        return;
    }
    // Must come before the context is replaced, as the old tool id is what shows the change.
    if (context.ToolId != m_viewContext.ToolId)
        RefitBox(1.0);
    m_viewContext = context;
}

bool CFeatureItem::HitTestAtCursor(const CViewContext& context)
{
    if (HasStandInShape())
        return CItem::HitTestAtCursor(context);
    const PointF& cursor = context.CursorPoint;
    // Turns window pixels into map units: 7 pixels are 3.5 units at zoom 2 and 14 at zoom 0.5.
    const double tolerance = kFeatureHitPixels / FeatureZoom(context.GetZoom());
    const bool boxShown = m_viewContext.ShowsTransformBox();
    switch (m_featureType) {
    case FEATURE_SINGLE: {
        // Unselected, the feature leaves the answer to HitImage; once selected, the whole box
        // answers.
        if (!m_selected)
            return HitImage(cursor);
        RectF r = GetBounds(false);
        if (boxShown)
            r = GrownBy(r, tolerance);
        // The pointer is turned back by the feature's angle instead of turning the box, so an
        // upright comparison is enough. The temporary matrix lives until the call has returned.
        return ContainsTurnedBack(r, m_angle != 0 ? MakeRotation(-m_angle, GetCenter(nullptr)).get() : nullptr, cursor);
    }
    case FEATURE_INSTANCE_SET: {
        RectF r(m_imagePosition.X, m_imagePosition.Y, m_dimensions.Width, m_dimensions.Height);
        if (boxShown)
            r = GrownBy(r, tolerance);
        return ContainsTurnedBack(r, m_angle != 0 ? MakeRotation(-m_angle, GetCenter(nullptr)).get() : nullptr, cursor);
    }
    case FEATURE_ALONG_PATH: {
        if (m_selected && boxShown) {
            const RectF r = GrownBy(GetBounds(false), tolerance);
            return cursor.X >= r.X && cursor.Y >= r.Y && cursor.X < r.X + r.Width && cursor.Y < r.Y + r.Height;
        }
        if (ShapeEdited())
            return CItem::HitTestAtCursor(context);
        // Each anchor carries a picture-sized box; a missing picture is
        // measured by the feature's own size.
        const double scale = m_properties.GetScale();
        CPicture* picture = LookupPicture(m_properties.GetPicture());
        const double w = (picture ? picture->GetWidth() : m_dimensions.Width) * scale;
        const double h = (picture ? picture->GetHeight() : m_dimensions.Height) * scale;
        // Boxes are centred on the anchors: a picture 64 wide at scale 0.5 reaches 16 units to
        // either side.
        for (const PointF& q : SampleOwnPath()) {
            const RectF r(float(q.X - w / 2), float(q.Y - h / 2), float(w), float(h));
            if (cursor.X >= r.X && cursor.Y >= r.Y && cursor.X <= r.X + r.Width && cursor.Y <= r.Y + r.Height)
                return true;
        }
        return false;
    }
    default: return CItem::HitTestAtCursor(context);
    }
}

// For a single picture, picks the drag operation from what lies under p and returns true only when
// a handle was grabbed. A plain move sets DRAG_MOVE but returns false.
bool CFeatureItem::BeginDrag(const PointF& p)
{
    if (m_featureType != FEATURE_SINGLE || HasStandInShape())
        return CItem::BeginDrag(p);
    const double zoom = FeatureZoom(m_viewContext.GetZoom());
    const double tolerance = kFeatureHitPixels / zoom;
    const RectF b = GetBounds(false);
    const PointF centre = GetCenter(nullptr);
    // Tried in this order: on a picture smaller than the tolerance the
    // top-left corner wins.
    struct Corner {
        PointF at;
        int handle;
    };
    Corner corners[4] = {{PointF(b.X, b.Y), 0},
                         {PointF(b.X + b.Width, b.Y + b.Height), 7},
                         {PointF(b.X + b.Width, b.Y), 2},
                         {PointF(b.X, b.Y + b.Height), 5}};
    m_activeHandle = kNoHandle;
    for (Corner& c : corners) {
        // The corners come from the unturned box, so each is turned about the centre to where it
        // is seen; the loop takes them by reference because this changes c.at.
        if (m_angle != 0)
            MakeRotation(m_angle, centre)->TransformPoints(&c.at, 1);
        if (std::fabs(c.at.X - p.X) <= tolerance && std::fabs(c.at.Y - p.Y) <= tolerance) {
            m_activeHandle = c.handle;
            break;
        }
    }
    // Tested even when a corner was hit, so the flag is fresh for each press; the corner still
    // wins below.
    m_rotateHandleHit =
        m_selectionBox.HitTestRotateHandle(centre, p, m_angle, zoom, FeatureZoom(m_viewContext.Scale));
    if (m_activeHandle != kNoHandle) {
        m_dragOperation = DRAG_RESIZE;
        return true;
    }
    m_dragOperation = m_rotateHandleHit ? DRAG_ROTATE : DRAG_MOVE;
    return m_rotateHandleHit;
}

void CFeatureItem::DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom)
{
    CItem::DrawSelection(graphics, which, zoom);
    if (!graphics || m_featureType == FEATURE_SINGLE || m_featureType == FEATURE_INSTANCE_SET)
        return;
    if (m_viewContext.ShowsShapePoints() || m_path->GetPointCount() == 0)
        return;
    const double s = FeatureZoom(zoom != 0 ? zoom : m_viewContext.GetZoom());
    // The copy is scaled to the zoom, so m_path keeps its map coordinates.
    std::unique_ptr<GraphicsPath> path(m_path->Clone());
    Matrix m;
    m.Scale(float(s), float(s));
    path->Transform(&m);
    Gdiplus::Pen pen{Gdiplus::Color(kFeaturePathHighlight), float(kFeaturePathHighlightWidth * s)};
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    graphics->DrawPath(&pen, path.get());
}

void CFeatureItem::AppendPathTo(GraphicsPath* out, bool shape)
{
    if (!shape || !out) {
        CItem::AppendPathTo(out, shape);
        return;
    }
    const double scale = m_properties.GetScale();
    switch (m_featureType) {
    case FEATURE_SINGLE: {
        CPicture* picture = LookupPicture(m_properties.GetPicture());
        if (picture)
            AppendImageOutline(out, *picture, m_imagePosition, scale, m_angle, m_properties);
        else
            CItem::AppendPathTo(out, shape);
        return;
    }
    case FEATURE_ALONG_PATH: {
        CPicture* picture = LookupPicture(m_properties.GetPicture());
        if (!picture)
            return;
        // AppendImageOutline wants the top-left corner, while the anchors are centres. A picture
        // 200 wide at scale 0.5 is moved left by 50.
        const float halfW = float(picture->GetWidth() * scale * 0.5);
        const float halfH = float(picture->GetHeight() * scale * 0.5);
        std::vector<PointF> anchors;
        SamplePathPoints(m_path.get(), anchors);
        for (const PointF& q : anchors) {
            out->StartFigure();
            AppendImageOutline(out, *picture, PointF(q.X - halfW, q.Y - halfH), scale, 0, m_properties);
        }
        return;
    }
    case FEATURE_FILL_PATH: {
        // The placed pictures as DrawFillPath draws them: the cycle list's
        // picture of each cell, or the feature's own.
        const RectF b = GetBounds(false);
        const bool multi = m_properties.IsMultiImage();
        for (size_t i = 0; i < m_instancePositions.size(); ++i) {
            // The size check covers instance properties shorter than the positions: cells past
            // their end use the feature's own picture.
            CPicture* picture = LookupPicture(multi && i < m_instanceProperties.size()
                                                  ? m_instanceProperties[i].GetPicture()
                                                  : m_properties.GetPicture());
            if (!picture)
                continue;
            // Positions are relative to the corner of the bounds: (10, 20) with bounds at (100,
            // 50) puts the centre at (110, 70).
            const PointF q(m_instancePositions[i].X + b.X, m_instancePositions[i].Y + b.Y);
            out->StartFigure();
            // Only the picture varies by cell; scale and flips come from the feature's own
            // properties.
            AppendImageOutline(out, *picture,
                               PointF(float(q.X - picture->GetWidth() * scale * 0.5),
                                      float(q.Y - picture->GetHeight() * scale * 0.5)),
                               scale, 0, m_properties);
        }
        return;
    }
    default: CItem::AppendPathTo(out, shape); return;
    }
}

// --- Point edits of a path feature ------------------------------------------------------------

void CFeatureItem::DropFillPlacement()
{
    // Other feature types keep their positions. With the list empty, the fill case of AppendPathTo
    // appends nothing until positions are set again.
    if (m_featureType == FEATURE_FILL_PATH)
        m_instancePositions.clear();
}

RectF CFeatureItem::DragGrabbedPoint(const PointF& from, const PointF& to, bool dragInProgress)
{
    DropFillPlacement();
    return CItem::DragGrabbedPoint(from, to, dragInProgress);
}

// The placement is dropped before the base looks at p, so it is gone whether or not a point gets
// deleted.
bool CFeatureItem::DeletePoint(const PointF& p, RectF& dirty, wxString* refusal)
{
    DropFillPlacement();
    return CItem::DeletePoint(p, dirty, refusal);
}

bool CFeatureItem::AddPoint(const PointF& p)
{
    DropFillPlacement();
    return CItem::AddPoint(p);
}

bool CFeatureItem::MergeItem(CItem* incoming, int operation, void* extra)
{
    DropFillPlacement();
    return CItem::MergeItem(incoming, operation, extra);
}

void CFeatureItem::ReplacePaths(const GraphicsPath* path, const GraphicsPath* basePath)
{
    DropFillPlacement();
    CItem::ReplacePaths(path, basePath);
}
