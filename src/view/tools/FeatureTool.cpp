/*
 * Places features on the map, either as stamps (single, tiled, in bricks or scattered) or along or
 * inside a drawn path. A press readies the one tool item with random size, angle and flips and
 * puts a copy of it on the map; each drag step then works out a place, tests it against the boxes
 * already stamped and adds another copy. The boxes in m_stampRects and the top-level item in
 * m_strokeContainerIndex last for one stroke: the press sets them, the drag steps need them, and
 * the release turns the boxes into one undo step and clears them. Path placements add points to
 * the tool item instead and are finished through the shared drawing code.
 */
#include "view/tools/FeatureTool.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "records/AdvancedSettingsRecord.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "records/LayerNode.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "view/ActionHint.h"
#include "view/ItemNames.h"
#include "view/RedrawQueue.h"
#include "view/ViewChange.h"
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
    // Must be made before the random angle is applied, or that angle would be the one kept. It
    // holds a reference, so the item has to outlive it.
    explicit CKeptAngle(CFeatureItem& item) : m_item(item), m_angle(item.GetAngle()) {}
    // Runs on every way out of a stamping step, also when the spacing test refuses the stamp, so
    // random turns never add up from one stamp to the next.
    ~CKeptAngle() { m_item.SetAngle(m_angle); }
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
    // Take boxes 10.4 wide at factor 1 on a grid of whole steps of 10, so the fraction is 0.4. For
    // one at 100 and a new one at 110 the far edge becomes 100 + 10.4 - 0.8 = 109.6 and they do
    // not overlap, where the plain edge of 110.4 would.
    if (n > r) {
        low = r;
        high = r + size * factor - 2 * fraction;
    } else {
        // The mirrored case: a new box at 90 reaches 100.4, and the old one now starts at 100.8
        // instead of 100. Equal positions come here too and still count as overlapping.
        low = r + 2 * fraction;
        high = low + size * factor;
    }
}

}  // namespace

CFeatureTool::CFeatureTool(CToolServices& services) : CDrawingTool(services) {}

CFeatureTool::~CFeatureTool() = default;

// ---- the events -------------------------------------------------------------------------------------

int CFeatureTool::Placement() const
{
    // Without settings the tool counts as placing single stamps, and callers need no null test of
    // their own.
    const CFeatureToolSettings* settings = GetStampSettings();
    return settings ? settings->Placement : CFeatureToolSettings::kSingle;
}

bool CFeatureTool::IsPathPlacement() const
{
    const int placement = Placement();
    return placement == CFeatureToolSettings::kAlongPath || placement == CFeatureToolSettings::kFillPath;
}

CViewTool::GridSnap CFeatureTool::PressGridSnap() const
{
    // Only a filled path follows the grid mode chosen; stamps and the points of a path of features
    // go to cell centres.
    return Placement() == CFeatureToolSettings::kFillPath ? GridSnap::ByMode : GridSnap::CellCentre;
}

void CFeatureTool::StepSizeByWheel(bool up, const PointF& p)
{
    const CFeatureToolSettings* settings = GetStampSettings();
    CItemProperties* props = GetDefaultProperties(int(ItemType::Feature));
    // The wheel changes the size in the default properties, from which each stamp takes its base
    // scale. Path placements and a missing record are left to the base class.
    if (!props || (settings && settings->PlacesAlongPath())) {
        CViewTool::StepSizeByWheel(up, p);
        return;
    }
    // False means the record did not change, so neither the toolbar nor the preview is told.
    if (!ChangeDefaultProperties(int(ItemType::Feature), [up](CItemProperties& r) { r.StepSizeByWheel(up); }))
        return;
    m_services.PostToolChanged(TOOL_FEATURE, wxString());
    m_services.TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, p);
}

void CFeatureTool::TurnByWheel(double degrees, const PointF& p)
{
    CItem* feature = GetInProgressItem(int(ItemType::Feature));
    if (!feature)
        return;
    const double old = feature->GetAngle();
    feature->SetAngle(old + degrees);
    // The angle is read back and compared, so a turn that leaves the stored angle as it was posts
    // no event and asks for no repaint.
    if (feature->GetAngle() == old)
        return;
    m_services.PostToolChanged(TOOL_FEATURE, wxString());
    m_services.TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, p);
}

