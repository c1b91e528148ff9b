// The properties pane as the program makes it, for the tests of the property
// panels inside it, and Save Preset pressed in a panel with the save-preset
// dialog answered as the user does (a theme chosen, a name typed, OK).
#pragma once

#include "ui/PropertiesWndWx.h"
#include "ui/PropertyPanel.h"
#include "ui/SavePresetDlg.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "support/GuiTestSupport.h"

namespace qlmtest {

// The pane (id 13199) in the frame, without art sources.
inline CPropertiesWndWx* MakePropertiesPane(wxWindow* frame)
{
    auto* pane = new CPropertiesWndWx;
    pane->SetArtSources(nullptr, nullptr, nullptr);
    pane->SetIconSizes(0, 1);
    pane->Create(frame, 13199, wxDefaultPosition, wxSize(330, 700), wxTAB_TRAVERSAL);
    return pane;
}

// Save Preset of the panel, saved under the name into the theme.
inline void SavePresetAs(CPropertyPanel* panel, const wxString& theme, const wxString& name)
{
    UserHook hook([&](wxDialog* dialog) {
        auto* dlg = dynamic_cast<CSavePresetDlg*>(dialog);
        if (!dlg)
            return int(wxID_CANCEL);
        dlg->GetThemeChoice()->SetStringSelection(theme);
        dlg->GetNameField()->SetValue(name);
        return PressButton(dialog, ID_SAVEPRESET_OK);
    });
    wxBitmapButton* button = panel->GetSavePresetButton();
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
}

}  // namespace qlmtest
