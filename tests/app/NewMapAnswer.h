// A user's answer to File > New: the new-map dialog turned to one of its
// pages, the map named and sized, and OK pressed; any other dialog agreed
// to.
#pragma once

#include "support/GuiTestSupport.h"
#include "ui/NewMapDlg.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace qlmtest::firstuse {

inline int AnswerNewMapOnPage(wxDialog* dialog, int page, const wxString& pageName, const wxString& name,
                              const wxSize& size)
{
    if (!dynamic_cast<CNewMapDlg*>(dialog))
        return int(wxID_OK);
    dialog->InitDialog();
    auto* pages = qlmtest::FindChild<wxNotebook>(dialog, CNewMapDlg::ID_NOTEBOOK);
    EXPECT_NE(pages, nullptr);
    if (pages) {
        EXPECT_EQ(pages->GetPageText(page), pageName);
        pages->SetSelection(page);
    }
    const auto field = [&](int id) { return qlmtest::FindChild<wxTextCtrl>(dialog, id); };
    field(CNewMapDlg::ID_NAME)->SetValue(name);
    field(CNewMapDlg::ID_WIDTH)->SetValue(wxString::Format(wxS("%d"), size.x));
    field(CNewMapDlg::ID_HEIGHT)->SetValue(wxString::Format(wxS("%d"), size.y));
    return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
}

// The theme of that name chosen under the new-map dialog's "Map Theme", as
// a user picks it; what the choice showed before. Fails the test when the
// dialog lists no such theme.
inline wxString ChooseNewMapTheme(wxDialog* dialog, const wxString& theme)
{
    auto* themes = qlmtest::FindChild<wxChoice>(dialog, CNewMapDlg::ID_THEME);
    EXPECT_NE(themes, nullptr);
    if (!themes)
        return wxString();
    const wxString shown = themes->GetStringSelection();
    const int entry = themes->FindString(theme, true);
    EXPECT_NE(entry, wxNOT_FOUND) << theme;
    if (entry != wxNOT_FOUND)
        qlmtest::Choose(dialog, CNewMapDlg::ID_THEME, entry);
    return shown;
}

}  // namespace qlmtest::firstuse
