// The editing commands of the map view and its reactions to the document:
// updates, the finished shoreline, the caret of the label being typed,
// gestures, tool changes and tool settings.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "view/ViewHost.h"

#include <wx/event.h>

void CQLMView::OnUpdate(wxView* /*sender*/, wxObject* /*hint*/)
{
    // The first update completes the set-up; the canvas, libraries, label
    // styles and shoreline requests come with the editing commands.
    UpdateVirtualSize();
    m_ready = true;
}

void CQLMView::OnChangeFilename()
{
    wxView::OnChangeFilename();
}

void CQLMView::OnLButtonUp(wxMouseEvent&) {}
void CQLMView::OnShorelineReady(wxThreadEvent&) {}
void CQLMView::OnCaretTimer(wxTimerEvent&) {}
void CQLMView::OnGestureZoom(wxZoomGestureEvent&) {}
void CQLMView::OnGestureRotate(wxRotateGestureEvent&) {}

void CQLMView::FinishDrawing(int toolId, int toolKind)
{
    CViewContext& context = GetViewContext();
    context.ToolId = toolId;
    context.ToolKind = toolKind;
}

void CQLMView::StoreLayerGroupStates()
{
    if (DocVars() && m_mainFrame)
        DocVars()->SetLayerExpansionStates(m_mainFrame->GetLayerGroupStates());
}

void CQLMView::ApplyToolSettings(const CToolSettings&, int) {}