int CFeatureTool::StartCursor() const
{
    const CFeatureToolSettings* settings = GetStampSettings();
    // The comparison relies on the order of the placement values: the four stamping ones come up
    // to kScatter, the path ones after it.
    return !settings || settings->Placement <= CFeatureToolSettings::kScatter ? 0 : 10;
}

bool CFeatureTool::DrawsSegments() const
{
    const CFeatureToolSettings* settings = GetStampSettings();
    return settings && settings->PlacesAlongPath();
}

bool CFeatureTool::HasDrawingToFinish() const
{
    const CFeatureToolSettings* settings = GetStampSettings();
    // Stamps always report a drawing; a path does so only once it has a point.
    if (!settings || !settings->PlacesAlongPath())
        return true;
    CItem* feature = Doc() ? Doc()->GetWorkingItem(ItemType::Feature) : nullptr;
    return feature && feature->GetPointCount() > 0;
}

bool CFeatureTool::Stamps() const
{
    const CFeatureToolSettings* settings = GetStampSettings();
    return settings && settings->Placement <= CFeatureToolSettings::kScatter;
}

void CFeatureTool::Press(PointF& p, const wxMouseEvent&)
{
    // Without a mode in the action hint the press does nothing.
    if (Hint().GetMode() == HINT_NONE)
        return;
    CToolSettings* settings = SettingsOf(TOOL_FEATURE);
    CItem* item = GetInProgressItem(int(ItemType::Feature));
    // The pen's angle snap may move p in place, so it has to run before the point is added.
    if (IsPathPlacement())
        SnapAngleOfPen(p, item, settings ? settings->PenType : kNoPenType);
    FeatureToolDown(p, item, settings);
}

PointF CFeatureTool::Drag(const PointF& raw, const PointF&)
{
    // An event without movement must not stamp, or a pointer at rest would try again at the same
    // spot.
    if (raw.Equals(Context().CursorPoint))
        return raw;
    const int placement = Placement();
    if (placement >= CFeatureToolSettings::kSingle && placement <= CFeatureToolSettings::kScatter) {
        StampMove(raw, placement);
        return raw;
    }
    CToolSettings* settings = SettingsOf(TOOL_FEATURE);
    CItem* item = GetInProgressItem(int(ItemType::Feature));
    // For a path only the Bezier pen has something to drag: the handle of the point just set. The
    // other pens add points by presses alone.
    if (item && settings && settings->PenType == CToolSettings::kPenBezier) {
        item->DragBezierHandle(raw);
        Redraw().Invalidate(item->GetDrawnBounds(true));
        m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
    }
    return raw;
}

void CFeatureTool::Hover(const PointF& raw)
{
    // Features placed one by one go to cell centres in either grid mode.
    PointF p = SnapHoverPoint(raw, Placement() <= 4);
    CToolSettings* settings = SettingsOf(TOOL_FEATURE);
    CItem* item = GetInProgressItem(int(ItemType::Feature));
    if (IsPathPlacement())
        SnapAngleOfPen(p, item, settings ? settings->PenType : kNoPenType);
    HoverFeatureTool(p, item);
}

void CFeatureTool::Release(const PointF& p, const PointF&)
{
    ReleaseFeatureTool(p, GetInProgressItem(int(ItemType::Feature)), SettingsOf(TOOL_FEATURE));
}

void CFeatureTool::Finish(const PointF& p)
{
    // A right click ends a path of features and readies the tool again.
    if (IsPathPlacement())
        m_services.RestartCurrentTool();
    else
        CDrawingTool::Finish(p);
}


CFeatureItem* CFeatureTool::GetStampItem() const
{
    return dynamic_cast<CFeatureItem*>(GetInProgressItem(int(ItemType::Feature)));
}

CFeatureToolSettings* CFeatureTool::GetStampSettings() const
{
    return dynamic_cast<CFeatureToolSettings*>(SettingsOf(TOOL_FEATURE));
}

double CFeatureTool::NextStampFraction()
{
    // The view context's engine goes before the document's. With neither, 0.5 is returned, which
    // cancels out in the jitter formulas and leaves size and angle as they were. Dividing by the
    // engine's maximum makes both 0 and 1 possible results.
    std::mt19937* engine = Context().Random;
    if (!engine && Doc())
        engine = &Doc()->GetRandom();
    if (!engine)
        return 0.5;
    return double((*engine)()) / double(std::mt19937::max());
}

