// The map border: an optional margin between the map edge and the border, a
// line band in one of five styles (optionally textured and outlined), a tiled
// frame picture and four corner pictures. The document variables keep the
// settings (in every undo snapshot); the document's own border object also
// carries the display toggle, the picture libraries and the four cached
// strips along the map's edges through which the view draws it. Copying,
// assignment and comparison cover the settings only.
#pragma once

#include "records/PropertyValues.h"
#include "render/gdiplus/GdiPlusTypes.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class CMapArchive;
class CPictureLibrary;

namespace Gdiplus {
class Bitmap;
class Graphics;
class GraphicsPath;
}  // namespace Gdiplus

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
    virtual ~CMapBorder();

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

    // "png" once a frame or corner picture was chosen in the dialog; kept
    // and saved, read by nothing else.
    wxString GetImageType() const { return m_imageType; }
    void SetImageType(const wxString& type) { m_imageType = type; }

    // The display toggle of the document's border object.
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // The settings, into the element the caller has open. Files of format
    // 0.22 and older end after the line style; 0.23 after the margins.
    void Serialize(CMapArchive& archive, int major, int minor);
    // The "Border" section of a map file: the display toggle under Show, then
    // the settings.
    void SerializeSection(CMapArchive& archive, int major, int minor);

    // ---- drawing (map pixels at zoom 1) ----

    // Neither library is owned; without the border library there is no frame
    // and no corner, without the texture library the line is solid.
    void SetLibraries(CPictureLibrary* borderLibrary, CPictureLibrary* textureLibrary);
    // How thick the border is: the largest of the line part (by style), the
    // frame picture's scaled height and the corner picture's scaled width.
    double GetBorderWidth() const;
    // The part of a map of width x height (zoom 1) left in view inside the
    // border's band and its margins, as DrawToMap places them.
    Gdiplus::RectF GetInsideRect(int width, int height) const;
    // Appends a band lineWidth wide centred on the rectangle (x, y, w, h):
    // its outer and inner rectangles, for the alternate fill rule.
    static void AddBandPath(Gdiplus::GraphicsPath& path, double x, double y, double w, double h, double lineWidth);
    // One line band centred on the rectangle (x, y, w, h): textured over the
    // line colour, else solid; with the outline, thin lines 2 * scale wide
    // just inside both of its edges.
    void DrawBand(Gdiplus::Graphics& graphics, double x, double y, double w, double h, double lineWidth,
                  double scale);
    // The whole border around a map of width x height (times scale): the
    // line band, the frame and the corners. With offsets the margins move
    // the border inwards; without, it is drawn from (0, 0) around the map
    // less twice the margins.
    void DrawBorder(Gdiplus::Graphics& graphics, int width, int height, bool offsets, double scale);
    // Builds the four strips anew for a map of width x height. A strip the
    // bitmap size guard refuses (or one without thickness) is not built.
    void RebuildBitmaps(int width, int height, double scale = 1.0);
    // Draws the four strips onto the map, building them first when they were
    // never built or were built for another map size.
    void DrawToMap(Gdiplus::Graphics& graphics, int width, int height);
    // The strips as built (top, bottom, left, right); null when not built.
    Gdiplus::Bitmap* GetStrip(int index) const;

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

    // Paints the texture over the band (over the line colour with
    // solidUnder); false, nothing drawn, without a shown texture or library.
    bool DrawTexture(Gdiplus::Graphics& graphics, double x, double y, double w, double h, double lineWidth,
                     double scale, bool solidUnder);
    void DrawLineBand(Gdiplus::Graphics& graphics, int width, int height, bool offsets, double scale);
    void DrawDashes(Gdiplus::Graphics& graphics, int width, int height, bool offsets, double scale);
    void DrawFrame(Gdiplus::Graphics& graphics, int width, int height, bool offsets, double scale);
    void DrawCorners(Gdiplus::Graphics& graphics, int width, int height, bool offsets, double scale);

    // Drawing state of the document's border object; never copied.
    CPictureLibrary* m_textureLibrary = nullptr;
    CPictureLibrary* m_borderLibrary = nullptr;
    bool m_visible = false;
    std::unique_ptr<Gdiplus::Bitmap> m_strips[4];
    // What the strips were built for: the settings, the map size and the
    // libraries; a difference builds them anew at the next DrawToMap.
    std::unique_ptr<CMapBorder> m_builtFor;
    int m_builtWidth = 0;
    int m_builtHeight = 0;
    CPictureLibrary* m_builtBorderLibrary = nullptr;
    CPictureLibrary* m_builtTextureLibrary = nullptr;
};
