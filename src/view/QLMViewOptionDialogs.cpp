// The map-wide option dialogs the view opens from its menus, and the item
// notes. The dialogs are the main frame's to show.
#include "view/QLMView.h"

void CQLMView::OnGridOptions(wxCommandEvent&) {}
void CQLMView::OnBorderOptions(wxCommandEvent&) {}
void CQLMView::OnShorelineOptions(wxCommandEvent&) {}
void CQLMView::OnMetadata(wxCommandEvent&) {}
void CQLMView::OnAddGuideline(wxCommandEvent&) {}
void CQLMView::OnGuidelineOptions(wxCommandEvent&) {}
void CQLMView::OnAutoLabels(wxCommandEvent&) {}
void CQLMView::OnItemNotes(wxCommandEvent&) {}
