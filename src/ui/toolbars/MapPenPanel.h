// The row of pen options that the toolbars of the path-drawing tools embed
// (and the points edit toolbar): the fractal factor, the Bezier tension, the
// fractal amplitude and the two automatic switches of a tool's record. It
// has no controls yet: it keeps a copy of the record it was given. Every
// accepted change will be posted to the owning toolbar as a
// ToolSettingsChangedEvent carrying a copy of that record, of which the
// toolbar takes the five pen fields.
#pragma once

#include "records/ToolSettings.h"

#include <wx/panel.h>

class CMapPenPanel : public wxPanel {
public:
    CMapPenPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
        : wxPanel(parent, id, pos, size, style)
    {
    }

    // Takes a copy of the base part of the record.
    void SetSettings(const CToolSettings& record) { m_settings = record; }
    const CToolSettings& GetSettings() const { return m_settings; }

private:
    CToolSettings m_settings;
};
