// The colour palette dialog: the user's named colour palettes (each an
// ordered list of colours) on the left, with commands to make and remove
// palettes and delete colours; one colour being edited in the middle, shown
// in red, green and blue, hue, saturation and luminance, six hexadecimal
// digits and a hue and saturation chooser, with a screen eyedropper; the new
// colour (and, when picking, the colour the dialog opened with) on the
// right.
//
// The main frame opens it in editor mode to manage the palettes; a colour
// button opens it in picker mode, and reads the colour back after OK. The
// dialog works on its own copy of the palettes and writes the palettes the
// user changed or made to their files when it ends (OK or the close box); a
// removed palette's file is deleted at once. A palette whose file could not
// be read is listed as unreadable and left alone.
#pragma once

#include "records/FrameAccess.h"

#include <wx/dialog.h>

#include <cstdint>
#include <memory>
#include <vector>

class CAppSettings;
class wxBitmapButton;
class wxButton;
class wxChoice;
class wxColorControl;
class wxComboSlider;
class wxCursor;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxMouseCaptureLostEvent;
class wxPanel;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// Window ids of the dialog and its controls.
enum {
    ID_COLOR_PALETTE_DLG = 16899,
    ID_COLOR_PALETTE_CHOICE = 16900,
    ID_COLOR_PALETTE_LIST = 16901,
    ID_COLOR_PALETTE_NEW = 16902,
    ID_COLOR_PALETTE_REMOVE = 16903,
    ID_COLOR_PALETTE_DELETE_COLOR = 16904,
    ID_COLOR_PALETTE_CONTROL = 16905,
    ID_COLOR_PALETTE_HUE = 16906,
    ID_COLOR_PALETTE_RED = 16907,
    ID_COLOR_PALETTE_SATURATION = 16908,
    ID_COLOR_PALETTE_GREEN = 16909,
    ID_COLOR_PALETTE_LUMINANCE = 16910,
    ID_COLOR_PALETTE_BLUE = 16911,
    ID_COLOR_PALETTE_HEX = 16912,
    ID_COLOR_PALETTE_EYEDROPPER = 16913,
    ID_COLOR_PALETTE_ADD = 16914,
    ID_COLOR_PALETTE_NEW_SWATCH = 16915,
    ID_COLOR_PALETTE_CURRENT_SWATCH = 16916,
};

// Where a change of the new colour came from: the fields showing it are
// rewritten, all but that one.
enum ColourFieldSource : int {
    SourceNone = 0,
    SourceHue = 1,
    SourceSaturation = 2,
    SourceLuminance = 3,
    SourceRed = 4,
    SourceGreen = 5,
    SourceBlue = 6,
    SourceColorControl = 7,
    SourceColorList = 8,
};

class CColorPaletteDlg : public wxDialog {
public:
    // The cells the colour list always shows, and the most colours a
    // palette takes in the dialog (the last cell stays empty).
    static constexpr int kListCells = 300;
    static constexpr int kMaxColours = 299;

    CColorPaletteDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CColorPaletteDlg() override;

    // Takes copies of the palettes (ARGB colours) and their names, item i of
    // each one palette; the first becomes current.
    void SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names);
    // Makes the palette of that name (in any letter case) current; the first
    // palette for a name no palette has.
    void SelectPalette(const wxString& name);
    // Editor mode: no "Current" swatch, and the new colour starts as the
    // current palette's first colour (white for none).
    void InitEditorMode();
    // Picker mode: the colour the dialog starts from and that a click on the
    // "Current" swatch brings back. Nothing in editor mode.
    void SetCurrentColour(uint32_t argb);
    void SetCurrentColour(const wxColour& colour);

    // The current palette's name; empty without palettes.
    wxString GetSelectedPaletteName() const;
    std::vector<ColorPalette> GetPalettes() const { return m_palettes; }
    std::vector<wxString> GetPaletteNames() const { return m_paletteNames; }
    // The new colour, ARGB.
    uint32_t GetColour() const { return m_newColour; }
    // Whether a palette or the set of palettes was changed.
    bool IsPaletteModified() const { return m_palettesModified; }

    // Renders the colour list of the current palette again.
    void RebuildColorList();
    // The colour list's width for whole columns of its cells.
    void FitColorListToCells();
    // Writes the palettes the user changed or made to their files (no
    // other); a file that cannot be written is named in a message.
    void SavePalettes();
    // Deletes palette n and its file (0 < n < number of palettes).
    void RemovePalette(int n);

    // The folder the palette files are written to and deleted from: the
    // user's "ColorPalettes" data folder, or none (nothing is written) while
    // the program has no user data folder.
    void SetPaletteFolder(const wxString& folder);
    const wxString& GetPaletteFolder() const { return m_paletteFolder; }
    // Why the palette's file could not be read (empty when it was); such a
    // palette is listed as unreadable, takes no colours and is never
    // written.
    wxString GetPaletteProblem(int index) const;
    // Whether the palette was changed (or made) since the dialog opened, and
    // so is written when it ends.
    bool IsPaletteEdited(int index) const;

    void SetAppTheme(int theme);

    // The colour models. Colours here are packed red lowest (R + 256 G +
    // 65536 B); hue, saturation and lightness run from 0 to 1. Channels
    // converted from HSL are truncated, not rounded.
    static void RgbToHsl(uint32_t rgb, double& hue, double& saturation, double& lightness);
    static uint32_t HslToRgb(double hue, double saturation, double lightness);
    // Six hexadecimal digits (fewer are padded with "0" on the right) as
    // red, green and blue; a part that is no number reads as 0.
    static void ParseHexColour(const wxString& text, long& red, long& green, long& blue);

    int GetAppTheme() const { return m_appTheme; }
    int GetAppColor() const { return m_appColor; }
    bool IsEditorMode() const { return m_editorMode; }
    bool IsEyedropperActive() const { return m_eyedropperActive; }
    int GetPaletteIndex() const { return m_paletteIndex; }
    int GetSelectedColourIndex() const { return m_selectedColour; }
    uint32_t GetCurrentColourValue() const { return m_currentColour; }
    bool GetConfirmPaletteDelete() const { return m_confirmPaletteDelete; }
    bool GetConfirmColorDelete() const { return m_confirmColorDelete; }
    wxColorControl* GetColorControl() const { return m_colorControl; }
    wxListCtrl* GetColorList() const { return m_colorList; }
    wxImageList* GetColorImageList() const { return m_colorImageList; }
    wxChoice* GetPaletteChoice() const { return m_paletteChoice; }
    wxPanel* GetNewSwatch() const { return m_newSwatch; }
    wxPanel* GetCurrentSwatch() const { return m_currentSwatch; }
    wxStaticText* GetCurrentLabel() const { return m_currentLabel; }
    const wxCursor* GetEyedropperCursor() const { return m_eyedropperCursor.get(); }

    // The mouse handlers (public so that a test can play the user's clicks
    // at the pointer's real place).
    void OnMouseMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);

