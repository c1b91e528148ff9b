// The feature tool: a press stamps the chosen symbol (or starts or extends
// the path of a path feature), a drag goes on stamping copies spaced apart,
// on a grid, in brick rows or scattered, each varied by the tool's jitter;
// every copy goes into the landmass under its centre that took the first
// one. Random values come from the document's engine, so that a seed
// repeats a stroke exactly.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "records/AdvancedSettingsRecord.h"
#include "records/LayerNode.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;

namespace {

// The tool's edit operation "Add".
constexpr int kAddOperation = 1;

// Puts the tool item's angle back when a stamping step ends: the placed
// copies carry the random angle, the tool item keeps the user's.
class CKeptAngle {
public:
    // The item is held by reference, so it must outlive this guard. The angle is read here, which
    // means that the guard has to be made before the jitter turns the item.
    explicit CKeptAngle(CFeatureItem& item) : m_item(item), m_angle(item.GetAngle()) {}
    ~CKeptAngle() { m_item.SetAngle(m_angle); }
    // Copying is ruled out because two guards over one item would both write an angle back, and
    // the one destroyed last would win.
    CKeptAngle(const CKeptAngle&) = delete;
    CKeptAngle& operator=(const CKeptAngle&) = delete;

private:
    CFeatureItem& m_item;
    double m_angle;
};

// The first box's spacing, in grid steps: the box to the right or below
// (nx > rx) loses the fraction twice at its far edge, any other is moved on
// by it, so that neighbours on a whole-unit grid only touch.
void ToleratedSpan(float n, float r, float size, double factor, double fraction, double& low, double& high)
{
    // A box with n equal to r takes the other branch. Each axis is judged by itself, so a box can
    // be to the right on X and above on Y.
    if (n > r) {
        low = r;
        high = r + size * factor - 2 * fraction;
    } else {
        low = r + 2 * fraction;
        high = low + size * factor;
    }
}

}  // namespace

// Gives null when there is no in-progress feature or it is of another class. StampStep relies on
// that and stamps nothing.
CFeatureItem* CQLMView::GetStampItem() const
{
    return dynamic_cast<CFeatureItem*>(GetInProgressItem(int(ItemType::Feature)));
}

CFeatureToolSettings* CQLMView::GetStampSettings() const
{
    return m_mainFrame ? dynamic_cast<CFeatureToolSettings*>(m_mainFrame->GetToolSettings(TOOL_FEATURE)) : nullptr;
}

// Gives a value from 0 to 1, both ends included. The view context's engine goes before the
// document's when it is set. Each call uses up one number, so adding, dropping or reordering calls
// changes what a given seed produces.
double CQLMView::NextStampFraction()
{
    std::mt19937* engine = GetViewContext().Random;
    if (!engine && m_doc)
        engine = &m_doc->GetRandom();
    // Half is the neutral value: the size and angle jitter and the scatter offset all come out as
    // zero change with it.
    if (!engine)
        return 0.5;
    return double((*engine)()) / double(std::mt19937::max());
}

// Takes the lowest bit of one number. Without an engine the answer is false, so a flip left to
// chance is then off.
bool CQLMView::NextStampCoin()
{
    std::mt19937* engine = GetViewContext().Random;
    if (!engine && m_doc)
        engine = &m_doc->GetRandom();
    return engine && ((*engine)() & 1) != 0;
}

// Varies the tool item itself, not a copy. The angle is added to the item's present one, so
// without CKeptAngle in the callers the random turns would pile up from stamp to stamp. The scale
// starts from baseScale each time and cannot drift.
void CQLMView::JitterFeatureStamp(CFeatureItem& feature, const CFeatureToolSettings& settings, double baseScale)
{
    const double j = settings.SizeJitter / 100.0;
    // The spread is centred on the base scale: with SizeJitter 40 and base 1.0, the result lies
    // between 0.8 and 1.2.
    const double scale = j * NextStampFraction() - j * 0.5 + baseScale;
    const double r = settings.RotationJitter / 100.0;
    // RotationJitter 50 turns the copy by up to 90 degrees either way, 100 by up to 180.
    const double angle = r * 360.0 * NextStampFraction() - r * 180.0 + feature.GetAngle();
    CFeatureProperties record = feature.CopyProperties();
    // A number is drawn just for a flip that is left to chance; otherwise the item's own flip
    // stays. Switching one of these settings therefore shifts all later random values of the
    // stroke.
    const bool flipH = settings.FlipX ? NextStampCoin() : record.GetFlipH();
    const bool flipV = settings.FlipY ? NextStampCoin() : record.GetFlipV();
    record.SetScale(scale);
    record.SetFlipH(flipH);
    record.SetFlipV(flipV);
    feature.ApplyProperties(&record);
    feature.SetAngle(angle);
}

