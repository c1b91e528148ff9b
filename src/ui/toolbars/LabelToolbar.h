// The options toolbar of the label tool, shown in the tool options pane: two
// image toggles, "Horizontal" and "Custom Path", that choose how a new
// label is placed (a radio pair: clicking the pressed one keeps it pressed
// and still posts the record), then, for labels along a path only, the pen
// choice with its pen panel (not for Freehand) and Following. In the
// horizontal state the toolbar shrinks to the two buttons. Built on the
// drawing toolbar frame, without its edit operations and Snap to Edge.
#pragma once

#include "items/label/LabelToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

#include <array>

class wxStaticText;

class CLabelToolbar : public TDrawingToolbar<CLabelToolSettings> {
public:
    enum : int {
        ID_HORIZONTAL = 10900,
        ID_CUSTOM_PATH = 10901,
        ID_PEN_LABEL = 10902,
        ID_PEN_TYPE = 10903,
        ID_PEN_PANEL = 10904,
        ID_FOLLOWING = 10905,
        ID_SEPARATOR = 5105,  // both lines
    };

    CLabelToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

private:
    void UpdateControls() override;
    void OnHorizontal(wxCommandEvent& event);
    void OnCustomPath(wxCommandEvent& event);

    wxBitmapToggleButton* m_horizontalButton = nullptr;
    wxBitmapToggleButton* m_customPathButton = nullptr;
    // Shown along a path only: the two lines, "Pen", the choice and
    // Following (the pen panel besides, unless the pen is Freehand).
    std::array<wxWindow*, 5> m_pathOnly{};
};
