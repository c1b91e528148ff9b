// A river: open branches drawn as bands that widen (or narrow) from a start
// width at their first point to an end width at their last. The branches,
// their two width lists and their kept outlines are the line base's (see
// items/base/BranchedLine.h).
//
// Drawn: each branch as a tapered band (RiverDrawing.cpp), round at free
// ends and run on past the coast where an end lies on the outline of the
// landmass holding the river; filled, textured, outlined and with inner
// shorelines. The union of the bands, a little narrower than drawn, is kept
// as the kept outline: the river's shore region, which its landmass and
// lakes keep their coast out of, with the branch outlines that hit tests
// use. They are rebuilt after a full draw and moved with the river on a pure
// move.
// While a river is drawn, the picture of its finished branches is kept, so a
// move of the pointer builds and paints only the branch at the pointer and
// what it reaches.
//
// Drawing with the mouse and the delta at a coast (RiverDelta.cpp): each
// click adds a segment in the manner of the pen; with the Delta option and a
// fractal pen a river that meets the coast of the land it was started in
// fans out into Branches arms there.
#pragma once

#include "items/base/BranchedLine.h"
#include "items/river/RiverProperties.h"
#include "items/river/RiverToolSettings.h"
#include "render/KeptUnion.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

class CRiverItem : public TBranchedLine<CRiverItem, CRiverProperties, CRiverToolSettings, ItemType::River, 2> {
    using Base = TBranchedLine<CRiverItem, CRiverProperties, CRiverToolSettings, ItemType::River, 2>;
    friend Base;

public:
    // A point counts as on the coast for a delta within this many units, or
    // as many pixels at the river's zoom where that is more: a click the
    // view takes as one on the coast fans out at any zoom.
    static constexpr double kCoastReach = 5.0;

    // The start width (Size) and the end width (EndSize) of each branch,
    // drawn as they are; the branch outlines are kept, each one's and their
    // union, and a lone branch is picked by a hit too.
    static constexpr std::array<TWidthField<CRiverProperties>, 2> kWidthFields{
        {{&CRiverProperties::GetSize, &CRiverProperties::SetSize, CRiverProperties::kSize},
         {&CRiverProperties::GetEndSize, &CRiverProperties::SetEndSize, CRiverProperties::kEndSize}}};
    static constexpr int kMinWidth = std::numeric_limits<int>::min();
    static constexpr int kMaxWidth = std::numeric_limits<int>::max();
    static constexpr bool kLoneBranchHits = true;
    static constexpr bool kKeepsOutlines = true;
    static constexpr bool kKeepsBranchOutlines = true;
    static constexpr bool kFreshFractalAtStart = true;

    // One branch of the record's widths, the river tool's default settings,
    // empty paths.
    CRiverItem();
    // Everything but the mouth lines and the kept preview.
    CRiverItem(const CRiverItem& other);
    CRiverItem& operator=(const CRiverItem& other);
    ~CRiverItem() override;

    // --- Virtual operations of the item.
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    void Draw(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom) override;
    // One stroked path per branch, as wide as its start width.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // The widest branch width plus the outline size.
    double GetStrokeWidth() override;
    // The hit area: each branch stroked at its start width, united (made
    // afresh; the kept outlines are the narrower water between the banks).
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    // The base part and every field of the given record (the river fields
    // too when it is a river tool record).
    void ApplyToolSettings(const CToolSettings& settings) override;
    // The outline, fill and texture of a lake record, or a river record
    // (see TBranchedLine::ApplyOwnRecord); true when the record was taken.
    bool ApplyProperties(const CItemProperties* properties) override;

    // --- The river's own operations.
    // Committing the drawing (see TBranchedLine::CompleteCreation), without
    // the host outline and the kept preview.
    void CompleteCreation(const CCreationContext& context) override;
    // Empty again for the next drawing: no points, no host outline, no coast
    // start, one branch of the record's widths.
    void Reset();

    // The union of the branch bands (the river's shore and mouth), which the
    // landmass and its lakes keep their coast out of: appended to out.
    void GetShoreRegion(Gdiplus::GraphicsPath* out);