// A failed lookup gives null and a size of 0 by 0. StampStep then finds no usable grid step and
// falls back to single placement.
CPicture* CQLMView::LookupStampPicture(const CFeatureImageRef& image, SizeF& size) const
{
    CPicture* picture = nullptr;
    if (!m_featureLibrary || !m_featureLibrary->Lookup(image.Image, image.Category, image.Set, picture))
        picture = nullptr;
    size = picture ? SizeF(float(picture->GetWidth()), float(picture->GetHeight())) : SizeF(0, 0);
    return picture;
}

// Handles the press for all placements. The early returns come before the jitter, so a press that
// cannot draw uses up no random numbers. The jitter itself runs ahead of the switch, so path
// placements use up numbers as well.
void CQLMView::FeatureToolDown(const PointF& point, CItem* item, CToolSettings* toolSettings)
{
    auto* feature = dynamic_cast<CFeatureItem*>(item);
    auto* settings = dynamic_cast<CFeatureToolSettings*>(toolSettings);
    const auto* record = dynamic_cast<const CFeatureProperties*>(GetDefaultProperties(int(ItemType::Feature)));
    if (!feature || !settings || !record || !m_doc)
        return;
    const CFeatureImageRef image = record->GetPicture();
    if (image.IsEmpty())
        return;
    SizeF size;
    LookupStampPicture(image, size);
    // Must stand before the jitter, to catch the user's angle. It is put back at whichever exit is
    // taken, after the copy has been handed over.
    CKeptAngle keep(*feature);
    JitterFeatureStamp(*feature, *settings, record->GetScale());

    feature->SetImageSize(size);
    const CFeatureProperties own = feature->CopyProperties();
    feature->ApplyProperties(&own);
    const CViewContext context = GetViewContext();
    const bool bezier = settings->PenType == CToolSettings::kPenBezier;

    switch (settings->Placement) {
    case CFeatureToolSettings::kSingle:
    case CFeatureToolSettings::kTile:
    case CFeatureToolSettings::kBrick:
    case CFeatureToolSettings::kScatter: {
        if (feature->GetType() != CFeatureItem::FEATURE_SINGLE)
            feature->SetType(CFeatureItem::FEATURE_SINGLE);
        // Centred on the press at the base scale.
        const double scale = record->GetScale();
        // MoveCenterTo is handed the upper left corner here, the point less half the size, and
        // StampStep calls it in the same way.
        feature->MoveCenterTo(PointF(float(point.X - size.Width * scale * 0.5),
                                     float(point.Y - size.Height * scale * 0.5)),
                              false);
        // This first box is the origin and the step of the grid for the whole drag, and StampStep
        // refuses to work without it. It is taken before AddFeatureToMap, which may reset the
        // item's shape.
        m_stampRects.push_back(feature->GetBounds(false));
        feature->SetViewState(context);
        feature->CompleteCreation({.cacheSlot = m_doc->NewCacheCell()});
        AddFeatureToMap(*feature, true, false, true);
        break;
    }
    case CFeatureToolSettings::kAlongPath: {
        if (feature->GetType() != CFeatureItem::FEATURE_ALONG_PATH)
            feature->SetType(CFeatureItem::FEATURE_ALONG_PATH);
        // The item that holds the path's start (the map root takes any
        // point) must hold the new point too.
        const PointF start = feature->GetPosition();
        // The search runs from the highest index down, so the first hit is the topmost item. A new
        // point outside that item is dropped and the path stays as it was.
        CLandmassItem* holder = nullptr;
        for (int i = GetItemCount() - 1; i >= 0 && !holder; --i)
            if (Top(i)->HitTest(start, CViewContext(context)))
                holder = Top(i);
        if (!holder || !holder->HitTest(point, CViewContext(context)))
            break;
        feature->ApplyToolSettings(*settings);
        feature->SetViewState(context);
        feature->AddDrawingPoint(point);
        // A bezier press goes on as a drag, and the capture keeps the mouse events coming when the
        // pointer leaves the canvas. The HasCapture test avoids a second, nested capture.
        if (bezier && m_canvas && !m_canvas->HasCapture())
            m_canvas->CaptureMouse();
        break;
    }
    case CFeatureToolSettings::kFillPath: {
        feature->ApplyToolSettings(*settings);
        feature->SetViewState(context);
        if (feature->GetType() != CFeatureItem::FEATURE_FILL_PATH)
            feature->SetType(CFeatureItem::FEATURE_FILL_PATH);
        // A click on an anchor closes the fill without adding a point. Bezier drawing never ends
        // here, since a press may be the start of a curve's drag.
        if (!bezier && feature->HitAnchor(point)) {
            FinishFillFeature();
            break;
        }
        feature->AddDrawingPoint(point);
        // The point is already added when this is asked, so the finished fill includes it. At
        // least three points are needed, and an operation other than Add does not end in this way.
        if (feature->GetPointCount() > 2 && settings->EditOperation == kAddOperation && !bezier &&
            ReturnsIntoStartFeature(*feature, point)) {
            FinishFillFeature();
            break;
        }
        if (bezier && m_canvas && !m_canvas->HasCapture())
            m_canvas->CaptureMouse();
        break;
    }
    default: break;
    }
}

