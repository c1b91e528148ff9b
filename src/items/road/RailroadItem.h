// A railroad: an open track.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). The item does not draw itself yet; DrawRailroad
// draws a track in one of the styles (the style samples of the line-style
// lists use it).
#pragma once

#include "items/base/ChildItem.h"

#include <cstdint>

// The styles of track, in the order of the style lists.
enum RailroadStyleKind {
    RR_SINGLE = 0,
    RR_MULTI,
    RR_NARROW_SINGLE,
    RR_NARROW_MULTI,
    RR_LIGHT_STREET,
    RR_DARK_STREET,
    RR_SUBWAY,
};

class CRailroadProperties : public TChildProperties<CRailroadProperties, ItemType::Railroad> {
public:
    // The fields of the drawing; they are not part of the archive record
    // yet. Width of the track in pixels at scale 1, opacity 0 to 100, style
    // (RailroadStyleKind) and colour (ARGB).
    int Size = 8;
    int Opacity = 100;
    int RailroadStyle = RR_SINGLE;
    uint32_t Color = 0xFF000000;

    void Assign(const CItemProperties& source) override;
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;
};

class CRailroadItem : public TChildItem<CItem, CRailroadItem, CRailroadProperties, ItemType::Railroad, GEOMETRY_OPEN> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path.
    void CompleteCreation(Gdiplus::Bitmap** cacheSlot)
    {
        CompleteDrawnItem(nullptr, nullptr, cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
    }

    // Draws the track of the record's style, size, colour and opacity at the
    // scale: the rails along path, the crossties along basePath (the part
    // of the track that carries them).
    void DrawRailroad(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* basePath,
                      const CRailroadProperties& record, double scale) const;
};
