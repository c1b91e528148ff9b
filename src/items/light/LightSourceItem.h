// A light source: light cast from a point over the disc of its Radius, or,
// when its Angle is below 360 degrees, over a sector of that disc (a beam;
// its record, items/light/LightSourceProperties.h). It lives inside a parent
// (landmass, closed area, cave, corridor), which draws it clipped to what
// it can see from its centre (items/base/ChildComposite.h and the
// landmass's composite); the light itself never clips.
//
// Its path and its base path are the circle of the record's Radius about
// its centre, which is also its position (the archive's Position); every
// change of the centre or the radius rebuilds both circles. The rotation
// angle follows the record's Rotation, so the selection box and the beam
// turn together. It is placed with one click (items/base/PlacedItem.h).
// Its parents paint it from a picture of its bounds that the lights which
// look alike share (same record, same circle within their whole-unit
// bounds): a map of many lights keeps a few pictures, not one a light, and
// a light that moves or changes is painted from one without drawing its
// gradient again. A light keeps the picture it drew from last (of the part
// of its bounds it draws on: a beam's sector), so that each beam is drawn
// once however many pieces of a composite it is painted into. Drawn
// straight (export, outlines, the light being placed), a point light is one
// gradient fill, a beam two bitmaps of the part of its bounds within the
// clip.
#pragma once

#include "items/base/PlacedItem.h"
#include "items/light/LightSourceProperties.h"

#include <memory>