bool CFeatureTool::NextStampCoin()
{
    std::mt19937* engine = Context().Random;
    if (!engine && Doc())
        engine = &Doc()->GetRandom();
    // Takes the lowest bit of one draw; without an engine the answer is false.
    return engine && ((*engine)() & 1) != 0;
}

// The scale starts from baseScale each time, so size jitter does not build up over a stroke. The
// angle starts from the item's present one, which is why both callers hold a CKeptAngle around
// this call.
void CFeatureTool::JitterFeatureStamp(CFeatureItem& feature, const CFeatureToolSettings& settings, double baseScale)
{
    const double j = settings.SizeJitter / 100.0;
    // The range is centred on the base: a jitter of 20 gives j = 0.2, a fraction of 0.75 makes
    // 0.15 - 0.1, and a base of 1 becomes 1.05. The limits are 0.9 and 1.1.
    const double scale = j * NextStampFraction() - j * 0.5 + baseScale;
    const double r = settings.RotationJitter / 100.0;
    // A jitter of 50 turns by up to 90 degrees either way, one of 100 by up to 180. Size and angle
    // each use up a random number even at zero jitter, the flips only when they are turned on, so
    // the order of these lines shapes the sequence that follows.
    const double angle = r * 360.0 * NextStampFraction() - r * 180.0 + feature.GetAngle();
    CFeatureProperties record = feature.CopyProperties();
    const bool flipH = settings.FlipX ? NextStampCoin() : record.GetFlipH();
    const bool flipV = settings.FlipY ? NextStampCoin() : record.GetFlipV();
    record.SetScale(scale);
    record.SetFlipH(flipH);
    record.SetFlipV(flipV);
    feature.ApplyProperties(&record);
    // Set after the record is applied, so that applying it cannot replace the random angle.
    feature.SetAngle(angle);
}

CPicture* CFeatureTool::LookupStampPicture(const CFeatureImageRef& image, SizeF& size) const
{
    CPicture* picture = nullptr;
    // A failed lookup clears the pointer again, whatever it was given, and the size becomes zero.
    // StampStep meets that size as a grid without a usable step.
    if (!FeatureLibrary() || !FeatureLibrary()->Lookup(image.Image, image.Category, image.Set, picture))
        picture = nullptr;
    size = picture ? SizeF(float(picture->GetWidth()), float(picture->GetHeight())) : SizeF(0, 0);
    return picture;
}

bool CFeatureTool::SnapsCommittedDrawing(CItem& item, bool) const
{
    const auto* feature = dynamic_cast<const CFeatureItem*>(&item);
    return feature && feature->GetType() == CFeatureItem::FEATURE_FILL_PATH;
}

bool CFeatureTool::StepCycleList(const PointF& p)
{
    const CFeatureToolSettings* settings = GetStampSettings();
    if (!settings)
        return false;
    // True here means handled with nothing to step; false is kept for a tool without its settings.
    if (settings->CycleListMode == 0)
        return true;
    wxCommandEvent advance(FeatureAdvanceEvent, 0);
    advance.SetInt(settings->CycleListMode);
    SendToMainFrame(advance);
    m_services.TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, p);
    return true;
}

void CFeatureTool::UnsetStampPosition()
{
    CFeatureItem* feature = GetStampItem();
    // Only a stamp loses its place. The position of a path is its start point, which the later
    // presses still need.
    if (feature && feature->GetType() == CFeatureItem::FEATURE_SINGLE)
        feature->SetPosition(PointF(-1, -1));
}

// Builds the preview on an item of its own, so hovering does not disturb the tool item that gets
// stamped. The tool keeps ownership and uses the same item again on the next call; the pointer is
// null when no picture is chosen.
CItem* CFeatureTool::PlaceStampPreview(const PointF& p)
{
    const auto* record = CFeatureProperties::Of(GetDefaultProperties(int(ItemType::Feature)));
    if (!record || record->GetPicture().IsEmpty())
        return nullptr;
    SizeF size;
    LookupStampPicture(record->GetPicture(), size);
    const double w = std::ceil(size.Width);
    const double h = std::ceil(size.Height);
    const double scale = record->GetScale();
    if (!m_stampPreview)
        m_stampPreview = std::make_unique<CFeatureItem>();
    CFeatureItem& preview = *m_stampPreview;
    preview.SetPictureLibrary(FeatureLibrary());
    preview.ApplyProperties(record);
    preview.SetImageSize(SizeF(float(w), float(h)));
    if (const CFeatureItem* tool = GetStampItem())
        preview.SetAngle(tool->GetAngle());
    // The point handed over is the corner, not the centre: a picture of 100 by 60 at scale 0.5
    // shown at (200, 200) gives (175, 185).
    preview.MoveCenterTo(PointF(float(p.X - w * scale * 0.5), float(p.Y - h * scale * 0.5)), false);
    return &preview;
}

