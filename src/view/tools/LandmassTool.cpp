#include "view/tools/DrawingTool.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "records/LabelStyleSet.h"
#include "view/QLMView.h"

using Gdiplus::PointF;

namespace {

constexpr int kOperationAdd = 1;
constexpr int kOperationFill = 3;
constexpr int kShapePen = 3;  // DrawShape: the pen draws the outline

}  // namespace

void CLandmassTool::PressItem(PointF& p, CItem*, CToolSettings*)
{
    LandmassToolDown(p);
}

void CLandmassTool::ReleaseItem(const PointF& p, CItem*, CToolSettings*)
{
    LandmassButtonUp(p);
}

void CLandmassTool::LandmassToolDown(const PointF& point)
{
    auto* landmass = ItemCast<CLandmassItem>(m_view.GetInProgressItem(int(ItemType::Landmass)));
    CToolSettings* settings = m_view.GetToolSettingsOf(TOOL_LANDMASS);
    CDocVars* vars = m_view.DocVars();
    if (!landmass || !settings || !vars)
        return;
    landmass->ApplyToolSettings(*settings);
    landmass->SetViewState(CViewContext(m_view.GetViewContext()));
    landmass->SetLabelStyles(CLabelStyleSet(vars->GetLabelStyles()), true);

    PointF p = point;
    if (landmass->GetPointCount() == 0 && settings->EditOperation != kOperationFill)
        m_view.PressFirstPoint(p, landmass, *settings);
    else
        m_view.PressFurtherPoint(p, landmass, *settings, CQLMView::FollowingClick::Always);
}

void CLandmassTool::LandmassButtonUp(const PointF& point)
{
    auto* landmass = ItemCast<CLandmassItem>(m_view.GetInProgressItem(int(ItemType::Landmass)));
    CToolSettings* settings = m_view.GetToolSettingsOf(TOOL_LANDMASS);
    if (!landmass || !settings)
        return;
    const int pen = settings->PenType;
    const int operation = settings->EditOperation;
    // A dragged shape, or a Fill spanned as one, ends on the release.
    if (pen == CToolSettings::kPenDragShape || (operation == kOperationFill && settings->DrawShape != kShapePen)) {
        m_view.RunFinishSequence(true);
        return;
    }
    if (!CToolSettings::IsBezierPen(pen)) {
        // A freehand stroke that came back into the land it started in
        // ends there.
        if (operation == kOperationAdd && pen == CToolSettings::kPenFreehand && landmass->GetPointCount() >= 3)
            m_view.EndAdditionIfReached(landmass, point);
        return;
    }
    PointF end = point;
    if (m_view.SettleBezierEnd(landmass, *settings, end))
        m_view.CloseOnRelease(end, landmass, *settings);
}
