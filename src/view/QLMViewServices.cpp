// The settings services of the view: copies of the document's grid and
// projection settings, new projection settings, the map-wide objects export
// asks about, and the map renderer of the view's document.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "view/MapWindow.h"

#include <wx/cursor.h>
#include <wx/window.h>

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
    m_doc->NoteShownOverlays(false);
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
    m_doc->NoteShownOverlays(false);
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

CMapRenderer CQLMView::MakeRenderer()
{
    CMapRenderer renderer(m_doc, m_textureLibrary, m_borderLibrary, &m_shoreline);
    renderer.SetViewContext(GetViewContext());
    return renderer;
}