CItem* CFeatureTool::GetStampPreview() const
{
    return m_stampPreview.get();
}

void CFeatureTool::FeatureToolDown(const PointF& point, CItem* item, CToolSettings* toolSettings)
{
    auto* feature = dynamic_cast<CFeatureItem*>(item);
    auto* settings = dynamic_cast<CFeatureToolSettings*>(toolSettings);
    const auto* record = CFeatureProperties::Of(GetDefaultProperties(int(ItemType::Feature)));
    if (!feature || !settings || !record || !Doc())
        return;
    const CFeatureImageRef image = record->GetPicture();
    if (image.IsEmpty())
        return;
    SizeF size;
    LookupStampPicture(image, size);
    // Kept from before the jitter until the function returns, past the stamp's copying into the
    // map.
    CKeptAngle keep(*feature);
    JitterFeatureStamp(*feature, *settings, record->GetScale());

    feature->SetImageSize(size);
    // The record is applied again once the image size is in place. It is copied first, so that the
    // item is not handed its own record while it changes.
    const CFeatureProperties own = feature->CopyProperties();
    feature->ApplyProperties(&own);
    const CViewContext context = Context();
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
        feature->MoveCenterTo(PointF(float(point.X - size.Width * scale * 0.5),
                                     float(point.Y - size.Height * scale * 0.5)),
                              false);
        // This first box is what the drag steps need: it sets the origin and the step of the grid,
        // and without it StampStep refuses to run.
        m_stampRects.push_back(feature->GetBounds(false));
        feature->SetViewState(context);
        feature->CompleteCreation({.cacheSlot = Doc()->NewCacheCell()});
        // Starts the stroke and so fixes its top-level item. No undo step is recorded here, as the
        // release records one for the whole stroke.
        AddFeatureToMap(*feature, true, false, true);
        break;
    }
    case CFeatureToolSettings::kAlongPath: {
        if (feature->GetType() != CFeatureItem::FEATURE_ALONG_PATH)
            feature->SetType(CFeatureItem::FEATURE_ALONG_PATH);
        // The item that holds the path's start (the map root takes any
        // point) must hold the new point too.
        const PointF start = feature->GetPosition();
        CLandmassItem* holder = nullptr;
        // Searched from the last item down, so the topmost one holding the start wins. A press
        // outside that item is ignored and the path stays as it was.
        for (int i = GetItemCount() - 1; i >= 0 && !holder; --i)
            if (Top(i)->HitTest(start, CViewContext(context)))
                holder = Top(i);
        if (!holder || !holder->HitTest(point, CViewContext(context)))
            break;
        feature->ApplyToolSettings(*settings);
        feature->SetViewState(context);
        feature->AddDrawingPoint(point);
        // With the Bezier pen the press is followed by a drag of the new point's handle, so the
        // mouse is held until the release.
        if (bezier)
            CaptureMouse();
        break;
    }
    case CFeatureToolSettings::kFillPath: {
        feature->ApplyToolSettings(*settings);
        feature->SetViewState(context);
        if (feature->GetType() != CFeatureItem::FEATURE_FILL_PATH)
            feature->SetType(CFeatureItem::FEATURE_FILL_PATH);
        // A press on an anchor closes the path without adding a point. The Bezier pen closes on
        // release instead, in ReleaseFeatureTool.
        if (!bezier && feature->HitAnchor(point)) {
            m_services.FinishAndRestartTool(false);
            break;
        }
        feature->AddDrawingPoint(point);
        // The new point is already counted, so a path cannot close this way before its third
        // point.
        if (feature->GetPointCount() > 2 && settings->EditOperation == kAddOperation && !bezier &&
            ReturnsIntoStartFeature(*feature, point)) {
            m_services.FinishAndRestartTool(false);
            break;
        }
        if (bezier)
            CaptureMouse();
        break;
    }
    default: break;
    }
}

