#include "ui/SmallDialog.h"

#include "ui/ThemeColors.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

bool CreateSmallDialog(wxDialog& dialog, wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style, const std::function<void()>& createControls)
{
    dialog.SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    dialog.wxDialog::Create(parent, id, caption, pos, size, style);
    createControls();
    if (wxSizer* sizer = dialog.GetSizer())
        sizer->SetSizeHints(&dialog);
    dialog.Centre();
    return true;
}

void ApplyDialogTheme(wxWindow& dialog, int theme, bool withGrandchildren)
{
    const wxColour background = CThemeColors::GetWindowBackground(theme);
    const wxColour text = CThemeColors::GetTextColour(theme);
    dialog.SetBackgroundColour(background);
    for (wxWindow* child : dialog.GetChildren()) {
        child->SetBackgroundColour(background);
        child->SetForegroundColour(text);
        if (!withGrandchildren)
            continue;
        for (wxWindow* grandchild : child->GetChildren()) {
            grandchild->SetBackgroundColour(background);
            grandchild->SetForegroundColour(text);
        }
    }
    dialog.Refresh(true);
}