    // Places the river in the landmass it lies in (its parent, past whose
    // coast its mouths run on). An outline or a picture made while the river
    // knew another landmass or none (a river just read) is made again.
    void PlaceIn(CItem* land);

    // The drawn path of the landmass the river lies in (a copy; null clears
    // it), which the delta at the coast follows.
    void SetHostOutline(const Gdiplus::GraphicsPath* outline);
    const Gdiplus::GraphicsPath* GetHostOutline() const { return m_hostOutline.get(); }
    // The river's first point lies on that landmass's coast.
    void SetStartsOnCoast(bool onCoast) { m_startsOnCoast = onCoast; }
    bool StartsOnCoast() const { return m_startsOnCoast; }
    // The moving end of the stroke being drawn.
    Gdiplus::PointF GetStrokeEnd() const { return GetDrawPoint(); }
    // The tool settings the river is drawn with.
    const CRiverToolSettings& GetRiverToolSettings() const;

    // How far from the host outline a point still counts as on the coast.
    double CoastReach() const;
    // The delta: on the first figure of host whose outline passes within
    // CoastReach of coast, Branches arms fan out from fan to the corner of
    // that figure nearest coast (reversed: from there to fan), so the arms
    // are the same wherever within the reach the point lies. The arm curves
    // go to target, their straight control lines to baseTarget (when given),
    // their widths to the lists. False when coast lies on no figure of host
    // or no arm could be built: nothing is added.
    bool BuildDelta(const Gdiplus::GraphicsPath* host, Gdiplus::GraphicsPath* target,
                    Gdiplus::GraphicsPath* baseTarget, std::vector<int>& sizes, std::vector<int>& endSizes,
                    const Gdiplus::PointF& fan, const Gdiplus::PointF& coast, bool reversed);

private:
    using LineList = std::vector<std::pair<Gdiplus::PointF, Gdiplus::PointF>>;

    // The shapes drawn for one branch: its band, its inner shorelines and
    // its centre line (either may be empty).
    struct BranchShapes {
        std::unique_ptr<Gdiplus::GraphicsPath> band;
        std::unique_ptr<Gdiplus::GraphicsPath> innerShores;
        std::unique_ptr<Gdiplus::GraphicsPath> centreLine;
        // The device bounds of the three together, when any has a point.
        Gdiplus::RectF bounds;
        bool shown = false;
    };
    // While a river is drawn, every move of the pointer redraws it with the
    // branch being drawn (or the delta) at the pointer. The branches before
    // that one do not change from move to move: their shapes and their
    // picture are kept here and reused until the river, its widths, its
    // record or the zoom change.
    struct PreviewLayer {
        uint64_t pathStamp = 0;
        std::vector<int> sizes;
        std::vector<int> endSizes;
        CRiverProperties properties;
        double zoom = 0;
        int smoothing = -1;
        // The last figure of the path (the branch the pointer continues),
        // and the bounds of the figures before it.
        std::unique_ptr<Gdiplus::GraphicsPath> lastFigure;
        Gdiplus::RectF fixedExtent;
        std::vector<BranchShapes> branches;
        // Whether the last of branches is the branch the pointer continues,
        // kept while it stays as it is (a delta only adds arms to it), and
        // the widths it was built with.
        bool steadyLast = false;
        int steadySize = 0;
        int steadyEndSize = 0;
        // The union of their bands and of their inner shorelines, built on
        // the first move that merges them.
        bool keptBuilt = false;
        CKeptUnion keptBands;
        CKeptUnion keptShores;
        // Their picture, with its top left corner at origin in the device
        // units the branches are drawn in.
        std::unique_ptr<Gdiplus::Bitmap> picture;
        Gdiplus::PointF origin;
    };