// Tells whether the path, begun on an item inside a container, has come back into that same item.
// The container is the first top-level item if it has a child at the start point, otherwise the
// topmost shown one above it that holds the start.
bool CFeatureTool::ReturnsIntoStartFeature(CFeatureItem& feature, const PointF& point)
{
    const PointF start = feature.GetPosition();
    const CViewContext context = Context();
    CLandmassItem* container = nullptr;
    if (GetItemCount() > 0 && Top(0)->FindChildAt(start, CViewContext(context), nullptr, false)) {
        container = Top(0);
    } else {
        for (int i = GetItemCount() - 1; i >= 1 && !container; --i)
            if (Top(i)->IsShown() && Top(i)->HitTest(start, CViewContext(context)))
                container = Top(i);
    }
    if (!container)
        return false;
    // These contexts differ from the view's own: only the cursor point is set, and all else keeps
    // its default.
    CViewContext atStart;
    atStart.CursorPoint = start;
    CViewContext atPoint;
    atPoint.CursorPoint = point;
    std::vector<CItem*> children;
    container->CollectChildren(children);
    // Walked from the last child back. The first shown child that holds the start decides the
    // answer, and the children below it are not looked at.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (!child || !child->IsShown() || !child->HitTestAtCursor(atStart))
            continue;
        if (!child->HitTestAtCursor(atPoint))
            return false;
        // The qualified call is needed: CFeatureItem has a GetType of its own, which tells the
        // kind of placement and not the item type.
        if (child->GetType() == feature.CItem::GetType())
            return true;
        if (child->GetChildCount() == 0)
            return false;
        // A child of another type that has children counts only if a single shown feature inside
        // it holds both points.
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

// ---- the drag steps ---------------------------------------------------------------------------

PointF CFeatureTool::GridStampPosition(const PointF& p, float width, float height, double hs, double vs,
                                   bool& usable) const
{
    // The caller must have made sure that the stroke has a first box, since front() on an empty
    // list is undefined.
    const RectF& first = m_stampRects.front();
    const int stepX = int(std::trunc(first.Width * hs));
    const int stepY = int(std::trunc(first.Height * vs));
    // The steps are cut to whole units, so a small box or spacing can give 0. That has to be
    // caught here, as the axis code takes remainders by the step.
    usable = stepX > 0 && stepY > 0;
    if (!usable)
        return PointF(p.X - width / 2, p.Y - height / 2);
    // Despite its name, centre is the edge of a box centred on the pointer. With origin 110, step
    // and size 50, an edge at 147 gives r = 10 and m = 47, so at is first 110. The gap of 37 is
    // not below half the size, so one step is added and the stamp goes to 160, the nearer place.
    // An edge at 120 stays at 110.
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

// Compares the new box with each box of this stroke; earlier strokes were cleared at their release
// and do not count. Spacing scales both boxes, so a factor above 1 demands a gap and one below 1
// allows overlap.
bool CFeatureTool::StampSpacingClear(const RectF& n, int mode, double hs, double vs) const
{
    // Single stamps have one spacing for both axes, the horizontal one.
    if (mode == CFeatureToolSettings::kSingle)
        vs = hs;
    const bool tolerant = mode == CFeatureToolSettings::kTile || mode == CFeatureToolSettings::kBrick;
    const double fx = tolerant ? double(n.Width) * hs - std::floor(double(n.Width) * hs) : 0;
    const double fy = tolerant ? double(n.Height) * vs - std::floor(double(n.Height) * vs) : 0;
    for (const RectF& r : m_stampRects) {
        double left = r.X, right = r.X + r.Width * hs, top = r.Y, bottom = r.Y + r.Height * vs;
        if (tolerant) {
            ToleratedSpan(n.X, r.X, r.Width, hs, fx, left, right);
            ToleratedSpan(n.Y, r.Y, r.Height, vs, fy, top, bottom);
        }
        // All four comparisons are strict, so boxes that just touch pass: at factor 1.5 a box at
        // 100, 40 wide, blocks up to 160, and a new one at 160 is clear.
        if (n.X + n.Width * hs > left && n.Y + n.Height * vs > top && right > n.X && bottom > n.Y)
            return false;
    }
    return true;
}

bool CFeatureTool::StampStep(const PointF& point, int mode, bool rename)
{
    CFeatureItem* feature = GetStampItem();
    CFeatureToolSettings* settings = GetStampSettings();
    const auto* record = CFeatureProperties::Of(GetDefaultProperties(int(ItemType::Feature)));
    // An empty list means that no press has begun a stroke, and there is no first box to measure
    // from.
    if (m_stampRects.empty() || !feature || !settings || !record || !Doc())
        return false;
    SizeF size;
    LookupStampPicture(record->GetPicture(), size);
    CKeptAngle keep(*feature);
    JitterFeatureStamp(*feature, *settings, record->GetScale());

    // Read back after the jitter, so the place is worked out for the size this stamp will really
    // have.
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
            // Shifts the grid place by up to one width of the first box either way; a fraction of
            // 0.5 leaves it where it is. X is drawn before Y.
            at.X = float(at.X - first.Width + 2.0 * first.Width * NextStampFraction());
            at.Y = float(at.Y - first.Height + 2.0 * first.Height * NextStampFraction());
        }
    } else if (mode == CFeatureToolSettings::kBrick) {
        const double rowStep = first.Height * vs;
        usable = rowStep > 0;
        if (usable) {
            const PointF grid = GridStampPosition(point, width, height, hs, vs, usable);
            // The row is counted from the first stamp and may be negative above it. Testing the
            // remainder against 0 and not 1 keeps row -1 odd, since its remainder is -1.
            const long row = std::lround((grid.Y - first.Y) / rowStep);
            const float half = float(first.Width * hs / 2);
            const bool odd = row % 2 != 0;
            // Odd rows sit half a step to the left. With a first box at 100 and a step of 40, an
            // edge at 125 is moved to 145, snaps to 140 and goes back by 20 to 120, midway between
            // 100 and 140.
            const PointF moved(odd ? point.X + half : point.X, point.Y);
            at = GridStampPosition(moved, width, height, hs, vs, usable);
            if (usable && odd)
                at.X -= half;
        }
    }
    // Without a usable grid step (a picture of no size, a tiny first box)
    // the move stamps as Single does.
    if (!usable) {
        // Changing the mode matters for the spacing test below too: it then uses the horizontal
        // spacing on both axes and no tolerance.
        mode = CFeatureToolSettings::kSingle;
        at = PointF(point.X - width / 2, point.Y - height / 2);
    }

    feature->MoveCenterTo(at, false);
    feature->SetImageSize(size);
    // Tested before a cache cell is reserved or a name is given, so a refused stamp has nothing to
    // give back.
    if (!StampSpacingClear(feature->GetSelectionBoxRect(), mode, hs, vs))
        return false;
    if (rename) {
        const wxString name = wxString::Format(_("Feature %d"), m_services.Names().GetNameCounter(int(ItemType::Feature), false));
        feature->SetName(name.ToStdWstring());
    }
    // Added before the next attempt, so the stamps of one scatter move keep their distance from
    // each other as well.
    m_stampRects.push_back(feature->GetSelectionBoxRect());
    feature->SetViewState(Context());
    feature->CompleteCreation({.cacheSlot = Doc()->NewCacheCell()});
    // Not the start of a stroke: the copy goes onto the map only if its centre lies in the
    // top-level item that the press chose.
    AddFeatureToMap(*feature, false, false, true);
    return true;
}

