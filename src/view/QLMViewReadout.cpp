// The status-bar readout of the cursor: the position, and while something
// is being drawn the size of the dragged shape or the angle and length of
// the segment from the press point, in the ruler unit and in world units.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "render/Utilities.h"
#include "document/MapRuler.h"
#include "view/ViewEvents.h"
#include "records/ItemTypes.h"
#include "records/ToolTable.h"
#include "view/ViewHost.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <cmath>

using Gdiplus::PointF;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The status-bar field of the readout.
constexpr int kReadoutField = 2;

bool IsPositive(double x)
{
    return std::isfinite(x) && x > 0;
}

// A length in map pixels as the readout shows it: in the ruler unit with the
// world units in brackets, or in world units alone. A value whose divisor
// the map file gave as zero (or damaged) is left out.
class CLengthFormat {
public:
    CLengthFormat(int rulerUnit, const CMapSettings& map) : m_worldUnit(map.WorldUnit)
    {
        m_hasWorld = IsPositive(map.MapUnit) && std::isfinite(map.WorldUnitValue);
        m_worldFactor = m_hasWorld ? map.WorldUnitValue / map.MapUnit : 0.0;
        // The suffix and the pixels per unit of a ruler in the unit.
        CMapRuler ruler;
        ruler.SetUnit(rulerUnit);
        ruler.SetResolution(map.Resolution);
        m_suffix = ruler.GetUnitSuffix();
        m_perUnit = ruler.GetPixelsPerUnit();
        const bool byResolution =
            rulerUnit == RULER_INCHES || rulerUnit == RULER_CENTIMETERS || rulerUnit == RULER_MILLIMETERS;
        m_hasRuler = rulerUnit != RULER_WORLD_UNITS && (!byResolution || IsPositive(map.Resolution));
    }

    wxString Format(double v) const
    {
        const wxString world = wxString::Format(wxS("%.2f %s"), v * m_worldFactor, m_worldUnit);
        if (!m_hasRuler)
            return m_hasWorld ? wxS(" ") + world : wxString();
        const wxString ruler = wxString::Format(wxS(" %.2f %s"), v / m_perUnit, m_suffix);
        return m_hasWorld ? ruler + wxS(" (") + world + wxS(")") : ruler;
    }

private:
    wxString m_worldUnit;
    wxString m_suffix;
    double m_worldFactor = 0;
    double m_perUnit = 1;
    bool m_hasWorld = false;
    bool m_hasRuler = false;
};

}  // namespace

void CQLMView::GetShapeDragSize(double& width, double& height, const PointF& current, const PointF& downPoint)
{
    width = std::fabs(double(current.X) - downPoint.X);
    height = std::fabs(double(current.Y) - downPoint.Y);
    const CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(GetViewContext().ToolId) : nullptr;
    if (!settings)
        return;
    // A ratio with a side of zero or less keeps no proportion.
    if (settings->FixedRatio && settings->RatioWidth > 0 && settings->RatioHeight > 0) {
        const double ratio = double(settings->RatioHeight) / settings->RatioWidth;
        const double limit = height / ratio;
        if (width < limit)
            height = width * ratio;
        else
            width = limit;
    }
    if (settings->FromCenter) {
        width *= 2;
        height *= 2;
    }
}

void CQLMView::UpdateStatusReadout(const PointF& current, const PointF& downPoint)
{
    if (!m_mainFrame)
        return;
    wxString text = wxString::Format(wxS("x: %.2f  y: %.2f"), current.X, current.Y);
    wxString first;
    wxString second;
    if (HasActiveDrawing() && downPoint.X != -1 && downPoint.Y != -1) {
        const int tool = GetViewContext().ToolId;
        const CToolSettings* settings = m_mainFrame->GetToolSettings(tool);
        const CLengthFormat length(m_mainFrame->GetRulerUnit(), GetMapSettings());
        const bool hoverShape = GetItemTypeRow(ItemType(GetToolItemType(ToolId(tool)))).hoverShape;
        if (HasSizeFields(tool) && !hoverShape && settings && settings->PenType == CToolSettings::kPenDragShape) {
            double width = 0;
            double height = 0;
            GetShapeDragSize(width, height, current, downPoint);
            first = _("Width:") + length.Format(width);
            second = _("Height:") + length.Format(height);
        } else if (m_tools->Chosen().DrawsSegments()) {
            double a = std::atan2(double(current.Y) - downPoint.Y, double(current.X) - downPoint.X) * 180.0 / kPi;
            if (a < 0)
                a += 360.0;
            // Counter-clockwise on the screen, in (0, 360].
            first = wxString::Format(_("Angle: %.2f\u00B0"), 360.0 - a);
            second = _("Line Length:") + length.Format(CUtilities::GetDistance(downPoint, current));
        }
    }
    if (!first.empty()) {
        const wxString separator = wxS("       \u2502      ");
        text << separator << first << separator << second;
    }
    wxCommandEvent event(StatusTextEvent, kReadoutField);
    event.SetString(text);
    SendToMainFrame(event);
    const CMapRuler* ruler = GetRuler();
    if (ruler && ruler->IsShown()) {
        TriggerScreenUpdate(DRAW_RULER_H, nullptr, PointF(-1, -1));
        TriggerScreenUpdate(DRAW_RULER_V, nullptr, PointF(-1, -1));
    }
}
