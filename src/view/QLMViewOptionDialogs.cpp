// The map-wide option dialogs the view opens from its menus, and the item
// notes. The dialogs are the main frame's to show.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "map/GuidelineItem.h"
#include "view/ViewHost.h"

void CQLMView::OnGridOptions(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    CGridSettings settings = m_doc->GetGrid().GetSettings();
    const CMapSettings map = DocVars()->GetMapSettings();
    // Only OK changes anything: one step, the grid shown.
    if (m_mainFrame->EditGridSettings(settings, map.Size, map.Resolution))
        SetGridSettings(settings, true, true);
}
void CQLMView::OnBorderOptions(wxCommandEvent&) {}
void CQLMView::OnShorelineOptions(wxCommandEvent&) {}
void CQLMView::OnMetadata(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    CMapMetadata metadata = DocVars()->GetMetadata();
    // Only OK changes anything; the document's setter records the step and
    // marks the map modified.
    if (m_mainFrame->EditMetadata(metadata))
        m_doc->SetMetadata(metadata);
}
void CQLMView::OnAddGuideline(wxCommandEvent&)
{
    if (!m_doc || !m_mainFrame)
        return;
    const CMapSettings map = DocVars()->GetMapSettings();
    bool vertical = true;
    double position = 0;
    if (!m_mainFrame->AskNewGuideline(map, vertical, position))
        return;
    CGuidelineItem guideline;
    guideline.SetMapSettings(map);
    guideline.SetPlacement(vertical, position);
    *static_cast<CGuidelineProperties*>(guideline.GetProperties()) = m_doc->GetGuidelineProperties();
    m_doc->GetGuidelines().push_back(guideline);
    RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_GUIDELINE)
                     .From(CViewChange::Bounds::Map)
                     .Redraw(DRAW_OVERLAY));
}
void CQLMView::OnGuidelineOptions(wxCommandEvent&) {}
void CQLMView::OnAutoLabels(wxCommandEvent&) {}
void CQLMView::OnItemNotes(wxCommandEvent&) {}
