// The small swatch of a texture that property panels place among their
// texture controls. It shows the top-left corner of the texture's
// thumbnail, a grey hatch when no single texture applies (index -1), or a
// plain field when disabled; while the pointer is over it, it drops its
// frame. A click asks the panel, through a button event with the sample's
// id, to open the texture picker below it.
#pragma once

#include <wx/window.h>

#include <memory>
#include <vector>

class CTextureSet;
class wxDC;

class CTextureSample : public wxWindow {
public:
    using TextureSets = std::vector<std::unique_ptr<CTextureSet>>;

    CTextureSample(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

    // The list is the frame's; the sample reads it afresh at every paint.
    void SetTextureSets(const TextureSets* sets) { m_textureSets = sets; }
    void SetTextureSet(int set) { m_textureSet = set; }
    // Repaints when enabled; a disabled sample keeps the index for later.
    void SetTexture(int texture);
    void SetFlag(bool flag) { m_flag = flag; }
    int GetTexture() const { return m_texture; }
    int GetTextureSet() const { return m_textureSet; }
    bool GetFlag() const { return m_flag; }

    // Repaints only on a real change of state.
    bool Enable(bool enable = true) override;

    // Paints the look for the pointer over it or not into the device
    // context, over the client rectangle.
    void DrawSample(wxDC& dc, bool hovered);

private:
    bool IsHovered() const;
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);

    const TextureSets* m_textureSets = nullptr;
    int m_texture = 0;
    int m_textureSet = 0;
    bool m_flag = false;

    wxDECLARE_EVENT_TABLE();
};
