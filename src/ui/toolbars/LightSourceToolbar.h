// The options toolbar of the light source tool, shown in the tool options
// pane: an empty row, since a light is placed with one click and its look
// is set in its property panel. It keeps the record the pane hands over and
// the icon size and colour set it was given, takes the theme's toolbar
// colours, and never reports a change of settings.
#pragma once

#include "items/light/LightSourceToolSettings.h"
#include "ui/toolbars/OptionsToolbar.h"

#include <wx/sizer.h>

class CLightSourceToolbar : public COptionsToolbar {
    wxDECLARE_DYNAMIC_CLASS(CLightSourceToolbar);

public:
    CLightSourceToolbar() = default;
    CLightSourceToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] {
            SetName(wxS("Light Source Toolbar"));
            SetSizer(new wxBoxSizer(wxHORIZONTAL));
        });
    }

    // The whole record, also the fields the tool does not use.
    void SetSettings(const CLightSourceToolSettings& settings)
    {
        m_settings = settings;
        ++m_setSettingsCount;
        Refit();
    }
    bool HandOver(const CToolSettings& record, const ToolbarHandOver&) override
    {
        const auto* fit = dynamic_cast<const CLightSourceToolSettings*>(&record);
        if (fit)
            SetSettings(*fit);
        return fit != nullptr;
    }
    const CLightSourceToolSettings& GetSettings() const { return m_settings; }
    int GetSetSettingsCount() const { return m_setSettingsCount; }

    void SetIconSize(int size) override
    {
        m_iconSize = size;
        Refit();
    }
    int GetIconSize() const { return m_iconSize; }
    void SetAppColor(int color) override
    {
        m_appColor = color;
        Refit();
    }
    int GetAppColor() const { return m_appColor; }

private:
    void Refit()
    {
        if (wxSizer* sizer = GetSizer()) {
            Layout();
            sizer->Fit(this);
        }
        Refresh();
    }

    CLightSourceToolSettings m_settings;
    int m_setSettingsCount = 0;
    int m_iconSize = 0;
    int m_appColor = 0;
};
