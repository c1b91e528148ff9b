// The map-wide commands of the menus (snap, grid, projection overlay,
// ruler units, guidelines, Copy, Paste and Set Tool Properties) and their
// update-UI handlers.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/PropertiesClipboard.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CMapCommands : public CViewPart {
public:
    // Binds the part's commands on the view.
    explicit CMapCommands(CQLMView& view);

    // The editing commands' routines; they change nothing until they are
    // built (Union, Intersection and Difference are OnMergePaths; Cut,
    // Copy, Paste and Delete are in QLMViewClipboard.cpp and
    // QLMViewDelete.cpp).
    void OnPasteProperties(wxCommandEvent& event);
    void OnSetToolProperties(wxCommandEvent& event);
    // The grid snap mode of this view (Off in a new view); the pens read it
    // at their next point.
    void OnSnapEdge(wxCommandEvent& event);
    void OnSnapCenter(wxCommandEvent& event);
    void OnSnapOff(wxCommandEvent& event);
    // Switch the grid and the projection overlay; no undo step.
    void OnShowGrid(wxCommandEvent& event);
    void OnProjectionOverlay(wxCommandEvent& event);
    // The ruler unit of the item (Pixels 0, Inches 1, Millimeters 3,
    // Centimeters 2, World Units 4) becomes the frame's, shared by all maps,
    // and this map's ruler's.
    void OnRulerUnits(wxCommandEvent& event);
    int GetFrameRulerUnit() const;
    // Removes every guideline; no undo step, but the map is modified.
    void OnDeleteAllGuidelines(wxCommandEvent& event);
    // Copies the properties of the topmost selected item (a drawn landmass,
    // or the last selected child of the topmost parent with selected
    // children), or the canvas's with nothing selected, into the properties
    // clipboard; the name (and a feature's picture, a link's files) is left
    // out so that pasting changes only the look.
    void OnCopyProperties(wxCommandEvent& event);
    CPropertiesClipboard& GetPropertiesClipboard();
    void OnUpdateSnapEdge(wxUpdateUIEvent& event);
    void OnUpdateSnapCenter(wxUpdateUIEvent& event);
    void OnUpdateSnapOff(wxUpdateUIEvent& event);
    void OnUpdateShowGrid(wxUpdateUIEvent& event);
    void OnUpdateProjectionOverlay(wxUpdateUIEvent& event);
    void OnUpdateShowBorders(wxUpdateUIEvent& event);
    void OnUpdateShowShorelines(wxUpdateUIEvent& event);
    void OnUpdateRulerUnits(wxUpdateUIEvent& event);
    void OnUpdateDeleteAllGuidelines(wxUpdateUIEvent& event);
    // Paste: items on the clipboard, or text into the label being typed.
    void OnUpdatePaste(wxUpdateUIEvent& event);
    // A record held and something of one type (or nothing) selected to take
    // it.
    void OnUpdatePasteProperties(wxUpdateUIEvent& event);
    void OnUpdateAlwaysEnabled(wxUpdateUIEvent& event);
    void OnUpdatePassOn(wxUpdateUIEvent& event);
    // The ruler unit chosen in the frame's unit choice (its selection: 0
    // pixels ... 4 world units) becomes the unit of every map's ruler; a
    // selection outside 0..4 keeps the unit. The map is redrawn either way;
    // no step.
    void SetRulerUnits(const wxCommandEvent& event);
    int GetRulerUnits() const { return GetFrameRulerUnit(); }

private:
    // The ruler unit and the properties clipboard while there is no main
    // frame.
    int m_ownRulerUnit = 0;
    CPropertiesClipboard m_ownPropertiesClipboard;
};
