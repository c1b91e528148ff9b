// The conventions of the program's small modal dialogs: how they are
// created (events of their controls stay in the dialog, the controls are
// built, the dialog takes the size its sizer needs and opens centred; the
// size the caller passes is only a start) and how a user-interface theme
// colours them.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class wxDialog;
class wxWindow;

// Creates the dialog's window and builds its controls with createControls.
// Always true.
bool CreateSmallDialog(wxDialog& dialog, wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style, const std::function<void()>& createControls);

// The dialog and each of its direct children take the theme's window
// background, the children its text colour (withGrandchildren: their
// children too, for controls that sit in a static box). The system theme
// (0) gives unset colours, so the toolkit's own apply.
void ApplyDialogTheme(wxWindow& dialog, int theme, bool withGrandchildren = false);