private:
    void CreateControls();
    // The palettes whose files could not be read, and the palette choice's
    // entries (such a palette marked unreadable) made anew.
    void FindUnreadablePalettes();
    wxString ChoiceLabel(size_t index) const;
    bool HasCurrentPalette() const { return m_paletteIndex >= 0 && m_paletteIndex < int(m_palettes.size()); }

    // Shows the new colour everywhere but at the source (and clears the
    // palette colour selection unless the list is the source).
    void UpdateColourFields(int source);
    void UpdateHexField();
    void SetNewColourSwatch(uint32_t argb);
    // Drops the colour list's selection and disables the delete button.
    void ClearColourSelection();
    // Applies a typed hue, saturation or lightness (which: 0, 1, 2).
    void ApplyHslText(int which, const wxString& text, int source);
    void ApplyChannelText(int shift, const wxString& text, int source);
    void ValidateNumberField(wxComboSlider* field, int source);
    void ValidateHexField();
    // Asks a question that the user may silence; true for Yes.
    bool Confirm(const wxString& question, bool& confirmSetting, bool CAppSettings::*setting);

    void OnPaletteChoice(wxCommandEvent& event);
    void OnColorSelected(wxListEvent& event);
    void OnAddToPalette(wxCommandEvent& event);
    void OnNewPalette(wxCommandEvent& event);
    void OnRemovePalette(wxCommandEvent& event);
    void OnDeleteColor(wxCommandEvent& event);
    void OnColorControl(wxCommandEvent& event);
    void OnHueText(wxCommandEvent& event);
    void OnSaturationText(wxCommandEvent& event);
    void OnLuminanceText(wxCommandEvent& event);
    void OnRedText(wxCommandEvent& event);
    void OnGreenText(wxCommandEvent& event);
    void OnBlueText(wxCommandEvent& event);
    void OnHexText(wxCommandEvent& event);
    void OnFieldKillFocus(wxFocusEvent& event);
    void OnFieldSetFocus(wxFocusEvent& event);
    void OnEyedropper(wxCommandEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCancel(wxCommandEvent& event);

    // The eyedropper.
    void StopEyedropper();
    bool IsPointerOver(wxWindow* control) const;
    bool IsPointerOutsideControls() const;

    int m_appTheme;
    int m_appColor;
    bool m_controlsCreated = false;
    bool m_editorMode = false;
    bool m_confirmPaletteDelete = true;
    bool m_confirmColorDelete = true;
    bool m_palettesModified = false;
    bool m_eyedropperActive = false;
    wxImageList* m_colorImageList = nullptr;
    uint32_t m_currentColour = 0xFFFFFFFFu;
    uint32_t m_newColour = 0xFFFFFFFFu;
    uint32_t m_pickedColour = 0xFF000000u;
    std::vector<wxString> m_paletteNames;
    std::vector<ColorPalette> m_palettes;
    // Per palette: changed or made here; why its file could not be read.
    std::vector<bool> m_edited;
    std::vector<wxString> m_problems;
    std::unique_ptr<wxCursor> m_eyedropperCursor;
    int m_paletteIndex = 0;
    int m_selectedColour = -1;
    wxString m_paletteFolder;

    wxChoice* m_paletteChoice = nullptr;
    wxListCtrl* m_colorList = nullptr;
    wxBitmapButton* m_newPaletteButton = nullptr;
    wxBitmapButton* m_removePaletteButton = nullptr;
    wxBitmapButton* m_deleteColorButton = nullptr;
    wxColorControl* m_colorControl = nullptr;
    wxComboSlider* m_hueField = nullptr;
    wxComboSlider* m_redField = nullptr;
    wxComboSlider* m_saturationField = nullptr;
    wxComboSlider* m_greenField = nullptr;
    wxComboSlider* m_luminanceField = nullptr;
    wxComboSlider* m_blueField = nullptr;
    wxTextCtrl* m_hexField = nullptr;
    wxBitmapButton* m_eyedropperButton = nullptr;
    wxButton* m_addToPaletteButton = nullptr;
    wxPanel* m_newSwatch = nullptr;
    wxPanel* m_currentSwatch = nullptr;
    wxStaticText* m_currentLabel = nullptr;
    wxButton* m_okButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
