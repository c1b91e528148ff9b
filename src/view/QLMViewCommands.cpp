// The editing commands of the map view and its reactions to the document:
// updates, the finished shoreline, the caret of the label being typed,
// gestures, tool changes and tool settings.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/event.h>

void CQLMView::OnUpdate(wxView* /*sender*/, wxObject* /*hint*/)
{
    // The first update completes the set-up; the canvas, libraries, label
    // styles and shoreline requests come with the editing commands.
    UpdateVirtualSize();
    if (!m_ready && m_mainFrame) {
        // The frame's menu bar and panes follow the first update of a map.
        PostToMainFrame(DocumentUpdatedEvent);
        PostToMainFrame(RebuildLayersEvent);
    }
    m_ready = true;
}

void CQLMView::OnChangeFilename()
{
    wxView::OnChangeFilename();
}

void CQLMView::OnShorelineReady(wxThreadEvent&) {}
void CQLMView::OnCaretTimer(wxTimerEvent&) {}
void CQLMView::OnGestureZoom(wxZoomGestureEvent&) {}
void CQLMView::OnGestureRotate(wxRotateGestureEvent&) {}

void CQLMView::FinishDrawing(int toolId, int toolKind, bool force, bool quiet, bool snapToGrid)
{
    // Committing what is in progress comes with the create routines; until
    // then the tool only changes.
    NoteCall("FinishDrawing", Gdiplus::PointF(-1, -1), nullptr, nullptr, {toolId, toolKind, force, quiet, snapToGrid});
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
