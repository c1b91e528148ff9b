// The map's option dialogs (grid, border, shoreline, metadata, guidelines,
// automatic labels), the border and shoreline settings they hand back, and
// the item notes.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CMapBorder;
class CShorelineSettings;
class CItem;

class COptionDialogs : public CViewPart {
public:
    // Binds the part's commands on the view.
    explicit COptionDialogs(CQLMView& view);

    void OnShowBorders(wxCommandEvent& event);
    void OnShowShorelines(wxCommandEvent& event);
    // Makes the border the map's (drawn and saved) and builds its strips;
    // show switches its display on (never off); record makes it one "Change
    // Border" step and redraws.
    void SetMapBorder(const CMapBorder& border, bool show, bool record);
    void OnGridOptions(wxCommandEvent& event);
    void OnBorderOptions(wxCommandEvent& event);
    void OnShorelineOptions(wxCommandEvent& event);
    void OnMetadata(wxCommandEvent& event);
    void OnAddGuideline(wxCommandEvent& event);
    void OnGuidelineOptions(wxCommandEvent& event);
    void OnAutoLabels(wxCommandEvent& event);
    void OnItemNotes(wxCommandEvent& event);
    // The shoreline settings: stored and handed to the shoreline generator;
    // one step "Change Map" only when they differ from those stored before.
    // With redraw the shoreline is drawn (when shown) and the map redrawn
    // whole.
    void SetShorelineSettings(const CShorelineSettings& settings, bool redraw);
    // The note editor on the item whose notes list was shown last: the note
    // at index (existing) or a new one titled "Untitled <n>". OK stores it
    // in the item as one "Notes Change" step; then the list opens again.
    void EditItemNote(bool existing, int index);
    // One "Notes Change" step for the item's notes.
    void RecordNotesChange(CItem& item);

private:
    // The item whose notes list was shown last (its id; -1 before).
    int m_notesItemId = -1;
};
