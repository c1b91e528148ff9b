// The tool options pane ("Tool Options Window"): one options toolbar for
// every tool that has options (35 toolbars), each made when its tool is
// first picked and then kept hidden while not shown; it shows the current
// tool's. At each tool switch, selection change
// and zoom change the main frame hands it the tool and the tool's settings
// record; the pane gives the toolbar a copy of the record with the map's
// units or the selection state where that toolbar takes them, and swaps the
// shown toolbar. It passes the icon size and colour set on to the toolbars
// with image buttons. The toolbars post their changes to the main frame
// themselves.
//
// The pane is one line high whatever the screen. A toolbar wider than the
// part of the pane that can be seen (the frame's or the screen's edge cuts
// it) shows as much of itself as fits, and a button at the right end shows
// the rest: each press moves the toolbar on to its first control not yet
// shown whole, the last press back to its start. A control given the
// keyboard focus is moved into view the same way.
#pragma once

#include "ui/toolbars/OptionsToolbar.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include <array>

class CToolSettings;
class wxButton;

class CToolOptionsWndWx : public wxPanel {
public:
    static constexpr int kToolbarCount = 35;

    CToolOptionsWndWx() { Init(); }
    CToolOptionsWndWx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~CToolOptionsWndWx() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    // Hands a copy of the record (when given and the tool has a toolbar
    // under its kind: 1 the drawing tools, else the tools 0 to 7) to the
    // tool's toolbar, then shows that toolbar, unless kind and tool are the
    // ones already shown.
    void ShowToolbar(int kind, int toolId, const CToolSettings* settings);
    // Stored; they reach a toolbar at its next hand-over.
    void SetHasSelection(bool hasSelection) { m_handOver.HasSelection = hasSelection; }
    void SetSelectionKind(int kind) { m_handOver.SelectionKind = kind; }
    void SetMapUnits(const wxString& worldUnit, double resolution, double worldUnitValue, double mapUnit);
    void SetPointsEditFlags(bool isPath, bool hasShapeControlPoints, bool isOpenPath);
    // The icon size (0 small, 1 medium, 2 large) of the toolbars' image
    // buttons; fits the pane and sets its minimum size.
    void SetIconSize(int uiSize);
    int GetIconSize() const { return m_iconSize; }
    // The icon colour set (0 "Blue", else "Orange") of the image buttons.
    void SetAppColor(int color);
    int GetAppColor() const { return m_iconColorSet; }

    int GetCurrentKind() const { return m_currentKind; }
    int GetShownTool() const { return m_currentTool; }
    const ToolbarHandOver& GetHandOver() const { return m_handOver; }
    // The toolbar of a row of the creation order (0 to 34), and the one of a
    // tool under a kind (null when the tool has none there).
    COptionsToolbar* GetToolbar(int index) const;
    COptionsToolbar* FindToolbar(int kind, int toolId) const;
    // The toolbar shown, or null.
    wxWindow* GetShownToolbar() const;
    // The button that shows the part of a toolbar that does not fit; hidden
    // while the toolbar fits.
    wxButton* GetOverflowButton() const { return m_overflow; }
    // Fits the shown toolbar to the part of the pane that can be seen; the
    // frame calls it when its width changes without the pane's.
    void FitToRoom();
    bool Layout() override;

private:
    int FindRow(int kind, int toolId) const;
    // How much of the pane's width, from its left edge, lies within its
    // frame and its screen.
    int VisibleWidth() const;
    // The next part of a toolbar that does not fit, or its start again.
    void ShowMore();
    // Moves the toolbar so that a control of it that took the focus shows.
    void ShowFocused(wxWindow& control);
    // Makes the toolbar of a row once and gives it what the pane was told.
    COptionsToolbar* Make(int index) const;

    wxBoxSizer* m_toolbarSizer = nullptr;
    // The window that holds the toolbars and cuts the one shown at its
    // right edge; the shown toolbar lies m_offset to the left of its start.
    wxPanel* m_view = nullptr;
    wxWindow* m_shown = nullptr;
    wxButton* m_overflow = nullptr;
    int m_offset = 0;
    // Mutable: a toolbar is made by the first call that needs it, a query too.
    mutable std::array<COptionsToolbar*, kToolbarCount> m_toolbars{};
    mutable std::array<bool, kToolbarCount> m_made{};
    // Whether SetIconSize gave the pane its minimum size.
    bool m_sized = false;
    int m_currentKind = 0;
    int m_currentTool = 40;
    ToolbarHandOver m_handOver;
    int m_iconSize = 0;
    int m_iconColorSet = 0;

    wxDECLARE_DYNAMIC_CLASS(CToolOptionsWndWx);
    wxDECLARE_EVENT_TABLE();
};
