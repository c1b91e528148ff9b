// The Landmass tool's press and release. The tool draws into the document's
// in-progress landmass through the common pen flow; what is its own: the
// automatic label styles the landmass is handed, a Fill whose every click is
// a later point (no edge snap for its first), and a release that ends the
// shape pen, a Fill spanned as a shape and the Bezier pens' closing.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "records/LabelStyleSet.h"
#include "items/landmass/LandmassItem.h"

using Gdiplus::PointF;

namespace {

constexpr int kOperationAdd = 1;
constexpr int kOperationFill = 3;
constexpr int kShapePen = 3;  // DrawShape: the pen draws the outline

}  // namespace

void CQLMView::LandmassToolDown(const PointF& point)
{
    auto* landmass = ItemCast<CLandmassItem>(GetInProgressItem(int(ItemType::Landmass)));
    CToolSettings* settings = GetToolSettingsOf(TOOL_LANDMASS);
    CDocVars* vars = DocVars();
    if (!landmass || !settings || !vars)
        return;
    landmass->ApplyToolSettings(*settings);
    landmass->SetViewState(CViewContext(GetViewContext()));
    landmass->SetLabelStyles(CLabelStyleSet(vars->GetLabelStyles()), true);

    PointF p = point;
    if (landmass->GetPointCount() == 0 && settings->EditOperation != kOperationFill)
        PressFirstPoint(p, landmass, *settings);
    else
        PressFurtherPoint(p, landmass, *settings, FollowingClick::Always);
}

void CQLMView::LandmassButtonUp(const PointF& point)
{
    auto* landmass = ItemCast<CLandmassItem>(GetInProgressItem(int(ItemType::Landmass)));
    CToolSettings* settings = GetToolSettingsOf(TOOL_LANDMASS);
    if (!landmass || !settings)
        return;
    const int pen = settings->PenType;
    const int operation = settings->EditOperation;
    // A dragged shape, or a Fill spanned as one, ends on the release.
    if (pen == CToolSettings::kPenDragShape || (operation == kOperationFill && settings->DrawShape != kShapePen)) {
        RunFinishSequence(true);
        return;
    }
    if (!CToolSettings::IsBezierPen(pen)) {
        // A freehand stroke that came back into the land it started in
        // ends there.
        if (operation == kOperationAdd && pen == CToolSettings::kPenFreehand && landmass->GetPointCount() >= 3)
            EndAdditionIfReached(landmass, point);
        return;
    }
    PointF end = point;
    if (SettleBezierEnd(landmass, *settings, end))
        CloseOnRelease(end, landmass, *settings);
}
