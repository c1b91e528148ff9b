/*
 * Colours a toolbar for a theme and builds a panel's window, controls and size in a fixed order.
 * The panel is fitted last, so the sizer measures controls that already exist.
 */
#include "ui/toolbars/OptionsToolbar.h"

#include "ui/FieldWidth.h"
#include "ui/ThemeColors.h"

#include <wx/sizer.h>

void COptionsToolbar::SetAppTheme(int theme)
{
    ColourToolbar(*this, theme);
}

void ColourToolbar(wxWindow& toolbar, int theme)
{
    toolbar.SetBackgroundColour(CThemeColors::GetToolbarBackground(theme));
    // Only direct children are reached, so a nested panel has to colour its own fields.
    for (wxWindow* child : toolbar.GetChildren()) {
        child->SetBackgroundColour(CThemeColors::GetToolbarBackground(theme));
        child->SetForegroundColour(CThemeColors::GetTextColour(theme));
    }
    toolbar.Refresh();
}

bool CreatePanelWithControls(wxPanel& panel, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const std::function<void()>& createControls)
{
    panel.SetExtraStyle(0);
    panel.wxPanel::Create(parent, id, pos, size, style, wxASCII_STR(wxPanelNameStr));
    createControls();
    FitFieldsIn(panel);
    if (wxSizer* sizer = panel.GetSizer())
        sizer->Fit(&panel);
    return true;
}