    // The shapes of one branch in map units: a tapered band (a dashed one
    // for the dashed fill styles) with the caps its coast ends ask for.
    BranchShapes BuildBranchShapes(const Gdiplus::GraphicsPath& figure, int w0, int w1, bool startOnCoast,
                                   bool endOnCoast, double tolerance, Gdiplus::Pen* dashed);
    // Paints branch shapes already in device units: fill, texture, outline
    // and shorelines, the bands merged first where the outline shows
    // (unless alreadyMerged says the caller merged them and the shorelines).
    // drawnBounds is the device extent of the centre lines (the texture's
    // origin), itemBounds the item's bounds.
    void PaintBranches(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& bands, Gdiplus::GraphicsPath& innerShores,
                       Gdiplus::GraphicsPath& centreLines, bool inProgress, double zoom,
                       const Gdiplus::RectF& drawnBounds, const Gdiplus::RectF& itemBounds,
                       bool alreadyMerged = false);
    // Moves the shapes to the device and sets their bounds there.
    static void MoveToDevice(BranchShapes& shapes, const Gdiplus::Matrix& toDevice);
    static void AppendShapes(const BranchShapes& shapes, Gdiplus::GraphicsPath& bands,
                             Gdiplus::GraphicsPath& innerShores, Gdiplus::GraphicsPath& centreLines);
    // The river being drawn: the segment towards the pointer (or the delta
    // it would make there) added to drawing, which holds the path or its
    // last figures, with the width lists (or their ends) to match.
    void BuildPreviewPath(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* drawing, std::vector<int>& sizes,
                          std::vector<int>& endSizes, double zoom);
    // Whether the river being drawn reports the extent it was drawn over.
    bool ExtentShown();
    // The preview of a river being drawn over a kept picture of its
    // finished branches; false when the drawing surface does not allow it
    // (then the whole river is drawn as a map river would be).
    bool DrawPreviewOverLayer(Gdiplus::Graphics* graphics, double zoom);
    // Brings the kept layer up to date; false when it cannot be used.
    bool RefreshPreviewLayer(Gdiplus::Graphics* graphics, double zoom);

    // One fan of the delta and, recursively, its sub-fans: n arms on the
    // host figure, fractal lists from index, widths two thirds of sizeBase.
    void BuildDeltaArms(const Gdiplus::GraphicsPath& figure, Gdiplus::GraphicsPath* target,
                        Gdiplus::GraphicsPath* baseTarget, std::vector<int>& sizes, std::vector<int>& endSizes,
                        const Gdiplus::PointF& fan, const Gdiplus::PointF& coast, int n, int index, int sizeBase,
                        bool reversed, int depth);
    // The parent whose coast the ends of the branches meet: the item the
    // river lies in.
    CItem* GetCoastParent() const;
    // Whether the first and the last point of baseFigure lie on the parent's
    // coast, and the tolerance of the run-on past it.
    static void TestCoast(CItem* parent, const Gdiplus::GraphicsPath* baseFigure, bool& startOnCoast,
                          bool& endOnCoast, double& tolerance);
    void CopyRiverFields(const CRiverItem& other);

    // --- What the line base asks of the river.
    // The water between the banks of branch i: its band narrower than drawn
    // by half the outline and one unit more, tapered with the caps its coast
    // ends ask for (a dashed style: stroked at the start width); false past
    // the branches with a base figure.
    bool BuildBranchOutline(size_t i, Gdiplus::GraphicsPath& figure, const Gdiplus::GraphicsPath* baseFigure);
    // The union of the bands, and the coast parent they were made for.
    void OutlinesBuilt(Gdiplus::GraphicsPath& whole);
    // The branch's kept outline holds p or passes within 5 screen pixels of
    // it.
    bool HitsBranch(size_t i, Gdiplus::GraphicsPath& figure, const Gdiplus::PointF& p);
    // The widest branch and half the outline.
    double BoundsGrowth() const;
    int BoundsKey() const { return m_properties.GetOutline().GetSize(); }

    // Never changed once set: copies of the item share it.
    std::shared_ptr<const Gdiplus::GraphicsPath> m_hostOutline;
    bool m_startsOnCoast = false;
    // The coast parent the kept outlines and the cached picture were last
    // made for (copied with them, not stored).
    const CItem* m_outlineCoast = nullptr;
    const CItem* m_pictureCoast = nullptr;
    // The lines across the ends of the bands last built (not copied or
    // stored).
    LineList m_mouthLines;
    std::unique_ptr<PreviewLayer> m_previewLayer;
};
