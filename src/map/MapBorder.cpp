#include "map/MapBorder.h"

#include "records/MapArchive.h"

CMapBorder::CMapBorder()
{
    m_texture.Set(false, 100, 50, wxS("Dots.png"), wxS("Cartography"), 0.0, 0xFF000000u, false,
                  TEXTURE_BLEND_ADDITIVE);
}

CMapBorder::CMapBorder(const CMapBorder& other)
{
    *this = other;
    m_texture.AssignAll(other.m_texture);
}

CMapBorder& CMapBorder::operator=(const CMapBorder& other)
{
    if (this == &other)
        return *this;
    m_imageType = other.m_imageType;
    m_showMargin = other.m_showMargin;
    m_marginX = other.m_marginX;
    m_marginY = other.m_marginY;
    m_showLine = other.m_showLine;
    m_lineStyle = other.m_lineStyle;
    m_lineSize = other.m_lineSize;
    m_lineColor = other.m_lineColor;
    m_texture = other.m_texture;
    m_showOutline = other.m_showOutline;
    m_outlineColor = other.m_outlineColor;
    m_showFrame = other.m_showFrame;
    m_frameScale = other.m_frameScale;
    m_frameImage = other.m_frameImage;
    m_showCorner = other.m_showCorner;
    m_cornerScale = other.m_cornerScale;
    m_cornerImage = other.m_cornerImage;
    m_opacity = other.m_opacity;
    m_softEdge = other.m_softEdge;
    m_softEdgeSpread = other.m_softEdgeSpread;
    return *this;
}

bool CMapBorder::operator==(const CMapBorder& other) const
{
    return m_imageType == other.m_imageType && m_showMargin == other.m_showMargin && m_marginX == other.m_marginX &&
           m_marginY == other.m_marginY && m_showLine == other.m_showLine && m_lineStyle == other.m_lineStyle &&
           m_lineSize == other.m_lineSize && m_lineColor == other.m_lineColor && m_texture == other.m_texture &&
           m_showOutline == other.m_showOutline && m_outlineColor == other.m_outlineColor &&
           m_showFrame == other.m_showFrame && m_frameScale == other.m_frameScale &&
           m_frameImage == other.m_frameImage && m_showCorner == other.m_showCorner &&
           m_cornerScale == other.m_cornerScale && m_cornerImage == other.m_cornerImage &&
           m_opacity == other.m_opacity && m_softEdge == other.m_softEdge && m_softEdgeSpread == other.m_softEdgeSpread;
}

void CMapBorder::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.ExchangeInt(PropertyKey::Opacity, m_opacity, 0, 100);
    archive.ExchangeString(PropertyKey::Text, m_frameImage, 0);
    archive.ExchangeString(PropertyKey::Text, m_cornerImage, 1);
    archive.ExchangeString(PropertyKey::Text, m_imageType, 2);
    archive.ExchangeBool(PropertyKey::BorderShowLine, m_showLine);
    archive.ExchangeBool(PropertyKey::BorderShowFrame, m_showFrame);
    archive.ExchangeBool(PropertyKey::BorderShowCorner, m_showCorner);
    archive.ExchangeBool(PropertyKey::BorderSoftEdge, m_softEdge);
    archive.ExchangeInt(PropertyKey::BorderSoftEdgeSpread, m_softEdgeSpread, 0, INT32_MAX);
    archive.ExchangeInt(PropertyKey::BorderFrameScale, m_frameScale, 0, INT32_MAX);
    archive.ExchangeInt(PropertyKey::BorderCornerScale, m_cornerScale, 0, INT32_MAX);
    archive.ExchangeInt(PropertyKey::BorderLineSize, m_lineSize, 0, INT32_MAX);
    archive.ExchangeUInt(PropertyKey::Color, m_lineColor);
    archive.ExchangeInt(PropertyKey::BorderLineStyle, m_lineStyle, BORDER_SINGLE_LINE, BORDER_DASH);
    const bool storing = archive.IsStoring();
    if (!storing && !IsFormatAtLeast(major, minor, 23))
        return;
    archive.ExchangeBool(PropertyKey::BorderShowMargin, m_showMargin);
    archive.ExchangeInt(PropertyKey::BorderMargin, m_marginX, 0, INT32_MAX);
    archive.ExchangeInt(PropertyKey::BorderMargin, m_marginY, 0, INT32_MAX);
    if (!storing && !IsFormatAtLeast(major, minor, 24))
        return;
    archive.ExchangeBool(PropertyKey::BorderShowOutline, m_showOutline);
    archive.ExchangeUInt(PropertyKey::Color, m_outlineColor);
    m_texture.Serialize(archive, major, minor);
}

void CMapBorder::SerializeSection(CMapArchive& archive, int major, int minor)
{
    archive.BeginBorderElement();
    archive.ExchangeBool(PropertyKey::Show, m_visible);
    Serialize(archive, major, minor);
    archive.EndSection();
}
