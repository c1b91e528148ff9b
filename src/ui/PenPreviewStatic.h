// The pen panel's preview: a small sample stroke of the pen a tool's record
// chooses (straight for the line pen, a curve for the Bezier pens, a jagged
// edge for the fractal pens, whose roughness follows the factor and the
// amplitude).
#pragma once

#include "records/ToolSettings.h"

#include <wx/panel.h>

class wxPaintEvent;

class CPenPreviewStatic : public wxPanel {
public:
    CPenPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);

    // Takes a copy of the record and repaints the sample.
    void SetPenSettings(const CToolSettings& record);
    const CToolSettings& GetPenSettings() const { return m_settings; }

private:
    void OnPaint(wxPaintEvent& event);

    CToolSettings m_settings;
};