void CFeatureTool::StampMove(const PointF& point, int mode)
{
    // The preview follows the pointer through the drag: the repaints of
    // this move's stamps draw it at the new point already.
    ShowStampPreviewAt(point);
    if (mode == CFeatureToolSettings::kScatter) {
        const CFeatureToolSettings* settings = GetStampSettings();
        // At least one attempt is made, whatever the count. Each may be refused by the spacing
        // test, so the count is an upper limit.
        const int attempts = std::max(settings ? settings->Count : 1, 1);
        bool stamped = false;
        // StampStep stands on the left of the || on purpose: the other way round, the first
        // success would skip all later attempts.
        for (int i = 0; i < attempts && !m_stampRects.empty(); ++i)
            stamped = StampStep(point, mode, stamped || i > 0) || stamped;
    } else {
        StampStep(point, mode, false);
    }
    m_services.TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, point);
}

void CFeatureTool::FinishFeatureStamp(const PointF& point)
{
    ReleaseFeatureTool(point, GetStampItem(), GetStampSettings());
}

// ---- one stamp onto the map -------------------------------------------------------------------

void CFeatureTool::AddFeatureToMap(CFeatureItem& feature, bool startsStroke, bool recordUndo, bool advance)
{
    const CFeatureToolSettings* settings = GetStampSettings();
    const int cycle = settings ? settings->CycleListMode : 0;
    auto advanceImage = [&] {
        if (advance && cycle != 0 && Host()) {
            wxCommandEvent next(FeatureAdvanceEvent, 0);
            next.SetInt(cycle);
            SendToMainFrame(next);
        }
    };
    // A cell reserved for a copy that does not go onto the map is given back.
    auto giveBackCell = [&] {
        if (Gdiplus::Bitmap** cell = feature.GetRenderCacheSlot(); cell && Doc()) {
            Doc()->FreeCacheCell(cell);
            // An instance set keeps its shape when it is turned away; other features are reset for
            // the next stamp.
            if (feature.GetType() != CFeatureItem::FEATURE_INSTANCE_SET)
                feature.ResetShape(true);
        }
    };
    if (!Doc() || GetItemCount() == 0) {
        advanceImage();
        return;
    }

    const CViewContext context = Context();
    const PointF centre = feature.GetCenter(nullptr);
    int root = -1;
    // The first top-level item is asked before the rest whether something in it can hold a feature
    // at this point. Only if not are the shown items searched from the top down, the first one
    // included as the last resort.
    if (Top(0)->FindContainerAt(centre, CViewContext(context), int(ItemType::Feature))) {
        root = 0;
    } else {
        for (int i = GetItemCount() - 1; i >= 0 && root < 0; --i)
            if (Top(i)->IsShown() && Top(i)->HitTest(centre, CViewContext(context)))
                root = i;
    }
    if (root >= 0 && startsStroke)
        m_strokeContainerIndex = root;
    // A stroke stays within the item it began in: stamps that stray onto another one are dropped,
    // and their cell is freed.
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
        // The copy in the map owns the cell reserved for the feature.
        m_services.PassLentCells(feature, child);
        // Raised only when a copy was added, so dropped stamps use up no number.
        m_services.Names().RaiseNameCounter(int(ItemType::Feature), set);
        const CLayerNode node = m_services.MakeLayerNode(child, root, true);
        // No width means that the call reported no area, so it is made here from the selection box
        // and what is drawn beyond it.
        if (changed.Width == 0) {
            changed = feature.GetSelectionBoxRect();
            feature.AddDrawnExtent(changed);
        }
        // Stamps come with recordUndo false; their step is recorded by ReleaseFeatureTool for the
        // stroke as a whole. The same flag picks the ordinary or the quiet layer event further
        // down.
        if (recordUndo)
            m_services.RecordChange(CViewChange::OfItemType(set ? UNDO_ACTION_COLLIGATE : UNDO_ACTION_ADD, int(ItemType::Feature))
                             .Ids(m_services.CollectSelectedItemIds())
                             .Rect(changed));
        if (Host()) {
            wxCommandEvent tool(ToolChangedEvent, 0);
            tool.SetInt(context.ToolId);
            tool.SetExtraLong(context.ToolKind);
            SendToMainFrame(tool);
        }
        m_services.AddChangedArea(changed, false);
        PostEventToMainFrame(CLayerNodeEvent(recordUndo ? LayerNodeAddedEvent : LayerNodeAddedQuietEvent, node));
    } else {
        giveBackCell();
    }
    m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    if (!set) {
        // During a stroke the caller's CKeptAngle sets the angle once more after this reset, so
        // the setting alone does not decide it there.
        const bool keepRotation = Host() && Host()->GetAdvancedSettings().GetSaveFeatureToolRotation();
        feature.ResetShape(keepRotation);
    }
    advanceImage();
}

