// The Shoreline Options dialog: the kind of shoreline effect, its reach and
// its number of levels. It edits a working copy of the settings; the caller
// reads them back after OK.
#pragma once

#include "map/CanvasProperties.h"
#include "map/ShorelineSettings.h"

#include <wx/dialog.h>

#include <vector>

class CItem;
class wxChoice;
class wxSpinCtrl;

enum {
    ID_SHORELINE_OPTIONS_DLG = 8999,
    ID_SHORELINE_TYPE = 9000,
    ID_SHORELINE_REACH = 9002,
    ID_SHORELINE_LEVELS = 9004,
};

class CShorelineOptionsDlg : public wxDialog {
public:
    CShorelineOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style);

    void SetSettings(const CShorelineSettings& settings);
    // The map's background and its top-level items, for the preview.
    void SetCanvasProperties(const CCanvasProperties& canvas) { m_canvas = canvas; }
    void SetItems(const std::vector<CItem*>& items) { m_items = items; }
    // The working settings with what the controls hold.
    CShorelineSettings GetSettings() const;

private:
    void CreateControls();

    int m_theme;
    int m_color;
    CShorelineSettings m_settings;
    CCanvasProperties m_canvas;
    std::vector<CItem*> m_items;
    wxChoice* m_type = nullptr;
    wxSpinCtrl* m_reach = nullptr;
    wxSpinCtrl* m_levels = nullptr;
};

// Edits settings in the dialog (no parent); true, with the edited settings,
// on OK.
bool EditShorelineWithDialog(int theme, int color, CShorelineSettings& settings, const CCanvasProperties& canvas,
                             const std::vector<CItem*>& items);