class CLightSourceItem : public TPlacedItem<CLightSourceItem, CLightSourceProperties, ItemType::LightSource> {
    using Base = TPlacedItem<CLightSourceItem, CLightSourceProperties, ItemType::LightSource>;

public:
    // Taken by the parent's AddLightSourceChild.
    CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty, int /*rootIndex*/,
                        int /*parentIndex*/) const override
    {
        return parent.AddLightSourceChild(*this, context, dirty);
    }
    // The dashed outline shown while the light is resized or under Edit
    // Shape, and the marks of a selected light.
    static constexpr Gdiplus::ARGB kOutlineColour = 0xFF000000;
    static constexpr Gdiplus::ARGB kSelectionColour = 0x64FFFFFF;
    static constexpr Gdiplus::ARGB kPickedColour = 0x78FFFFFF;
    // The blur that softens a beam's rays.
    static constexpr int kBeamBlur = 10;
    // The core a click selects the light by: this share of the radius.
    static constexpr double kCoreShare = 0.2;

    CLightSourceItem();
    CLightSourceItem(const CLightSourceItem& other);
    CLightSourceItem& operator=(const CLightSourceItem& other);
    ~CLightSourceItem() override;

    // path becomes the circle of radius about centre (one ellipse figure),
    // and the light's centre is centre.
    void SetLightCircle(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& centre, double radius);
    // The point the light shines from: the middle of its circle, or its
    // position before it has one.
    Gdiplus::PointF GetLightPosition();
    // The bounds of path widened by a pen of 2 and a unit more on each side,
    // in whole units.
    static Gdiplus::RectF GetWidenedBounds(const Gdiplus::GraphicsPath* path);
    // A click selects a light within a fifth of its radius of its centre
    // (within the beam's sector for a beam).
    bool HitTestCore(const CViewContext& context);
    // Whether only the dashed outline is drawn (during a resize, or when
    // the light is selected under Edit Shape).
    bool IsDrawnAsOutline() const;

    // The circle of the radius about the clicked point (or the point the
    // pointer hovers at), a new id, the selection box.
    void CompleteCreation(const CCreationContext& context) override;
    void AddDrawingPoint(const Gdiplus::PointF& p) override { m_position = p; }
    // The circle is the light's whatever the shape pen drags.
    void RebuildShapeFromCorners() override {}

    Gdiplus::RectF GetBounds(bool unrotated) override;
    Gdiplus::RectF GetOutlineBounds(bool unrotated) override { return GetBounds(unrotated); }
    // The light's centre; for a given path the base's.
    Gdiplus::PointF GetCenter(Gdiplus::GraphicsPath* path) override;

    // The light at zoom: a point light or a beam, or the dashed outline;
    // the light being placed around the pointer (quick) before it has a
    // circle.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // From the shared picture of its look, at zoom 1 (drawn straight when
    // it shows its outline, or is too large for a picture).
    void DrawCached(Gdiplus::Graphics* graphics) override;
    // DrawCached, but of the picture only the whole pixels that meet within
    // (map units; null: all of it), for a target whose clip keeps within it:
    // a composite rebuilt over a part composites no more of each light.
    void DrawCachedWithin(Gdiplus::Graphics* graphics, const Gdiplus::RectF* within);
    // The pictures are shared, not kept in the light's own cell.
    void UpdateRenderCache(bool, const Gdiplus::RectF&) override {}
    // The base marks, then the circle as a translucent white dashed line.
    void DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom) override;
    Gdiplus::RectF DrawEditPoints(Gdiplus::Graphics*, int, double) override { return Gdiplus::RectF(0, 0, 0, 0); }

    // Inside the disc, or the beam's sector (the selection box when
    // selected under the transform tool).
    bool HitTestAtCursor(const CViewContext& context) override;
    bool HitTest(const Gdiplus::PointF& p, const CViewContext& context) override;

    // Moves keep the beam; mirrors turn it (180 - a across, 360 - a upside
    // down, a + 180 both ways); a scale rebuilds the circle at half the new
    // height; any other matrix turns it by its rotation. The centre follows
    // the circle.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    Gdiplus::RectF RotateByDrag(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool dragInProgress) override;
    Gdiplus::RectF Rotate(const Gdiplus::PointF* about, bool dragInProgress, bool aboutGiven, double degrees) override;
    // A corner handle resizes the radius uniformly, never below 10; the
    // outline is shown while the drag goes on.
    Gdiplus::RectF ResizeByHandle(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                  bool dragInProgress, bool passOn) override;
    Gdiplus::RectF EndDrag(uint8_t& operation) override;
    // A light source record: false when it changes nothing or the record is
    // locked; a rename takes the name only; otherwise the circle follows the
    // radius and the box the rotation.
    bool ApplyProperties(const CItemProperties* properties) override;
    // The sample of the item preview: a light as large as the preview.
    void PrepareSample(CItemProperties& record, int w, int h, double& zoom, CPictureLibrary* library) override;
    // The child record; a light read without a circle (older files) gets
    // the circle of its radius about its position.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

    // The drawing steps: a point light or a beam of path (at zoom, centre
    // the drawing centre); rayLength is the radius at zoom.
    void DrawLight(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& centre,
                   double rayLength);
    void DrawPointLight(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& centre);
    void DrawBeam(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& centre,
                  double rayLength);

    // What a light's picture shows, and the picture (the part of the
    // light's bounds drawn on), as DrawCached keeps them (defined with it).
    struct PictureKey;
    struct Picture;

private:
    // Both paths become the circle of the radius about centre; the
    // geometry and the box are measured afresh.
    void RebuildCircles(const Gdiplus::PointF& centre, double radius);
    // The area a hit test looks in: path, narrowed to the beam's sector.
    std::unique_ptr<Gdiplus::GraphicsPath> LitArea(const Gdiplus::GraphicsPath* path) const;
    bool HitsArea(const Gdiplus::GraphicsPath* area, const Gdiplus::PointF& p) const;

    bool m_outlineOnly = false;
    // The picture DrawCached drew from last, shared with the lights that
    // look alike: drawn from again while the light shows the same, so that
    // the pieces of a composite it is painted into are composed from one
    // picture, drawn once.
    std::shared_ptr<const Picture> m_picture;
    // The middle of the circle, for the path of that stamp (0: none yet).
    uint64_t m_centreStamp = 0;
    Gdiplus::PointF m_centre;
};