void CFeatureTool::ReleaseFeatureTool(const PointF& point, CItem* feature, CToolSettings* settings)
{
    const auto* featureSettings = dynamic_cast<const CFeatureToolSettings*>(settings);
    const int mode = featureSettings ? featureSettings->Placement : CFeatureToolSettings::kSingle;
    if (mode >= CFeatureToolSettings::kSingle && mode < CFeatureToolSettings::kAlongPath) {
        // The stroke ends: one step for everything it stamped. The area
        // always reaches the map's origin.
        RectF area(0, 0, 0, 0);
        // The union starts from an empty box at the origin, which is why a single stamp at (100,
        // 50) of 40 by 40 gives an area from (0, 0) to (140, 90).
        for (const RectF& box : m_stampRects)
            RectF::Union(area, area, box);
        // A stroke that stamped nothing (no feature chosen) records nothing.
        if (Doc() && !m_stampRects.empty())
            m_services.RecordChange(CViewChange::OfItemType(UNDO_ACTION_ADD, int(ItemType::Feature)).Rect(area));
        // Cleared only after the area is taken. Boxes left behind would block places in the next
        // stroke and supply its grid with the wrong first box.
        m_stampRects.clear();
        if (Host())
            PostToMainFrame(LayersThawEvent);
        return;
    }
    // For paths only the Bezier pen has work at the release; the other pens did theirs at the
    // press.
    if (!feature || !settings || settings->PenType != CToolSettings::kPenBezier)
        return;
    if (mode == CFeatureToolSettings::kAlongPath) {
        feature->ResolveDrawPoint();
        return;
    }
    PointF p = point;
    // The path is closed only if SettleBezierEnd says so, and at the point p that it was given.
    if (mode == CFeatureToolSettings::kFillPath && SettleBezierEnd(feature, *settings, p))
        CloseOnRelease(p, feature, *settings);
}

