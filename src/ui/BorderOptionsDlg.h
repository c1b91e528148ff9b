// The Border Options dialog: the margin, the line band (style, size,
// colour, texture and outline), the frame picture along the edges and the
// corner picture of the map border. It edits a working copy of the border,
// shown at once in the preview on the right; the caller reads it back after
// OK.
#pragma once

#include "map/MapBorder.h"
#include "map/MapSettings.h"

#include <wx/dialog.h>

#include <memory>
#include <vector>

class CBorderPreviewStatic;
class CPictureLibrary;
class CTexturePickerDlg;
class CTextureSample;
class CTextureSet;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboSlider;
class wxImageList;
class wxListCtrl;
class wxListEvent;

enum {
    ID_BORDER_OPTIONS_DLG = 8999,
    ID_BORDER_SHOW_MARGIN = 9000,
    ID_BORDER_MARGIN_X = 9001,
    ID_BORDER_MARGIN_Y = 9002,
    ID_BORDER_SHOW_LINE = 9003,
    ID_BORDER_LINE_STYLE = 9004,
    ID_BORDER_LINE_SIZE = 9005,
    ID_BORDER_LINE_COLOR = 9006,
    ID_BORDER_SHOW_TEXTURE = 9007,
    ID_BORDER_TEXTURE_SAMPLE = 9008,
    ID_BORDER_TEXTURE_COLOR = 9009,
    ID_BORDER_TEXTURE_SCALE = 9010,
    ID_BORDER_TEXTURE_OPACITY = 9011,
    ID_BORDER_BLEND_MODE = 9012,
    ID_BORDER_SHOW_OUTLINE = 9013,
    ID_BORDER_OUTLINE_COLOR = 9014,
    ID_BORDER_SHOW_FRAME = 9015,
    ID_BORDER_FRAME_SCALE = 9016,
    ID_BORDER_FRAME_LIST = 9017,
    ID_BORDER_SHOW_CORNER = 9018,
    ID_BORDER_CORNER_SCALE = 9019,
    ID_BORDER_CORNER_LIST = 9020,
    ID_BORDER_PREVIEW = 9021,
};

class CBorderOptionsDlg : public wxDialog {
public:
    using TextureSets = std::vector<std::unique_ptr<CTextureSet>>;

    CBorderOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id = ID_BORDER_OPTIONS_DLG,
                      const wxString& caption = _("Border Options"), const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CBorderOptionsDlg() override;

    // Set before the dialog is shown; the controls are loaded when it opens.
    void SetBorder(const CMapBorder& border);
    // Stores the map size and recomputes both margin limits.
    void SetMapSize(int width, int height);
    // None of them owned: the frame and corner pictures, the texture sets of
    // the sample and the picker, the texture pictures.
    void SetLibraries(CPictureLibrary* borderLibrary, const TextureSets* textureSets,
                      CPictureLibrary* textureLibrary);
    CMapBorder GetBorder() const { return m_border; }

    void SetAppTheme(int theme);
    void SetAppColor(int color);

    int GetMarginXLimit() const { return m_marginXLimit; }
    int GetMarginYLimit() const { return m_marginYLimit; }
    const std::vector<wxString>& GetFrameNames() const { return m_frameNames; }
    const std::vector<wxString>& GetCornerNames() const { return m_cornerNames; }
    CBorderPreviewStatic* GetPreview() const { return m_preview; }
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }

private:
    void CreateControls();
    void UpdateControls();
    void UpdatePreview();
    void LoadTextureControls();
    void EnableTextureControls(bool enable);
    void UpdateMarginXLimit();
    void UpdateMarginYLimit();

    // One of the two picture lists: its control, thumbnails and names.
    struct PictureList {
        wxListCtrl* control = nullptr;
        std::unique_ptr<wxImageList> images;
        std::vector<wxString>* names = nullptr;
        const char* folder = "";
        int width = 0;
        int height = 0;
    };
    void FillList(PictureList& list);
    // Selects the stored picture, else the first one (which the border then
    // takes).
    void SelectCurrent(PictureList& list, wxString (CMapBorder::*get)() const,
                       void (CMapBorder::*set)(const wxString&));
    void FillFrameList() { FillList(m_frameList); }
    void FillCornerList() { FillList(m_cornerList); }

    void OnInitDialog(wxInitDialogEvent& event);
    void OnShowMargin(wxCommandEvent& event);
    void OnShowLine(wxCommandEvent& event);
    void OnShowFrame(wxCommandEvent& event);
    void OnShowCorner(wxCommandEvent& event);
    void OnLineStyle(wxCommandEvent& event);
    void OnLineColour(wxColourPickerEvent& event);
    void OnOutlineColour(wxColourPickerEvent& event);
    void OnShowOutline(wxCommandEvent& event);
    void OnShowTexture(wxCommandEvent& event);
    void OnTextureColour(wxColourPickerEvent& event);
    void OnBlendMode(wxCommandEvent& event);
    void OnTextureSampleClicked(wxCommandEvent& event);
    void OnTexturePicked(wxCommandEvent& event);
    void OnFrameSelected(wxListEvent& event);
    void OnCornerSelected(wxListEvent& event);
    void OnMarginXText(wxCommandEvent& event);
    void OnMarginYText(wxCommandEvent& event);
    void OnLineSizeText(wxCommandEvent& event);
    void OnTextureScaleText(wxCommandEvent& event);
    void OnTextureOpacityText(wxCommandEvent& event);
    void OnFrameScaleText(wxCommandEvent& event);
    void OnCornerScaleText(wxCommandEvent& event);
    void OnNumberKillFocus(wxFocusEvent& event);
    // Unchecking the last shown of the line, frame and corner checks it again.
    bool KeepOneShown(wxCheckBox* box, bool& flag);

    CMapBorder m_border;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
    int m_marginXLimit = 100;
    int m_marginYLimit = 100;
    int m_appTheme;
    int m_appColor;
    const TextureSets* m_textureSets = nullptr;
    CPictureLibrary* m_textureLibrary = nullptr;
    CTexturePickerDlg* m_picker = nullptr;
    std::vector<wxString> m_frameNames;
    std::vector<wxString> m_cornerNames;
    PictureList m_frameList;
    PictureList m_cornerList;
    bool m_initialised = false;
    // A selection the dialog makes itself is no choice of the user's.
    bool m_selecting = false;

    wxCheckBox* m_showMargin = nullptr;
    wxComboSlider* m_marginX = nullptr;
    wxComboSlider* m_marginY = nullptr;
    wxCheckBox* m_showLine = nullptr;
    wxChoice* m_lineStyle = nullptr;
    wxComboSlider* m_lineSize = nullptr;
    wxColourPickerInvalidCtrl* m_lineColour = nullptr;
    wxCheckBox* m_showTexture = nullptr;
    CTextureSample* m_textureSample = nullptr;
    wxColourPickerInvalidCtrl* m_textureColour = nullptr;
    wxComboSlider* m_textureScale = nullptr;
    wxComboSlider* m_textureOpacity = nullptr;
    wxChoice* m_blendMode = nullptr;
    wxCheckBox* m_showOutline = nullptr;
    wxColourPickerInvalidCtrl* m_outlineColour = nullptr;
    wxCheckBox* m_showFrame = nullptr;
    wxComboSlider* m_frameScale = nullptr;
    wxListCtrl* m_frames = nullptr;
    wxCheckBox* m_showCorner = nullptr;
    wxComboSlider* m_cornerScale = nullptr;
    wxListCtrl* m_corners = nullptr;
    CBorderPreviewStatic* m_preview = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Edits border for a map of the settings' size in the dialog (no parent);
// true, with the edited border, on OK.
bool EditBorderWithDialog(int theme, int color, CMapBorder& border, const CMapSettings& map,
                          CPictureLibrary* borderLibrary, const CBorderOptionsDlg::TextureSets* textureSets,
                          CPictureLibrary* textureLibrary);
