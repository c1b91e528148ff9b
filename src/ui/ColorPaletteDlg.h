// The colour palette dialog that the colour buttons open: the user's named
// colour palettes (each an ordered list of colours) to pick a colour from, a
// hue, saturation and lightness chooser for a colour of one's own, and
// "Add to Palette" to keep that colour in the current palette. The dialog
// works on its own copy of the palettes; its owner reads them back.
#pragma once

#include "records/FrameAccess.h"

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class wxChoice;
class wxColorControl;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxWindow;

// Window ids of the dialog and its controls.
enum {
    ID_COLOR_PALETTE_DLG = 16899,
    ID_COLOR_PALETTE_CHOICE = 16900,
    ID_COLOR_PALETTE_LIST = 16901,
    ID_COLOR_PALETTE_CONTROL = 16905,
    ID_COLOR_PALETTE_ADD = 16914,
};

class CColorPaletteDlg : public wxDialog {
public:
    CColorPaletteDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CColorPaletteDlg() override;

    // Fills the palette list with copies of the palettes (ARGB colours) and
    // their names, in the same order; the first becomes current. Clears the
    // changed mark.
    void SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names);
    // Makes the palette of that name current and shows its colours; an
    // unknown name changes nothing.
    void SelectPalette(const wxString& name);
    // The colour the dialog starts from, taken as opaque.
    void SetCurrentColour(const wxColour& colour);
    // The chosen colour, ARGB: red in bits 16 to 23, green in 8 to 15, blue
    // in 0 to 7; a colour picked from a palette keeps its alpha.
    uint32_t GetSelectedColour() const { return m_newColour; }
    // Whether the palettes were changed in the dialog.
    bool ArePalettesChanged() const { return m_palettesModified; }
    std::vector<ColorPalette> GetPalettes() const { return m_palettes; }
    std::vector<wxString> GetPaletteNames() const { return m_paletteNames; }
    // The name of the current palette; empty without one.
    wxString GetSelectedPaletteName() const;

    int GetAppTheme() const { return m_appTheme; }
    int GetAppColor() const { return m_appColor; }
    wxColorControl* GetColorControl() const { return m_colorControl; }
    wxListCtrl* GetColorList() const { return m_colorList; }

private:
    void CreateControls();
    // Shows the colours of the current palette.
    void RebuildColorList();
    void ShowNewColour();
    bool HasCurrentPalette() const { return m_paletteIndex >= 0 && m_paletteIndex < int(m_palettes.size()); }

    void OnPaletteChoice(wxCommandEvent& event);
    void OnColorSelected(wxListEvent& event);
    void OnColorControlChanged(wxCommandEvent& event);
    void OnAddToPalette(wxCommandEvent& event);

    int m_appTheme;
    int m_appColor;
    std::vector<ColorPalette> m_palettes;
    std::vector<wxString> m_paletteNames;
    int m_paletteIndex = -1;
    int m_selectedColour = -1;
    uint32_t m_newColour = 0xFF000000;
    bool m_palettesModified = false;

    wxChoice* m_paletteChoice = nullptr;
    wxListCtrl* m_colorList = nullptr;
    wxImageList* m_colorImageList = nullptr;
    wxColorControl* m_colorControl = nullptr;
    wxWindow* m_newColourSwatch = nullptr;
};
