// A path: open branches drawn as bands of one width each, flat at their
// free ends. The branches, their width list and the kept outline (each
// branch at its own width with flat ends; it moves with the path) are the
// line base's (see items/base/BranchedLine.h).
//
// Drawn (PathDrawing.cpp): each branch as a band; where the end of a branch
// meets the end of one at least as wide, the narrower band runs on over the
// joint by a square cap, so that the joint has neither notch nor seam. The
// bands are merged into one outline and painted with the fill, the texture
// and the edge, or, with the soft edge shown, in a picture whose alpha fades
// towards the outline.
#pragma once

#include "items/base/BranchedLine.h"
#include "items/path/PathProperties.h"
#include "items/path/PathToolSettings.h"

#include <tuple>
#include <vector>

class CPathItem : public TBranchedLine<CPathItem, CPathProperties, CPathToolSettings, ItemType::Path, 1> {
    using Base = TBranchedLine<CPathItem, CPathProperties, CPathToolSettings, ItemType::Path, 1>;
    friend Base;

public:
    // The width (Size) of each branch; the outline is kept, and a lone
    // branch is picked as well.
    static constexpr std::array<TWidthField<CPathProperties>, 1> kWidthFields{
        {{&CPathProperties::GetSize, &CPathProperties::SetSize, CPathProperties::kSize}}};
    static constexpr bool kKeepsOutlines = true;
    static constexpr bool kLoneBranchHits = true;

    CPathItem();
    CPathItem(const CPathItem& other);
    CPathItem& operator=(const CPathItem& other);
    ~CPathItem() override;

    // --- Virtual operations of the item.
    void Draw(Gdiplus::Graphics* graphics, bool draft, bool intoCache, double zoom) override;
    // One stroked path per branch in the fill's colour, style and width,
    // with round ends; texture, edge, soft edge and caps are not written.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // The record with UniformSize as the line base sets it; when the
    // branches share one width, Size is that width (so that a record edited
    // in the panel carries no other width onto them).
    CItemProperties* GetProperties() override;
    // The widest branch plus the edge size, shown or not.
    double GetStrokeWidth() override;
    // Files from format 0.27 on hold the line base's element; older ones
    // the item element the path had then (its paths, its position and the
    // record's base part).
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    // The line drawn by the tool joins this path where their ends meet, as
    // branches of their own; the widths follow the figures and the record's
    // Size is valid again.
    void TakeGeometryFrom(CItem& incoming) override;

    // A copy of the record prepared as GetProperties does.
    CPathProperties CopyProperties() const;

    // The extension of a branch's square cap where its end meets the end of
    // another: the share of the other's half width that lies across the
    // branch's direction (|sin| of the angle between them). Exposed for the
    // tests.
    static double CapExtension(double ownAngle, double otherAngle, double otherWidth);

private:
    // Size := the common width when UniformSize says the branches share it.
    void TakeCommonWidth(CPathProperties& record) const;

    // --- What the line base asks of the path.
    // Branch i at its own width with flat ends.
    bool BuildBranchOutline(size_t i, Gdiplus::GraphicsPath& figure, const Gdiplus::GraphicsPath* baseFigure);
    // Half the widest width, half the soft edge when it shows, then the
    // edge's size when it shows.
    double BoundsGrowth() const;
    std::tuple<bool, int, bool, int> BoundsKey() const;

    // The drawing's preview added to lines (in map units): the stroke, the
    // pending piece towards the pointer, and the extent drawn.
    // The bands of the figures of lines (map units), each flat at its free
    // ends and capped where it meets the end of a branch at least as wide;
    // with edgeBody, the same bands pushed out by half the edge's size.
    void BuildBody(const Gdiplus::GraphicsPath& lines, Gdiplus::GraphicsPath& body,
                   Gdiplus::GraphicsPath* edgeBody) const;
    // The soft-edged picture: fill, texture and edge in a layer the size of
    // the bounds, whose alpha the blurred mask multiplies.
    void PaintSoftEdge(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& body,
                       const Gdiplus::GraphicsPath& edgeBody, bool draft, bool intoCache, double zoom,
                       const Gdiplus::RectF& area, const Gdiplus::PointF& origin);
    void PaintPlain(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& body, bool draft, bool intoCache,
                    double zoom, const Gdiplus::RectF& area, const Gdiplus::PointF& origin);
    // The edge stroked along shape, or its texture drawn along it.
    void PaintEdge(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& shape, bool draft, double zoom,
                   const Gdiplus::PointF& offset, const Gdiplus::SizeF& size, bool local);
};
