// A road: open branches drawn as bands of one width each. The branches,
// their width list and the kept outline of the containment tests (the
// outlines of the branches, each at its own width with round joins and
// ends, not merged; it moves with the road) are the line base's (see
// items/base/BranchedLine.h).
//
// Drawn (RoadDrawing.cpp): the body, each branch stroked at its own width,
// solid or dashed by the fill's style; the bodies merged where the outline
// shows, so that joining branches have one outline; then the fill, the
// texture, the outline and the centre line, in that order.
#pragma once

#include "items/base/BranchedLine.h"
#include "items/road/RoadProperties.h"
#include "items/road/RoadToolSettings.h"

#include <utility>
#include <vector>

class CRoadItem : public TBranchedLine<CRoadItem, CRoadProperties, CRoadToolSettings, ItemType::Road, 1> {
    using Base = TBranchedLine<CRoadItem, CRoadProperties, CRoadToolSettings, ItemType::Road, 1>;
    friend Base;

public:
    // The width (Size) of each branch; the outline is kept.
    static constexpr std::array<TWidthField<CRoadProperties>, 1> kWidthFields{
        {{&CRoadProperties::GetSize, &CRoadProperties::SetSize, CRoadProperties::kSize}}};
    static constexpr bool kKeepsOutlines = true;
    static constexpr bool kFreshFractalAtStart = true;

    // One branch of the record's Size, the road tool's default settings,
    // empty paths.
    CRoadItem();
    CRoadItem(const CRoadItem& other);
    CRoadItem& operator=(const CRoadItem& other);
    ~CRoadItem() override;

    // --- Virtual operations of the item.
    void Draw(Gdiplus::Graphics* graphics, bool skipTexture, bool intoCache, double zoom) override;
    // One stroked path per branch in the body's colour, style and width.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // The widest branch plus the outline size, shown or not.
    double GetStrokeWidth() override;
    // The size and the body's colour, opacity and style of a line or travel
    // route record (neither the lock nor equality stops them), or a road
    // record (see TBranchedLine::ApplyOwnRecord); true when the record was
    // taken.
    bool ApplyProperties(const CItemProperties* properties) override;

private:
    // --- What the line base asks of the road.
    // Branch i at its own width with round joins and ends.
    bool BuildBranchOutline(size_t i, Gdiplus::GraphicsPath& figure, const Gdiplus::GraphicsPath* baseFigure);
    // The widest width and half the outline.
    double BoundsGrowth() const;
    std::pair<int, int> BoundsKey() const;

    // The body in map units: each figure of lines stroked at its width,
    // solid or dashed by the fill's style.
    void BuildBody(const Gdiplus::GraphicsPath& lines, Gdiplus::GraphicsPath& body) const;
};