// Tells whether the point has come back into the feature that the path started in. The topmost
// shown child under the start decides alone: if it does not hold the new point too, no lower
// sibling is tried.
bool CQLMView::ReturnsIntoStartFeature(CFeatureItem& feature, const PointF& point)
{
    const PointF start = feature.GetPosition();
    const CViewContext context = GetViewContext();
    CLandmassItem* container = nullptr;
    // The bottom item is asked first, but counts only if a child of it lies under the start.
    // Otherwise the others are searched from the top down.
    if (GetItemCount() > 0 && Top(0)->FindChildAt(start, CViewContext(context), nullptr, false)) {
        container = Top(0);
    } else {
        for (int i = GetItemCount() - 1; i >= 1 && !container; --i)
            if (Top(i)->IsShown() && Top(i)->HitTest(start, CViewContext(context)))
                container = Top(i);
    }
    if (!container)
        return false;
    CViewContext atStart;
    atStart.CursorPoint = start;
    CViewContext atPoint;
    atPoint.CursorPoint = point;
    std::vector<CItem*> children;
    container->CollectChildren(children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (!child || !child->IsShown() || !child->HitTestAtCursor(atStart))
            continue;
        if (!child->HitTestAtCursor(atPoint))
            return false;
        // The call is qualified because CFeatureItem has a GetType of its own, which tells the
        // kind of feature (single, path, set). Here the item type is wanted.
        if (child->GetType() == feature.CItem::GetType())
            return true;
        if (child->GetChildCount() == 0)
            return false;
        // The child is not a feature itself, so its direct children are searched, one level deep.
        // A single inner feature must hold both points.
        std::vector<CItem*> inner;
        child->CollectChildren(inner);
        for (auto in = inner.rbegin(); in != inner.rend(); ++in)
            if (*in && (*in)->GetType() == int(ItemType::Feature) && (*in)->IsShown() &&
                (*in)->HitTestAtCursor(atStart) && (*in)->HitTestAtCursor(atPoint))
                return true;
        return false;
    }
    return false;
}

void CQLMView::FinishFillFeature()
{
    // A copy, because FinishDrawing writes to the view's context. The tool passed is the current
    // one, so the force flag is what makes the commit run.
    const CViewContext context = GetViewContext();
    FinishDrawing(context.ToolId, context.ToolKind, true, false, false);
    DeselectAll(true, false, nullptr);
    if (m_mainFrame)
        PostToMainFrame(ToolChangedEvent, context.ToolId, context.ToolKind);
}

// ---- the drag steps ---------------------------------------------------------------------------

