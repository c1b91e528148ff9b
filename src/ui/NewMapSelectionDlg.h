// The dialog of File > New From > Selection...: the name of the new map,
// the scale of the copied items, the canvas (at least as large as the
// scaled selection), the theme and whether the landmass holding the
// selection lends its look to the canvas. It changes no document: the
// command reads the results after OK.
//
// Every size is a whole number of pixels. The handlers keep the stored
// numbers: typing stores a value only inside its range, leaving a field
// writes the nearer limit (or the stored scale) back.
#pragma once

#include "library/MapTheme.h"

#include <wx/dialog.h>

#include <array>

class CMapPreviewStatic;
class CPictureLibrary;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;

// Where the canvas of a new map made from a selection comes from.
enum NewMapCanvasMode : int {
    FromCurrentMap = 0,      // "Current Theme" with the check box off
    FromParentLandmass = 1,  // the check box on, whatever theme
    FromTheme = 2,           // another theme with the check box off
};

class CNewMapSelectionDlg : public wxDialog {
public:
    enum ControlId {
        ID_NAME = 9000,
        ID_SCALE = 9001,
        ID_SCALED_SIZE = 9002,
        ID_CANVAS_WIDTH = 9003,
        ID_CANVAS_HEIGHT = 9004,
        ID_THEME_LABEL = 9005,
        ID_THEME = 9006,
        ID_NOTEBOOK = 9007,
        ID_OVERLAND_PAGE = 9008,
        ID_OVERLAND_PREVIEW = 9009,
        ID_DUNGEON_PAGE = 9010,
        ID_DUNGEON_PREVIEW = 9011,
        ID_CITY_PAGE = 9012,
        ID_CITY_PREVIEW = 9013,
        ID_PARENT_CANVAS = 9014,
        ID_OK = 9015,
    };
    static constexpr int kDialogId = 8999;
    // A scaled side or a typed canvas side above this is not taken.
    static constexpr int kMaxTypedSide = 19999;
    // The smallest scale taken, percent: a smaller one would collapse or
    // mirror the copy.
    static constexpr int kMinScalePercent = 1;

    CNewMapSelectionDlg(int uiTheme, wxWindow* parent, wxWindowID id = kDialogId,
                        const wxString& title = wxString(), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxSize(400, 300),
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CNewMapSelectionDlg() override;

    // A dialog that a modal hook answered without showing it reports what
    // it would have started with.
    int ShowModal() override;

    // --- set before showing
    void SetUntitledNumber(int number) { m_untitledNumber = number; }
    void SetCanvasWidth(int width) { m_canvasWidth = width; }
    void SetCanvasHeight(int height) { m_canvasHeight = height; }
    void SetLibraries(CPictureLibrary* textures, CPictureLibrary* features);
    void SetTheme(const CMapTheme& theme) { m_theme = theme; }
    void SetCurrentTheme(const CMapTheme& theme) { m_currentTheme = theme; }

    // --- read after OK
    wxString GetMapName() const { return m_mapName; }
    int GetCanvasWidth() const { return m_canvasWidth; }
    int GetCanvasHeight() const { return m_canvasHeight; }
    int GetCanvasMode() const { return m_canvasMode; }
    int GetScalePercent() const { return m_scalePercent; }
    CMapTheme GetTheme() const { return m_theme; }
    int GetThemeIndex() const;

    // The selection at 100 % and the smallest canvas, as the dialog holds
    // them.
    wxSize GetSelectionSize() const { return wxSize(m_selectionWidth, m_selectionHeight); }
    wxSize GetMinCanvasSize() const { return wxSize(m_minCanvasWidth, m_minCanvasHeight); }
    bool IsInitialised() const { return m_initialised; }
    CMapPreviewStatic* GetPreview(int page) const;

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnScaleText(wxCommandEvent& event);
    void OnCanvasWidthText(wxCommandEvent& event);
    void OnCanvasHeightText(wxCommandEvent& event);
    void OnSizeFieldKillFocus(wxFocusEvent& event);
    void OnThemeSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    // The scaled selection of a scale, or false when a side would be out of
    // range (or the scale below the smallest).
    bool ScaledSelection(int percent, int& w, int& h) const;
    // A scale taken: the size label, the canvas grown to the scaled
    // selection, the new minimum.
    void TakeScale(int percent, int w, int h);
    void ClampScale();
    void ClampCanvasSide(bool width);
    void CanvasSideTyped(bool width);
    void LoadSelectedTheme();

    CMapTheme m_theme;
    CMapTheme m_currentTheme;
    CPictureLibrary* m_textures = nullptr;
    CPictureLibrary* m_features = nullptr;
    int m_uiTheme;
    bool m_initialised = false;
    int m_untitledNumber = 0;
    int m_scalePercent = 100;
    int m_selectionWidth = 500;
    int m_selectionHeight = 500;
    int m_minCanvasWidth = 500;
    int m_minCanvasHeight = 500;
    int m_canvasWidth = 500;
    int m_canvasHeight = 500;
    int m_canvasMode = FromCurrentMap;
    wxString m_mapName;

    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_scale = nullptr;
    wxStaticText* m_scaledSize = nullptr;
    wxTextCtrl* m_width = nullptr;
    wxTextCtrl* m_height = nullptr;
    wxChoice* m_themeChoice = nullptr;
    wxCheckBox* m_parentCanvas = nullptr;
    wxNotebook* m_notebook = nullptr;
    std::array<CMapPreviewStatic*, 3> m_previews{};

    wxDECLARE_EVENT_TABLE();
};
