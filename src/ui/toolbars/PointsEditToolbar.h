// The options toolbar of the edit-shape tool, shown in the tool options
// pane: which points of the selected item are edited (the whole path, the
// shape control points or the branches), what a click on the map does, the
// two Bezier switches, the fractal pen options of the shape control points
// (an embedded pen panel) and the one-shot fractal operations.
//
// The toolbar keeps a copy of the points-edit record. Every change of a
// setting posts a copy of the whole record to the main frame
// (ToolSettingsChangedEvent, int 39); the fractal buttons post
// PointsEditOperationEvent (int 0 new random fractal, 1 nested fractal, 2
// remove fractal; extra long 39). The view applies both; the toolbar never
// touches the map.
#pragma once

#include "records/ToolSettings.h"
#include "ui/toolbars/OptionsToolbar.h"

#include <wx/bitmap.h>

#include <array>
#include <initializer_list>

class CMapPenPanel;
class CToolSettingsEvent;
class wxBitmapButton;
class wxBitmapToggleButton;
class wxCommandEvent;
class wxStaticLine;

class CPointsEditToolbar : public COptionsToolbar {
public:
    // The window ids of the controls.
    enum : int {
        ID_FULL_PATH = 12800,
        ID_CONTROL_POINTS,
        ID_BRANCHES,
        ID_SELECT,
        ID_EDIT,
        ID_ADD,
        ID_DELETE,
        ID_LINE,
        ID_CURVE,
        ID_LINK,
        ID_SHOW_ALL,
        ID_CREATE_BRANCH,
        ID_JOIN_BRANCH,
        ID_DELETE_BRANCH,
        ID_PEN_PANEL,
        ID_RANDOM_FRACTAL,
        ID_NESTED_FRACTAL,
        ID_REMOVE_FRACTAL,
        ID_LINE_SEPARATOR = 5105,
    };
    // The source of the operations.
    static constexpr int kOperationSource = 39;
    // The eighteen image names, in the order of the controls that show them
    // ("BezierLinkPoint" is the link toggle's pressed image).
    static const std::array<const char*, 18>& GetImageNames();

    CPointsEditToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Takes a copy of the record and the facts of the selection (anything
    // selected, the selected item has shape control points, it is an open
    // path that can branch) and shows them.
    void SetSettings(const CPointsEditToolSettings& record, bool hasSelection, bool hasShapeControlPoints,
                     bool canBranch);
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override;
    // 0 plain, 1 "MD", 2 "LG"; 0 "Blue", else "Orange": the images are
    // loaded again (a size above 2 keeps the images as they are).
    void SetIconSize(int size) override;
    void SetAppColor(int color) override;

    const CPointsEditToolSettings& GetSettings() const { return m_settings; }
    int GetSetSettingsCount() const { return m_setSettingsCount; }
    bool GetHasSelection() const { return m_hasSelection; }
    bool GetHasShapeControlPoints() const { return m_hasShapeControlPoints; }
    bool GetCanBranch() const { return m_canBranch; }
    int GetIconSize() const { return m_iconSize; }
    int GetAppColor() const { return m_appColor; }
    // The image of the name as loaded for the current size and colour
    // (invalid when the file could not be read).
    const wxBitmap& GetImage(int index) const { return m_images[size_t(index)]; }

private:
    void CreateControls();
    void LoadButtonImages();
    void UpdateButtonImages();
    // Shows the record and the selection facts on the controls.
    void UpdateControls();
    void NotifySettingsChanged();
    // The toggle of an edit mode (0 to 8).
    wxBitmapToggleButton* ModeToggle(int mode) const;
    // Presses the toggle of mode among modes and releases the others.
    void PressOnly(int mode, std::initializer_list<int> modes);
    void ShowPenControls(bool show);
    void ShowPathModes(bool showLineCurve);
    void ShowBranchModes(bool show);
    void EnablePointModes(bool enable);
    void SetPenEnabled(bool enable);
    void ChoosePointSet(int set);
    void Relayout();

    void OnPointSet(wxCommandEvent& event);
    void OnMode(wxCommandEvent& event);
    void OnLinkBezierControls(wxCommandEvent& event);
    void OnShowAllBezierControls(wxCommandEvent& event);
    void OnFractalButton(wxCommandEvent& event);
    void OnSettingsFromFrame(CToolSettingsEvent& event);

    CPointsEditToolSettings m_settings;
    int m_setSettingsCount = 0;
    bool m_hasSelection = false;
    bool m_hasShapeControlPoints = false;
    bool m_canBranch = false;
    int m_iconSize = 0;
    int m_appColor = 0;
    std::array<wxBitmap, 18> m_images;

    // The point-set toggles, the nine mode toggles by edit mode, the two
    // switches, the pen panel, the three separator lines and the fractal
    // buttons.
    std::array<wxBitmapToggleButton*, 3> m_pointSets{};
    std::array<wxBitmapToggleButton*, 9> m_modes{};
    wxBitmapToggleButton* m_link = nullptr;
    wxBitmapToggleButton* m_showAll = nullptr;
    CMapPenPanel* m_pen = nullptr;
    std::array<wxStaticLine*, 3> m_lines{};
    std::array<wxBitmapButton*, 3> m_fractals{};
};