PointF CQLMView::GridStampPosition(const PointF& p, float width, float height, double hs, double vs,
                                   bool& usable) const
{
    // There must be a first box, since front() on an empty vector is undefined; StampStep checks
    // this.
    const RectF& first = m_stampRects.front();
    const int stepX = int(std::trunc(first.Width * hs));
    const int stepY = int(std::trunc(first.Height * vs));
    // The steps are divisors below. A step under one unit is cut to 0 and would divide by zero, so
    // the caller gets usable as false and a plain centred position.
    usable = stepX > 0 && stepY > 0;
    if (!usable)
        return PointF(p.X - width / 2, p.Y - height / 2);
    // Snaps one edge to the grid; the value passed as centre is the copy's left or top edge. With
    // origin 110, step 50 and size 50 at factor 1, r is 10. An edge at 173 has m 23 and goes to
    // 160, as 13 is under half the size. An edge at 195 has m 45, a distance of 35, and goes one
    // cell on, to 210.
    auto axis = [](double centre, float origin, int step, double size, double factor) {
        const int r = int(std::trunc(origin)) % step;
        const int m = int(std::trunc(centre)) % step;
        double at = centre - m + r;
        if (!(size / 2 > std::abs(m - r)))
            at += m < r ? -size * factor : size * factor;
        return at;
    };
    const double x = axis(p.X - width / 2.0, first.X, stepX, width, hs);
    const double y = axis(p.Y - height / 2.0, first.Y, stepY, height, vs);
    return PointF(float(x), float(y));
}

// Compares the candidate with all boxes of the stroke, each scaled by the spacing. Below 100
// percent copies may overlap, above it a gap is kept.
bool CQLMView::StampSpacingClear(const RectF& n, int mode, double hs, double vs) const
{
    // Single placement uses the horizontal spacing both ways; the vertical one has no effect.
    if (mode == CFeatureToolSettings::kSingle)
        vs = hs;
    const bool tolerant = mode == CFeatureToolSettings::kTile || mode == CFeatureToolSettings::kBrick;
    // The grid step is cut to whole units, but the scaled size is not. A width of 25 at 150
    // percent gives 37.5 against a step of 37, so a neighbour would seem to overlap by 0.5. The
    // tolerance takes off twice that, and the neighbour at 37 is clear.
    const double fx = tolerant ? double(n.Width) * hs - std::floor(double(n.Width) * hs) : 0;
    const double fy = tolerant ? double(n.Height) * vs - std::floor(double(n.Height) * vs) : 0;
    for (const RectF& r : m_stampRects) {
        double left = r.X, right = r.X + r.Width * hs, top = r.Y, bottom = r.Y + r.Height * vs;
        if (tolerant) {
            ToleratedSpan(n.X, r.X, r.Width, hs, fx, left, right);
            ToleratedSpan(n.Y, r.Y, r.Height, vs, fy, top, bottom);
        }
        // The comparisons are strict, so boxes that just touch are clear.
        if (n.X + n.Width * hs > left && n.Y + n.Height * vs > top && right > n.X && bottom > n.Y)
            return false;
    }
    return true;
}

