// The map border: an optional margin between the map edge and the border, a
// line band in one of five styles (optionally textured and outlined), a tiled
// frame picture and four corner pictures. The document variables keep the
// settings (in every undo snapshot); the document's own border object also
// carries the display toggle. Copying, assignment and comparison cover the
// settings only.
#pragma once

#include "records/PropertyValues.h"

#include <wx/string.h>

#include <cstdint>

class CMapArchive;

enum BorderLineStyle : int32_t {
    BORDER_SINGLE_LINE = 0,
    BORDER_DOUBLE_LINE = 1,
    BORDER_DOUBLE_THIN_LINE = 2,
    BORDER_TRIPLE_THIN_LINE = 3,
    BORDER_DASH = 4,
};

class CMapBorder {
public:
    CMapBorder();
    // Every setting, the texture whole (its mask included); the display
    // toggle starts off.
    CMapBorder(const CMapBorder& other);
    // Every setting, the texture by masked assignment; the display toggle
    // stays.
    CMapBorder& operator=(const CMapBorder& other);
    virtual ~CMapBorder() = default;

    // Every setting equal (colours on all four bytes), the texture by its own
    // equality.
    bool operator==(const CMapBorder& other) const;
    bool operator!=(const CMapBorder& other) const { return !(*this == other); }

    bool GetShowMargin() const { return m_showMargin; }
    void SetShowMargin(bool show) { m_showMargin = show; }
    int32_t GetMarginX() const { return m_marginX; }
    void SetMarginX(int32_t margin) { m_marginX = margin; }
    int32_t GetMarginY() const { return m_marginY; }
    void SetMarginY(int32_t margin) { m_marginY = margin; }
    bool GetShowLine() const { return m_showLine; }
    void SetShowLine(bool show) { m_showLine = show; }
    int32_t GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(int32_t style) { m_lineStyle = style; }
    int32_t GetLineSize() const { return m_lineSize; }
    void SetLineSize(int32_t size) { m_lineSize = size; }
    uint32_t GetLineColor() const { return m_lineColor; }
    void SetLineColor(uint32_t color) { m_lineColor = color; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    bool GetShowOutline() const { return m_showOutline; }
    void SetShowOutline(bool show) { m_showOutline = show; }
    uint32_t GetOutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(uint32_t color) { m_outlineColor = color; }
    bool GetShowFrame() const { return m_showFrame; }
    void SetShowFrame(bool show) { m_showFrame = show; }
    int32_t GetFrameScale() const { return m_frameScale; }
    void SetFrameScale(int32_t scale) { m_frameScale = scale; }
    wxString GetFrameImage() const { return m_frameImage; }
    void SetFrameImage(const wxString& name) { m_frameImage = name; }
    bool GetShowCorner() const { return m_showCorner; }
    void SetShowCorner(bool show) { m_showCorner = show; }
    int32_t GetCornerScale() const { return m_cornerScale; }
    void SetCornerScale(int32_t scale) { m_cornerScale = scale; }
    wxString GetCornerImage() const { return m_cornerImage; }
    void SetCornerImage(const wxString& name) { m_cornerImage = name; }

    // The display toggle of the document's border object.
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // The settings, into the element the caller has open. Files of format
    // 0.22 and older end after the line style; 0.23 after the margins.
    void Serialize(CMapArchive& archive, int major, int minor);
    // The "Border" section of a map file: the display toggle under Show, then
    // the settings.
    void SerializeSection(CMapArchive& archive, int major, int minor);

private:
    wxString m_imageType;  // "png" once a frame or corner picture was chosen
    bool m_showMargin = false;
    int32_t m_marginX = 0;
    int32_t m_marginY = 0;
    bool m_showLine = true;
    int32_t m_lineStyle = BORDER_SINGLE_LINE;
    int32_t m_lineSize = 10;
    uint32_t m_lineColor = 0xFF000000u;
    CTextureProp m_texture;
    bool m_showOutline = false;
    uint32_t m_outlineColor = 0xFF000000u;
    bool m_showFrame = false;
    int32_t m_frameScale = 100;
    wxString m_frameImage;
    bool m_showCorner = false;
    int32_t m_cornerScale = 100;
    wxString m_cornerImage;
    int32_t m_opacity = 100;
    bool m_softEdge = false;
    int32_t m_softEdgeSpread = 20;

    // Drawing state of the document's border object; never copied.
    bool m_visible = false;
};
