/*
 * Paints the swatch and turns a click into a button event. The setters store what to show, and
 * DrawSample picks one of three looks in this order: disabled, no single texture, texture.
 * Hovering is not stored: entering and leaving just ask for a repaint, and OnPaint looks up where
 * the pointer is.
 */
#include "ui/TextureSample.h"

#include "ui/TextureSet.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

wxBEGIN_EVENT_TABLE(CTextureSample, wxWindow)
    EVT_PAINT(CTextureSample::OnPaint)
    EVT_ERASE_BACKGROUND(CTextureSample::OnEraseBackground)
    EVT_LEFT_DOWN(CTextureSample::OnLeftDown)
    EVT_ENTER_WINDOW(CTextureSample::OnEnterWindow)
    EVT_LEAVE_WINDOW(CTextureSample::OnLeaveWindow)
wxEND_EVENT_TABLE()

CTextureSample::CTextureSample(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, 0, wxASCII_STR(wxPanelNameStr))
{
}

void CTextureSample::SetTexture(int texture)
{
    m_texture = texture;
    // A disabled sample does not draw its texture, so there is nothing to repaint; Enable repaints
    // when it comes back.
    if (IsEnabled())
        Refresh(false);
}

bool CTextureSample::Enable(bool enable)
{
    const bool changed = wxWindow::Enable(enable);
    if (changed)
        Refresh(true);
    return changed;
}

bool CTextureSample::IsHovered() const
{
    const wxPoint at = ScreenToClient(wxGetMousePosition());
    return GetClientRect().Contains(at);
}

void CTextureSample::DrawSample(wxDC& dc, bool hovered)
{
    const wxRect r(GetClientAreaOrigin(), GetClientSize());
    const wxBrush face(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    const wxPen frame(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME), 1);
    if (!IsEnabled()) {
        dc.SetBrush(face);
        dc.SetPen(frame);
        if (!hovered)
            dc.DrawRectangle(r);
        return;
    }
    if (m_texture == -1) {
        dc.SetBrush(face);
        dc.SetPen(frame);
        if (!hovered)
            dc.DrawRectangle(r);
        dc.SetBackground(face);
        dc.SetBrush(wxBrush(wxColour(128, 128, 128), wxBRUSHSTYLE_BDIAGONAL_HATCH));
        dc.SetPen(hovered ? frame : *wxTRANSPARENT_PEN);
        dc.DrawRectangle(r);
        return;
    }
    // The white ground shows through the transparent parts of the thumbnail and is all that is
    // drawn inside the frame when the set index fits no set.
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawRectangle(r);
    if (m_textureSets && m_textureSet >= 0 && size_t(m_textureSet) < m_textureSets->size()) {
        // Only the shown picture is read while no picker showed the set.
        wxDCClipper clip(dc, r);
        (*m_textureSets)[size_t(m_textureSet)]->DrawThumbnail(m_texture, dc, r.x, r.y,
                                                               wxIMAGELIST_DRAW_NORMAL | wxIMAGELIST_DRAW_TRANSPARENT);
    }
    // The frame is drawn last with an empty brush, so it lies over the thumbnail's edge without
    // covering the rest.
    dc.SetBackground(*wxTRANSPARENT_BRUSH);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(frame);
    if (!hovered)
        dc.DrawRectangle(r);
}

void CTextureSample::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawSample(dc, IsHovered());
}

void CTextureSample::OnEraseBackground(wxEraseEvent&)
{
    // The paint covers the window.
}

void CTextureSample::OnLeftDown(wxMouseEvent&)
{
    // Queued rather than handled here, so the panel acts on it after the mouse handler returns; as
    // a command event it travels up to the parent.
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    AddPendingEvent(click);
}

void CTextureSample::OnEnterWindow(wxMouseEvent&)
{
    Refresh(true);
}

void CTextureSample::OnLeaveWindow(wxMouseEvent&)
{
    Refresh(true);
}
