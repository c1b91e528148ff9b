// The battlement edge that city walls draw along their borders and wall
// towers along their outlines.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "records/PropertyValues.h"

class CPictureLibrary;

// Draws the edge along line (flattened, device units): a band of the edge's
// Size x zoom in its colour centred on the line (miter joins, limit 2), its
// texture over it when shown and a library is given, then by its style the
// battlements (every second piece from the first darkened) or the band's
// outline ("Simple"), outlined 2 x zoom wide in the outline colour when
// ShowOutline is set or outlineAlways. simpleMiterLimit, when given, limits
// the joins of the simple band's outline. offset and size are the drawn
// area's (the texture's placement); quality the preview quality.
void DrawWallEdge(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& line, const CWallEdgeProp& edge,
                  bool outlineAlways, const Gdiplus::REAL* simpleMiterLimit, CPictureLibrary* textures,
                  const Gdiplus::PointF& offset, const Gdiplus::SizeF& size, int quality, double zoom);
