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

    // The fractal amplitude kept in place of the record's while it asks for
    // the automatic one: the Bezier fractal pen's, and every other pen's.
    static constexpr int kAutoBezierFractalAmplitude = 75;
    static constexpr int kAutoAmplitude = 150;

    // Takes a copy of the record (with the automatic amplitude where it
    // asks for it) and repaints the sample.
    void SetPenSettings(const CToolSettings& record);
    const CToolSettings& GetPenSettings() const { return m_settings; }

private:
    void OnPaint(wxPaintEvent& event);

    CToolSettings m_settings;
};
