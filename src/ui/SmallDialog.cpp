#include "ui/SmallDialog.h"

#include "ui/FieldWidth.h"
#include "ui/ThemeColors.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

void GrowDialogToItsLayout(wxDialog& dialog)
{
    wxSizer* sizer = dialog.GetSizer();
    if (!sizer)
        return;
    const wxSize least = sizer->ComputeFittingClientSize(&dialog);
    const wxSize now = dialog.GetClientSize();
    dialog.SetMinClientSize(least);
    if (now.x < least.x || now.y < least.y)
        dialog.SetClientSize(wxSize(std::max(now.x, least.x), std::max(now.y, least.y)));
    dialog.Layout();
}

void FitDialogToScreen(wxDialog& dialog)
{
    if (dialog.CanDoLayoutAdaptation())
        dialog.DoLayoutAdaptation();
    const int display = wxDisplay::GetFromWindow(&dialog);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxRect now = dialog.GetRect();
    if (area.Contains(now))
        return;
    wxRect placed = now;
    placed.width = std::min(placed.width, area.width);
    placed.height = std::min(placed.height, area.height);
    placed.x = std::clamp(placed.x, area.x, area.GetRight() + 1 - placed.width);
    placed.y = std::clamp(placed.y, area.y, area.GetBottom() + 1 - placed.height);
    dialog.SetSize(placed);
}

bool CreateSmallDialog(wxDialog& dialog, wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style, const std::function<void()>& createControls)
{
    dialog.SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    dialog.wxDialog::Create(parent, id, caption, pos, size, style);
    // Taller or wider than the screen it opens on, the dialog's body
    // scrolls inside a window the screen holds, its button row kept whole
    // below it. Asked again once the dialog has shown its values (a dialog
    // may grow then: the print layout's sheet), and the dialog brought
    // whole onto the screen. The values shown may also widen its fields
    // (a number field's range and unit are set then): the dialog makes
    // room for them first.
    dialog.SetLayoutAdaptationMode(wxDIALOG_ADAPTATION_MODE_ENABLED);
    dialog.Bind(wxEVT_INIT_DIALOG, [&dialog](wxInitDialogEvent& event) {
        event.Skip();
        dialog.CallAfter([&dialog] {
            GrowDialogToItsLayout(dialog);
            FitDialogToScreen(dialog);
        });
    });
    createControls();
    FitFieldsIn(dialog);
    if (wxSizer* sizer = dialog.GetSizer())
        sizer->SetSizeHints(&dialog);
    dialog.Centre();
    return true;
}

namespace {

void ColourChildren(wxWindow& window, const wxColour& background, const wxColour& text, int levels)
{
    if (levels < 1)
        return;
    for (wxWindow* child : window.GetChildren()) {
        child->SetBackgroundColour(background);
        child->SetForegroundColour(text);
        ColourChildren(*child, background, text, levels - 1);
    }
}

}  // namespace

void ApplyDialogTheme(wxWindow& dialog, int theme, bool grandchildren)
{
    ApplyThemeToLevels(dialog, theme, grandchildren ? 2 : 1);
}

void ApplyThemeToLevels(wxWindow& dialog, int theme, int levels)
{
    const wxColour background = CThemeColors::GetWindowBackground(theme);
    const wxColour text = CThemeColors::GetTextColour(theme);
    dialog.SetBackgroundColour(background);
    ColourChildren(dialog, background, text, levels);
    dialog.Refresh(true);
}

wxFlexGridSizer* CreateLabelledGrid(wxDialog& dialog)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    dialog.SetSizer(top);
    auto* grid = new wxFlexGridSizer(0, 2, 4, 8);
    top->Add(grid, 0, wxALL | wxEXPAND, 8);
    return grid;
}

void AddLabelledRow(wxFlexGridSizer& grid, const wxString& label, wxWindow* control)
{
    grid.Add(new wxStaticText(control->GetParent(), wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(control, 0, wxALIGN_CENTER_VERTICAL);
}

void FinishSettingsDialog(wxDialog& dialog, int theme)
{
    dialog.GetSizer()->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    // The program's own words, as on its other dialogs: the toolkit's stay
    // English where the system has no locale of the language.
    if (auto* ok = dialog.FindWindow(wxID_OK))
        ok->SetLabel(_("OK"));
    if (auto* cancel = dialog.FindWindow(wxID_CANCEL))
        cancel->SetLabel(_("Cancel"));
    if (theme != 0)
        ApplyDialogTheme(dialog, theme);
}