// Tries one copy at the point. True means that the spacing allowed it and its box was recorded;
// AddFeatureToMap may still have dropped it. The jitter is drawn before the spacing test, so a
// refused step uses up random numbers too.
bool CQLMView::StampStep(const PointF& point, int mode, bool rename)
{
    CFeatureItem* feature = GetStampItem();
    CFeatureToolSettings* settings = GetStampSettings();
    const auto* record = dynamic_cast<const CFeatureProperties*>(GetDefaultProperties(int(ItemType::Feature)));
    if (m_stampRects.empty() || !feature || !settings || !record || !m_doc)
        return false;
    SizeF size;
    LookupStampPicture(record->GetPicture(), size);
    CKeptAngle keep(*feature);
    JitterFeatureStamp(*feature, *settings, record->GetScale());

    const double scale = feature->CopyProperties().GetScale();
    const float width = float(size.Width * scale);
    const float height = float(size.Height * scale);
    const double hs = settings->HorzSpacing / 100.0;
    const double vs = settings->VertSpacing / 100.0;
    const RectF first = m_stampRects.front();

    PointF at(point.X - width / 2, point.Y - height / 2);
    bool usable = true;
    if (mode == CFeatureToolSettings::kTile || mode == CFeatureToolSettings::kScatter) {
        at = GridStampPosition(point, width, height, hs, vs, usable);
        if (usable && mode == CFeatureToolSettings::kScatter) {
            // Moves the copy off its grid place by up to one first-box width either way, and the
            // next line does so for the height. X is drawn before Y, which a repeated seed depends
            // on.
            at.X = float(at.X - first.Width + 2.0 * first.Width * NextStampFraction());
            at.Y = float(at.Y - first.Height + 2.0 * first.Height * NextStampFraction());
        }
    } else if (mode == CFeatureToolSettings::kBrick) {
        const double rowStep = first.Height * vs;
        usable = rowStep > 0;
        if (usable) {
            // The first pass is there to find the row, the second to find the column. With a first
            // box of 40 by 40 at 0,0, full spacing and a copy of the same size, the point 50,60
            // falls in row 1. The point is moved to 70, snaps to 40 and goes back by 20, so the
            // copy's corner is 20,40.
            const PointF grid = GridStampPosition(point, width, height, hs, vs, usable);
            const long row = std::lround((grid.Y - first.Y) / rowStep);
            const float half = float(first.Width * hs / 2);
            // Rows above the first box are negative and -1 % 2 is -1, so a comparison with 1 would
            // miss half of the odd rows.
            const bool odd = row % 2 != 0;
            const PointF moved(odd ? point.X + half : point.X, point.Y);
            at = GridStampPosition(moved, width, height, hs, vs, usable);
            if (usable && odd)
                at.X -= half;
        }
    }
    // Without a usable grid step (a picture of no size, a tiny first box)
    // the move stamps as Single does.
    if (!usable) {
        // The mode changes along with the place, so that the spacing test also follows the single
        // rule, without tolerance.
        mode = CFeatureToolSettings::kSingle;
        at = PointF(point.X - width / 2, point.Y - height / 2);
    }

    feature->MoveCenterTo(at, false);
    feature->SetImageSize(size);
    // The item must be moved and sized first, as its box is read from it. Nothing has been
    // reserved yet, so a refusal has no cache cell to give back.
    if (!StampSpacingClear(feature->GetSelectionBoxRect(), mode, hs, vs))
        return false;
    if (rename) {
        const wxString name = wxString::Format(_("Feature %d"), GetNameCounter(int(ItemType::Feature), false));
        feature->SetName(name.ToStdWstring());
    }
    // Recorded even if the map then refuses the copy, so that spot stays taken for the rest of the
    // stroke. It must come before AddFeatureToMap, which may reset the shape.
    m_stampRects.push_back(feature->GetSelectionBoxRect());
    feature->SetViewState(GetViewContext());
    feature->CompleteCreation({.cacheSlot = m_doc->NewCacheCell()});
    AddFeatureToMap(*feature, false, false, true);
    return true;
}

void CQLMView::StampSingleMove(const PointF& point)
{
    StampMove(point, CFeatureToolSettings::kSingle);
}

void CQLMView::StampTileMove(const PointF& point)
{
    StampMove(point, CFeatureToolSettings::kTile);
}

void CQLMView::StampBrickMove(const PointF& point)
{
    StampMove(point, CFeatureToolSettings::kBrick);
}

void CQLMView::StampScatterMove(const PointF& point)
{
    StampMove(point, CFeatureToolSettings::kScatter);
}

void CQLMView::StampMove(const PointF& point, int mode)
{
    // The preview follows the pointer through the drag: the repaints of
    // this move's stamps draw it at the new point already.
    m_stampPreviewAt = point;
    if (mode == CFeatureToolSettings::kScatter) {
        const CFeatureToolSettings* settings = GetStampSettings();
        // Count is the number of attempts, not of copies: those too close to an earlier box place
        // nothing. Zero or less still gives one attempt.
        const int attempts = std::max(settings ? settings->Count : 1, 1);
        bool stamped = false;
        // StampStep stands to the left of the || so that it runs on each pass. The other way
        // round, the first success would stop all later attempts.
        for (int i = 0; i < attempts && !m_stampRects.empty(); ++i)
            stamped = StampStep(point, mode, stamped || i > 0) || stamped;
    } else {
        StampStep(point, mode, false);
    }
    TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, point);
}

