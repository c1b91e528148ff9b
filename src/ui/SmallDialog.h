// The conventions of the program's small modal dialogs: how they are
// created (events of their controls stay in the dialog, the controls are
// built, the dialog takes the size its sizer needs and opens centred, and
// grows when the values it shows need more room; the size the caller
// passes is only a start; on a screen too small for it,
// its body scrolls above its whole button row) and how a user-interface
// theme colours them.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class wxDialog;
class wxFlexGridSizer;
class wxWindow;

// Creates the dialog's window and builds its controls with createControls.
// Always true.
bool CreateSmallDialog(wxDialog& dialog, wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style, const std::function<void()>& createControls);

// The dialog grows to the least size its layout now needs (one already
// larger keeps its size), which becomes its least size, and lays out anew.
void GrowDialogToItsLayout(wxDialog& dialog);

// A dialog larger than the screen's work area it is on: its body in a
// scrolled window, its button row below it, the whole within the area.
void FitDialogToScreen(wxDialog& dialog);

// The dialog (or panel) and each of its direct children take the theme's
// window background, the children its text colour; with grandchildren their
// own children as well. The system theme (0) gives unset colours, so the
// toolkit's own apply.
void ApplyDialogTheme(wxWindow& dialog, int theme, bool grandchildren = false);
// The same down to that many levels of children (1 the children alone).
void ApplyThemeToLevels(wxWindow& dialog, int theme, int levels);

// The layout of a small settings dialog: a vertical top sizer set on the
// dialog with a two-column grid of labelled controls, which the caller
// fills with AddLabelledRow and closes with FinishSettingsDialog (OK and
// Cancel under the grid, and the theme's colours unless it is the system's).
wxFlexGridSizer* CreateLabelledGrid(wxDialog& dialog);
void AddLabelledRow(wxFlexGridSizer& grid, const wxString& label, wxWindow* control);
void FinishSettingsDialog(wxDialog& dialog, int theme);
