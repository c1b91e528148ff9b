// The base of every tool's options toolbar in the tool options pane: a panel
// that keeps its own copy of its tool's settings record. The pane hands a
// record over through HandOver, which calls the toolbar's own SetSettings
// with the extra arguments its kind of toolbar takes (the map's units, the
// selection state). A record of a class that does not fit the toolbar is not
// handed over: a toolbar never sees a part of a record.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class CToolSettings;

// What the tool options pane knows of the map and the selection, and hands
// on with a record where the toolbar takes it.
struct ToolbarHandOver {
    bool HasSelection = false;
    int SelectionKind = 2;
    wxString WorldUnit;
    double Resolution = 300.0;
    double WorldUnitValue = 0.0;
    double MapUnit = 0.0;
    bool SelectedIsPath = false;
    bool SelectedHasShapeControlPoints = false;
    bool SelectedIsOpenPath = false;
};

class COptionsToolbar : public wxPanel {
public:
    // A toolbar without a window yet (a toolbar made by its class name
    // creates it afterwards).
    COptionsToolbar() = default;
    COptionsToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
        : wxPanel(parent, id, pos, size, style)
    {
    }

    // Calls SetSettings with the record and the arguments of this toolbar;
    // false, with nothing handed over, when the record's class does not fit.
    virtual bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) = 0;
    // Icon size of the image buttons (0 plain, 1 "MD", 2 "LG") and their
    // colour set (0 "Blue", else "Orange"); toolbars without image buttons
    // ignore both.
    virtual void SetIconSize(int size) {}
    virtual void SetAppColor(int color) {}
    // Colours the toolbar and its children for a UI theme.
    virtual void SetAppTheme(int theme) {}
};