void CQLMView::FinishFeatureStamp(const PointF& point)
{
    ReleaseFeatureTool(point, GetStampItem(), GetStampSettings());
}

// ---- one stamp onto the map -------------------------------------------------------------------

void CQLMView::AddFeatureToMap(CFeatureItem& feature, bool startsStroke, bool recordUndo, bool advance)
{
    const CFeatureToolSettings* settings = GetStampSettings();
    const int cycle = settings ? settings->CycleListMode : 0;
    // Called on every way out, so the picture list moves on even when a copy is dropped. A cycle
    // mode of 0 leaves the picture alone.
    auto advanceImage = [&] {
        if (advance && cycle != 0 && m_mainFrame) {
            wxCommandEvent next(FeatureAdvanceEvent, 0);
            next.SetInt(cycle);
            SendToMainFrame(next);
        }
    };
    // A cell reserved for a copy that does not go onto the map is given back.
    auto giveBackCell = [&] {
        // A refused stamp returns before the reset at the end, so its shape is reset here. An
        // instance set keeps its shape.
        if (Gdiplus::Bitmap** cell = feature.GetRenderCacheSlot(); cell && m_doc) {
            m_doc->FreeCacheCell(cell);
            if (feature.GetType() != CFeatureItem::FEATURE_INSTANCE_SET)
                feature.ResetShape(true);
        }
    };
    if (!m_doc || GetItemCount() == 0) {
        advanceImage();
        return;
    }

    const CViewContext context = GetViewContext();
    const PointF centre = feature.GetCenter(nullptr);
    int root = -1;
    // The bottom item is asked for a container first. Only if it has none are the shown items
    // tried from the top down; root stays -1 when nothing is hit.
    if (Top(0)->FindContainerAt(centre, CViewContext(context), int(ItemType::Feature))) {
        root = 0;
    } else {
        for (int i = GetItemCount() - 1; i >= 0 && root < 0; --i)
            if (Top(i)->IsShown() && Top(i)->HitTest(centre, CViewContext(context)))
                root = i;
    }
    if (root >= 0 && startsStroke)
        m_strokeContainerIndex = root;
    // Later copies must fall in the same top-level item as the one remembered at the start of the
    // stroke; those over another are dropped.
    if (root < 0 || (!startsStroke && root != m_strokeContainerIndex)) {
        giveBackCell();
        advanceImage();
        return;
    }

    const bool set = feature.GetType() == CFeatureItem::FEATURE_INSTANCE_SET;
    RectF changed(0, 0, 0, 0);
    CItem* child = Top(root)->AddFeatureChild(feature, CViewContext(context), &changed,
                                              settings ? settings->NewOrder : 0, true);
    if (child) {
        RaiseNameCounter(int(ItemType::Feature), set);
        const CLayerNode node = MakeLayerNode(child, root, true);
        // A width of 0 means that no changed area was reported. The copy's own box, widened by
        // what is drawn beyond it, is used instead.
        if (changed.Width == 0) {
            changed = feature.GetSelectionBoxRect();
            feature.AddDrawnExtent(changed);
        }
        if (recordUndo)
            RecordChange(CViewChange::OfItemType(set ? UNDO_ACTION_COLLIGATE : UNDO_ACTION_ADD, int(ItemType::Feature))
                             .Ids(CollectSelectedItemIds())
                             .Rect(changed));
        if (m_mainFrame) {
            wxCommandEvent tool(ToolChangedEvent, 0);
            tool.SetInt(context.ToolId);
            tool.SetExtraLong(context.ToolKind);
            SendToMainFrame(tool);
        }
        AddChangedArea(changed, false);
        // Without an undo record the quiet event is sent, which is the case for both the press and
        // the drag stamps.
        PostEventToMainFrame(CLayerNodeEvent(recordUndo ? LayerNodeAddedEvent : LayerNodeAddedQuietEvent, node));
    } else {
        giveBackCell();
    }
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    // Comes after the copy is made, because it clears the item that the copy was taken from. For
    // stamps the caller's CKeptAngle runs later still and puts the user's angle back whatever the
    // setting says.
    if (!set) {
        const bool keepRotation = m_mainFrame && m_mainFrame->GetAdvancedSettings().GetSaveFeatureToolRotation();
        feature.ResetShape(keepRotation);
    }
    advanceImage();
}