void CFeatureTool::HoverFeatureTool(const PointF& point, CItem* feature)
{
    CToolSettings* settings = SettingsOf(TOOL_FEATURE);
    const auto* featureSettings = dynamic_cast<const CFeatureToolSettings*>(settings);
    const int mode = featureSettings ? featureSettings->Placement : CFeatureToolSettings::kSingle;
    if (mode < CFeatureToolSettings::kAlongPath) {
        // Stamps show their picture at the pointer, paths leave the hover to the pen code.
        m_services.TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, point);
        Context().CursorId = 0;
    } else if (mode == CFeatureToolSettings::kAlongPath || mode == CFeatureToolSettings::kFillPath) {
        HoverPen(point, feature, settings, GetDefaultProperties(int(ItemType::Feature)));
    }
}

void CFeatureTool::TakeSettings(ToolId, const CToolSettings& record)
{
    const auto* given = dynamic_cast<const CFeatureToolSettings*>(&record);
    if (!given || !Doc())
        return;
    const CFeatureToolSettings& settings = *given;
    CFeatureToolSettings* current = GetStampSettings();
    if (current) {
        // Another placement draws another way: the tool switch runs again
        // for its cursor and options.
        if (current->Placement != settings.Placement) {
            // The comparison has to come before the record is overwritten below, or the two
            // placements would always be equal.
            const CViewContext& context = Context();
            PostToMainFrame(ToolChangedEvent, context.ToolId, context.ToolKind);
        }
        *current = settings;
    }
    auto* working = dynamic_cast<CFeatureItem*>(Doc()->GetWorkingItem(ItemType::Feature));
    if (!working)
        return;
    working->SetImageSize(FindFeatureImageSize());
    // Copied for the same reason as in FeatureToolDown: the item must not be given its own record
    // to apply. The image size goes in first here as well.
    const CFeatureProperties own(*static_cast<const CFeatureProperties*>(working->GetProperties()));
    working->ApplyProperties(&own);
    // The four stamping placements share one item type, since their layout is worked out in
    // StampStep and not by the item. A placement outside the list leaves the type alone.
    switch (settings.Placement) {
    case CFeatureToolSettings::kSingle:
    case CFeatureToolSettings::kTile:
    case CFeatureToolSettings::kBrick:
    case CFeatureToolSettings::kScatter: working->SetType(CFeatureItem::FEATURE_SINGLE); break;
    case CFeatureToolSettings::kAlongPath: working->SetType(CFeatureItem::FEATURE_ALONG_PATH); break;
    case CFeatureToolSettings::kFillPath: working->SetType(CFeatureItem::FEATURE_FILL_PATH); break;
    default: break;
    }
}

SizeF CFeatureTool::FindFeatureImageSize() const
{
    const auto* defaults = CFeatureProperties::Of(GetDefaultProperties(int(ItemType::Feature)));
    CPictureLibrary* library = Host() ? Host()->GetFeatureLibrary() : nullptr;
    if (!defaults || !library)
        return SizeF(0, 0);
    const CFeatureImageRef image = defaults->GetPicture();
    CPicture* picture = nullptr;
    // A picture the library does not know (or cannot read) has no size.
    if (!library->Lookup(image.Image, image.Category, image.Set, picture) || !picture)
        return SizeF(0, 0);
    const double width = picture->GetWidth();
    const double height = picture->GetHeight();
    // A picture with one side missing counts as having no size at all, so callers see either two
    // positive sides or two zeros.
    if (!(width > 0 && height > 0))
        return SizeF(0, 0);
    return SizeF(float(width), float(height));
}
