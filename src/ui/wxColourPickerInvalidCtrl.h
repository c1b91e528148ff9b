// The colour button of the property panels and toolbars: a button showing a
// swatch of its colour. A click opens the colour palette dialog on the main
// frame's palettes; OK sets the colour (always opaque) and sends
// wxEVT_COLOURPICKER_CHANGED, and the palettes edited or chosen in the
// dialog go back to the main frame however the dialog was closed.
//
// The toolkit's GTK build has no generic colour button, so the control is
// its own: a bitmap button holding the colour (wxColourPickerWidgetBase),
// whose swatch UpdateColour redraws.
#pragma once

#include "records/FrameAccess.h"

#include <wx/bmpbuttn.h>
#include <wx/clrpicker.h>

#include <vector>

class wxColourPickerInvalidCtrl : public wxBitmapButton, public wxColourPickerWidgetBase {
public:
    // The colour argument is not used: a new button is opaque black until
    // its owner sets a colour.
    wxColourPickerInvalidCtrl(int appTheme, int appColor, wxWindow* parent, wxWindowID id,
                              const wxColour& colour = *wxBLACK, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = 0,
                              const wxValidator& validator = wxDefaultValidator,
                              const wxString& name = wxASCII_STR(wxColourPickerWidgetNameStr));
    ~wxColourPickerInvalidCtrl() override;

    // The user-interface theme and icon colour set the dialog is opened
    // with, from the next click on.
    void SetAppTheme(int theme) { m_appTheme = theme; }
    void SetAppColor(int colour) { m_appColor = colour; }
    int GetAppTheme() const { return m_appTheme; }
    int GetAppColor() const { return m_appColor; }

    // Shown instead of a colour when the items edited differ: the button
    // keeps its colour and look.
    void SetInvalid() {}

    // From now on colour changes leave the swatch as it is; the bitmap is
    // kept, not drawn.
    void SetFixedBitmap(const wxBitmap& bitmap);
    bool IsFixed() const { return m_fixed; }

    // Opens the colour palette dialog in picker mode (see above).
    virtual void OnButtonClick(wxCommandEvent& event);
    void ShowPalettePopup();

protected:
    // Redraws the swatch in the current colour, unless it is fixed.
    void UpdateColour() override;

private:
    int m_appTheme;
    int m_appColor;
    bool m_fixed = false;
    wxBitmap m_fixedBitmap;
    wxBitmap m_swatch;
    // The palettes last read from, or written back to, the main frame.
    std::vector<ColorPalette> m_palettes;
    std::vector<wxString> m_paletteNames;
};
