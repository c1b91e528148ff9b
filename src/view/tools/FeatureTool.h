// The feature tool: a press stamps the chosen symbol (or starts or extends
// the path of a path feature), a drag goes on stamping copies spaced apart,
// on a grid, in brick rows or scattered, each varied by the tool's jitter;
// every copy goes into the landmass under its centre that took the first
// one. Random values come from the document's engine, so that a seed
// repeats a stroke exactly. The paths of features are drawn with the pens
// as the drawing tool draws.
#pragma once

#include "view/tools/DrawingTool.h"

#include <memory>
#include <vector>

class CFeatureImageRef;
class CFeatureItem;
class CFeatureToolSettings;
class CItem;
class CPicture;

class CFeatureTool : public CDrawingTool {
public:
    explicit CFeatureTool(CToolServices& services);
    ~CFeatureTool() override;

    void Press(Gdiplus::PointF& p, const wxMouseEvent& event) override;
    Gdiplus::PointF Drag(const Gdiplus::PointF& raw, const Gdiplus::PointF& previous) override;
    void Hover(const Gdiplus::PointF& raw) override;
    void Release(const Gdiplus::PointF& p, const Gdiplus::PointF& raw) override;
    // A right click ends a path of features and readies the tool again.
    void Finish(const Gdiplus::PointF& p) override;
    bool FollowsAlt(bool) const override { return true; }
    // A record from the feature toolbar becomes the frame's (a new
    // placement makes the tool switch run again), and the feature being
    // drawn takes the size of the tool's picture ((0, 0) for one the
    // library does not know) and the arrangement of the placement. No step,
    // no redraw.
    void TakeSettings(ToolId tool, const CToolSettings& settings) override;
    // A fill path snaps to the grid, a stamp or a path along which features
    // are placed to the cells' centres.
    GridSnap PressGridSnap() const override;
    // The stamp's scale (in the tool's record), unless the features go
    // along a path: then the base's step.
    void StepSizeByWheel(bool up, const Gdiplus::PointF& p) override;
    // The stamp's angle.
    void TurnByWheel(double degrees, const Gdiplus::PointF& p) override;
    // The arrow while stamping (or without a record), else the cross.
    int StartCursor() const override;
    // Features placed along a path draw segments.
    bool DrawsSegments() const override;
    // Stamping always has something to finish; a path once it has a point.
    bool HasDrawingToFinish() const override;
    // The placements Single, Tile, Brick and Scatter stamp.
    bool Stamps() const override;
    // A feature snaps only while it fills a closed path.
    bool SnapsCommittedDrawing(CItem& item, bool byRow) const override;
    // The feature being drawn and the current record take the panel's
    // record; nothing is drawn again.
    void TakePanelRecord(const CItemProperties& record) override { GiveDefaultsPanelRecord(record); }

    // The key that steps a fractal variant, while the tool stamps: the
    // frame advances the tool's cycle list (none set: nothing happens) and
    // the preview at p is drawn again. False without a record, for the
    // fractal step to go on.
    bool StepCycleList(const Gdiplus::PointF& p);
    // The pointer left the map: a single stamp's item forgets its place.
    void UnsetStampPosition();

    // The press: stamps the tool's picture centred on point (or adds a point
    // to the path of a path feature; a fill path drawn with Add ends by
    // itself when a click returns into the feature under its start).
    void FeatureToolDown(const Gdiplus::PointF& point, CItem* feature, CToolSettings* settings);
    // A drag move of a stamping mode (Single, Tile on the first box's grid,
    // Brick with odd rows offset by half a step, Scatter with Count
    // attempts): its stamps while the stroke's boxes keep their spacing,
    // then the preview at point.
    void StampMove(const Gdiplus::PointF& point, int mode);
    // The release: a stroke of stamps becomes one "Add " step; a path's
    // pending Bezier segment is committed.
    void ReleaseFeatureTool(const Gdiplus::PointF& point, CItem* feature, CToolSettings* settings);
    // Completes the stamping stroke at point as a release would.
    void FinishFeatureStamp(const Gdiplus::PointF& point);
    // The hover: the stamp preview, or in the path placements the common
    // drawing hover.
    void HoverFeatureTool(const Gdiplus::PointF& point, CItem* feature);
    // The top-level item that took the first stamp of the current stroke,
    // and the boxes the stroke stamped.
    int GetStrokeContainerIndex() const { return m_strokeContainerIndex; }
    const std::vector<Gdiplus::RectF>& GetStampedBoxes() const { return m_stampRects; }
    // The feature tool's item and record.
    CFeatureItem* GetStampItem() const;
    CFeatureToolSettings* GetStampSettings() const;
    // The library's picture of image and its size (0 x 0 without one).
    CPicture* LookupStampPicture(const CFeatureImageRef& image, Gdiplus::SizeF& size) const;
    // The stamp the tool shows under the pointer, set up centred on p with
    // the tool's record and the angle of its item; null (nothing shows)
    // without a record or with no picture chosen.
    CItem* PlaceStampPreview(const Gdiplus::PointF& p);
    // The stamp as last set up (null before).
    CItem* GetStampPreview() const;

private:
    // A copy of feature goes into the top-level item under its centre (the
    // map root when a child container of it lies there), placed among the
    // features by the tool's stacking order. A stroke's later stamps go only
    // into the item that took its first (startsStroke); the others are
    // dropped. With recordUndo one "Add " step (an instance set's
    // "Colligate "); the tool item is reset for the next stamp (an instance
    // set aside); with advance and a cycle list the picture advances.
    void AddFeatureToMap(CFeatureItem& feature, bool startsStroke, bool recordUndo, bool advance);
    // The random variation of a stamp: the scale base +- half the size
    // jitter, the angle +- the rotation jitter times 180, random flips;
    // every value from the document's random engine.
    void JitterFeatureStamp(CFeatureItem& feature, const CFeatureToolSettings& settings, double baseScale);
    // A value from 0 to 1, and a coin, from the document's random engine.
    double NextStampFraction();
    bool NextStampCoin();
    // A stamping drag step of the mode at point; rename names the tool item
    // anew first. True when it stamped.
    bool StampStep(const Gdiplus::PointF& point, int mode, bool rename);
    // The grid position of a stamp of the given size at point, the first
    // box of the stroke the origin; usable is false when the grid step is
    // not a whole unit at least.
    Gdiplus::PointF GridStampPosition(const Gdiplus::PointF& point, float width, float height, double hs, double vs,
                                      bool& usable) const;
    // The box n keeps the mode's spacing from every box of the stroke.
    bool StampSpacingClear(const Gdiplus::RectF& n, int mode, double hs, double vs) const;
    // A fill path drawn with Add whose point returns into the feature under
    // its start.
    bool ReturnsIntoStartFeature(CFeatureItem& feature, const Gdiplus::PointF& point);
    // The placement of the tool's record (Single without one), and whether
    // it draws a path.
    int Placement() const;
    bool IsPathPlacement() const;
    // The size of the tool's picture in the frame's feature library; (0, 0)
    // when it is not there or has no size.
    Gdiplus::SizeF FindFeatureImageSize() const;

    std::vector<Gdiplus::RectF> m_stampRects;
    std::unique_ptr<CFeatureItem> m_stampPreview;
    int m_strokeContainerIndex = -1;
};
