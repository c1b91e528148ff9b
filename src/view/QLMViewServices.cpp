// The settings, layer and export services of the view: copies of the
// document's grid and projection settings, new projection settings, the
// map-wide objects export asks about, and the SVG writing of the map, of a
// set of layers and of the selection.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/base/ExportLayers.h"
#include "items/landmass/LandmassItem.h"
#include "render/svg/SVGWriter.h"

#include <wx/cursor.h>
#include <wx/window.h>

namespace {

constexpr LayerMask kLandmassLayer = LayerMask(1) << EXPORT_LAYER_LANDMASSES;

}  // namespace

CGridSettings CQLMView::GetGridSettings() const
{
    return DocVars() ? DocVars()->GetGridSettings() : CGridSettings();
}

void CQLMView::SetGridSettings(const CGridSettings& settings, bool show, bool record)
{
    if (!m_doc)
        return;
    if (m_canvas)
        m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));
    CMapGrid& grid = m_doc->GetGrid();
    grid.SetSettings(settings);
    DocVars()->GetGridSettings() = settings;
    if (show)
        grid.SetShown(true);
    grid.RenderToBitmap(GetMapSettings().Size);
    // Without a record the caller goes on changing the map (a resize) and
    // redraws it once at its end.
    if (record)
        RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_GRID)
                         .From(CViewChange::Bounds::Map)
                         .Redraw(DRAW_FULL));
}

CProjectionSettings CQLMView::GetProjectionSettings() const
{
    return DocVars() ? DocVars()->GetProjectionSettings() : CProjectionSettings();
}

void CQLMView::SetProjectionSettings(const CProjectionSettings& settings, bool show)
{
    if (!m_doc)
        return;
    if (m_canvas)
        m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));
    CMapProjection& overlay = m_doc->GetProjection();
    static_cast<CProjectionSettings&>(overlay) = settings;
    DocVars()->GetProjectionSettings() = settings;
    if (show)
        overlay.SetShown(true);
    overlay.RenderToBitmap(GetMapSettings().Size);
    TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
}

CMapGrid& CQLMView::GetGrid()
{
    return m_doc->GetGrid();
}

CMapProjection& CQLMView::GetProjection()
{
    return m_doc->GetProjection();
}

CMapBorder& CQLMView::GetMapBorder()
{
    return m_doc->GetBorder();
}

void CQLMView::WriteMapSvg(CSVGWriter& svg, const Gdiplus::PointF& origin, double scale)
{
    svg.SetOffset(-origin.X * scale, -origin.Y * scale);
    const int count = DocVars() ? GetItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        CLandmassItem* item = Top(i);
        svg.BeginGroup();
        if (i > 0)
            item->WriteSvg(svg, scale);
        item->WriteChildrenSvg(svg, kAllLayers, true, false, scale);
        svg.EndGroup();
    }
}

bool CQLMView::WriteLayersSvg(CSVGWriter& svg, LayerMask mask, bool childrenOfUnselectedParents, double scale)
{
    const int count = DocVars() ? GetItemCount() : 0;
    if (count == 0)
        return false;
    svg.BeginGroup();
    bool written = Top(0)->WriteChildrenSvg(svg, mask, childrenOfUnselectedParents, false, scale);
    svg.EndGroup();
    for (int i = 1; i < count; ++i) {
        CLandmassItem* item = Top(i);
        svg.BeginGroup();
        if (mask & kLandmassLayer) {
            item->WriteSvg(svg, scale);
            item->WriteChildrenSvg(svg, mask, childrenOfUnselectedParents, false, scale);
            written = true;
        } else if (childrenOfUnselectedParents) {
            written = item->WriteChildrenSvg(svg, mask, childrenOfUnselectedParents, false, scale) || written;
        }
        svg.EndGroup();
    }
    return written;
}

void CQLMView::WriteSelectionSvg(CSVGWriter& svg, double scale)
{
    const Gdiplus::RectF bounds = GetSelectionBounds(false);
    svg.SetOffset(-bounds.X * scale, -bounds.Y * scale);
    const int count = DocVars() ? GetItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        CLandmassItem* item = Top(i);
        item->SetViewState(CViewContext(GetViewContext()));
        if (item->IsSelected() && !item->IsBaseLandmass()) {
            svg.BeginGroup();
            item->WriteSvg(svg, scale);
            item->WriteChildrenSvg(svg, kAllLayers, true, false, scale);
            svg.EndGroup();
        } else if (item->HasSelectedChildren()) {
            for (CItem* child = GetFirstSelectedChild(i); child; child = GetNextSelectedChild(i, child)) {
                svg.BeginGroup();
                child->WriteSvg(svg, scale);
                child->WriteChildrenSvg(svg, kAllLayers, true, false, scale);
                svg.EndGroup();
            }
        }
    }
}
