// A feature: symbol pictures from the art library stamped on the map. One
// item holds one of four arrangements (its Type): a single picture in a
// rotatable box, pictures along a drawn open path, pictures filling a drawn
// closed path on a Tile, Brick or Scatter pattern, or a set of independent
// pictures each with its own position, angle and record.
//
// Dimensions is the picture's natural size (Single: before Scale; an
// instance set: the set's frame; a filled path: the largest scaled picture
// placed, see PlaceFillImages). Position is the top-left corner of the
// unrotated box (Single, instance set). The instance vectors are parallel:
// for an instance set each instance's top-left corner, angle and record;
// for a filled path the placement cache, the picture centres relative to
// the top-left corner of GetBounds(false), kept until the outline or a
// placement value changes.
#pragma once

#include <array>

#include "items/base/ChildItem.h"
#include "items/feature/FeatureProperties.h"

#include <vector>

class CPicture;

class CFeatureItem : public TChildItem<CItem, CFeatureItem, CFeatureProperties, ItemType::Feature, GEOMETRY_POINT> {
public:
    // Taken by the parent's AddFeatureChild.
    CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty, int /*rootIndex*/,
                        int /*parentIndex*/) const override
    {
        return parent.AddFeatureChild(*this, context, dirty, 0, true);
    }
    // A single picture looks for its parent at its centre, an instance set
    // at its picture's position, any other arrangement at its position.
    Gdiplus::PointF GetRoutingPoint() override;
    // The arrangements of a feature (its Type).
    enum FeatureType : int {
        FEATURE_SINGLE = 0,        // one picture
        FEATURE_ALONG_PATH = 1,    // pictures along a drawn path
        FEATURE_FILL_PATH = 2,     // pictures filling a closed path
        FEATURE_INSTANCE_SET = 3,  // a colligated set of independent pictures
    };
    static constexpr int kFeatureTypeCount = 4;
    // The size of the box that stands for a missing picture of unknown size.
    static constexpr float kMissingBoxSize = 32;
    // The placement cache holds the pictures of the outline since the
    // format of this version.
    static constexpr int kFillCacheSince = 22;

    CFeatureItem();
    CFeatureItem(const CFeatureItem& other);
    CFeatureItem& operator=(const CFeatureItem& other);
    ~CFeatureItem() override;

    // The symbol library the feature's pictures come from; not owned.
    void SetPictureLibrary(CPictureLibrary* symbols) { m_symbolLibrary = symbols; }

    // The arrangement. Note that this hides the item type code of the base:
    // through a CFeatureItem ask CItem::GetType for that (it is always 33).
    int GetType() const { return m_featureType; }
    // The panel's arrangement for features of several arrangements: the
    // sections they have in common.
    static constexpr int kMixedArrangements = 4;
    int CombinePanelChoice(int soFar) const override
    {
        return soFar < 0 || soFar == m_featureType ? m_featureType : kMixedArrangements;
    }
    // A single feature snaps its centre; the other kinds their edges.
    bool SnapsCentreWhenMoved() const override { return m_featureType == FEATURE_SINGLE; }
    // Sets the arrangement: along a path the feature is an open path item,
    // filling a path a closed one (both with every box handle); any other
    // value makes it a point item with the corner handles only.
    void SetType(int type);

    void SetImageSize(const Gdiplus::SizeF& size) { m_dimensions = size; }
    Gdiplus::SizeF GetImageSize() const { return m_dimensions; }
    Gdiplus::PointF GetImagePosition() const { return m_imagePosition; }

    // The instance vectors, read in place.
    void GetInstanceVectors(std::vector<Gdiplus::PointF>*& positions, std::vector<double>*& angles,
                            std::vector<CFeatureProperties>*& properties);
    const std::vector<Gdiplus::PointF>& GetInstancePositions() const { return m_instancePositions; }
    const std::vector<CFeatureProperties>& GetInstanceProperties() const { return m_instanceProperties; }
    void AddInstance(const Gdiplus::PointF& position, const CFeatureProperties& properties, double angle);

    // Bounds (x, y, width, height) strictly overlap r: rectangles that only
    // touch along an edge do not.
    bool BoundsOverlap(const Gdiplus::RectF& r);
    // The bounds of a copy of the path flattened with flatness 0.25.
    static Gdiplus::RectF GetFlattenedPathBounds(const Gdiplus::GraphicsPath* path);

    // Committing a drawing: a filled path is closed, the item gets a new id
    // and its cache slot, and its box and cache are rebuilt.
    void CompleteCreation(const CCreationContext& context) override;
    // Back to an undrawn state for the next stamp (the tool's template item):
    // no start point, empty paths, no pending curve or cache slot, no
    // placement; the rotation and the instance angles go unless keepRotation.
    void ResetShape(bool keepRotation);
    void ResetDrawing() override { ResetShape(false); }

    // The anchors of a path: vertices of lines (a repeated vertex once), and
    // for every cubic its start and its points at t = 0.25 and 0.75.
    static void SamplePathPoints(const Gdiplus::GraphicsPath* path, std::vector<Gdiplus::PointF>& out);
    std::vector<Gdiplus::PointF> SampleOwnPath();
    // Computes the placement of a filled path from its outline and stores it
    // in the instance vectors, relative to the origin of the bounds that the
    // placed pictures give the item. A step under one pixel on either axis
    // (a missing picture of unknown size, a spacing or scale of 0 or less)
    // places one picture at the outline's centre. Scatter and the Random
    // cycle draw from the view context's engine (none drawn without one).
    void PlaceFillImages();
    // The placement when there is none yet (a filled path only).
    void EnsureFillPlacement();

    // p lies on the single picture: inside its box and its opaque outline;
    // for a missing picture inside its (turned) box, 32 x 32 when unsized.
    bool HitImage(const Gdiplus::PointF& p);

    // --- CItem operations.
    // A single picture passes the type filter or is deselected; the
    // transform tool starts its drag here. Other types as any item.
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override;
    void SetViewState(const CViewContext& context) override;
    // Unselected, a single picture is hit on its opaque pixels and a path
    // feature on the picture-sized box round each of its anchors; selected,
    // within the box (grown by 7 pixels in the transform tool).
    bool HitTestAtCursor(const CViewContext& context) override;
    // A single picture: a corner of its turned box within 7 pixels starts a
    // resize (top-left, bottom-right, top-right, bottom-left tried in that
    // order), the rotate handle a rotation, elsewhere a move.
    bool BeginDrag(const Gdiplus::PointF& p) override;
    // A path feature's path is highlighted over its box, except while its
    // shape is edited.
    void DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom) override;
    // With shape set: the outlines of the pictures as drawn, one figure each.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool shape) override;
    // The point edits; a filled path places its pictures anew afterwards.
    Gdiplus::RectF DragGrabbedPoint(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                    bool dragInProgress) override;
    bool DeletePoint(const Gdiplus::PointF& p, Gdiplus::RectF& dirty, wxString* refusal = nullptr) override;
    bool AddPoint(const Gdiplus::PointF& p) override;
    bool MergeItem(CItem* incoming, int operation, void* extra) override;
    void ReplacePaths(const Gdiplus::GraphicsPath* path, const Gdiplus::GraphicsPath* basePath) override;
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override;
    Gdiplus::RectF FlipAbout(bool horizontal, bool vertical, const Gdiplus::PointF& axis) override;
    void AddDrawnExtent(Gdiplus::RectF& r) override;
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    void DrawCached(Gdiplus::Graphics* graphics) override;
    // A turned single picture reaches as far as its turned corners.
    bool GetCachedPictureRect(Gdiplus::RectF& out) override;
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    // A single picture and an instance set are stamps: a corner handle
    // scales the picture (each instance's, the set about its corner) with
    // the opposite corner staying where it was, and a flip mirrors the
    // pictures in place. Path features are resized and mirrored as paths.
    Gdiplus::RectF ResizeByHandle(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                  bool dragInProgress, bool passOn) override;
    Gdiplus::RectF Flip(bool horizontal, bool vertical) override;
    // The scale commands: a uniform scale (a matrix of m11 alone) grows a
    // stamp's pictures about their centres, then the matrix moves them; any
    // other matrix only moves them. Path features transform as paths.
    Gdiplus::RectF TransformPlacement(const Gdiplus::Matrix& m, bool refresh) override;
    // An instance set turns its instances with it.
    Gdiplus::RectF RotateByDrag(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool dragInProgress) override;
    Gdiplus::RectF Rotate(const Gdiplus::PointF* about, bool dragInProgress, bool aboutGiven, double degrees) override;
    // A stamp's picture centre goes to the other projection (an instance
    // set's frame centre, its instances moving with it); a centre that lies
    // off the globe stays where it is.
    int Reproject(CBaseProjection& from, CBaseProjection& to) override;
    Gdiplus::RectF GetBounds(bool unrotated) override;
    Gdiplus::RectF GetSelectionBoxRect() override;
    bool SelectionBoxRectFollowsTheBox() const override { return false; }
    double GetStrokeWidth() override;
    Gdiplus::PointF GetCenter(Gdiplus::GraphicsPath* path) override;
    void DrawAutoLabel(Gdiplus::Graphics* graphics, const std::wstring& face, uint32_t colour, double size,
                       double opacity, double zoom) override;
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    bool ApplyProperties(const CItemProperties* properties) override;
    // The sample of the item preview: the record's picture at its scale in the
    // middle of the preview, drawn smaller when it takes more than nine
    // tenths of it.
    void PrepareSample(CItemProperties& record, int w, int h, double& zoom, CPictureLibrary* library) override;
    void UpdateRenderCache(bool quick, const Gdiplus::RectF& clip) override;

private:
    // The picture of a reference, loaded; null when the library lacks it.
    CPicture* LookupPicture(const CFeatureImageRef& ref) const;
    // The scaled size of a picture for the placement: its natural size, or
    // Dimensions without it, times Scale.
    Gdiplus::SizeF ScaledPictureSize(const CFeatureImageRef& ref) const;
    // A point feature with no measured picture that holds a path (the shape
    // earlier files and the parent items' own tests give it) is bounded by
    // that path.
    bool HasStandInShape() const;
    // Appends the outline of picture as drawn with its top-left corner at
    // topLeft, scaled, turned about its middle and mirrored by look's flips.
    static void AppendImageOutline(Gdiplus::GraphicsPath* out, CPicture& picture, const Gdiplus::PointF& topLeft,
                                   double scale, double angle, const CFeatureProperties& look);
    // A filled path forgets its placement (the outline changed).
    void DropFillPlacement();
    // The rebuild of the selection box round the current geometry.
    void RefitBox(double margin);
    // The corners of the turned box: top-left, top-right, bottom-right,
    // bottom-left.
    std::array<Gdiplus::PointF, 4> TurnedCorners();
    // Turns every instance of a set by the change of the set's angle since
    // before.
    void TurnInstances(double before);

    // Drawing (FeatureDrawing.cpp).
    void DrawSingleImage(Gdiplus::Graphics& g, bool cacheMode, double zoom);
    void DrawAlongPath(Gdiplus::Graphics& g, bool cacheMode, double zoom);
    void DrawFillPath(Gdiplus::Graphics& g, bool cacheMode, double zoom);
    void DrawInstanceSet(Gdiplus::Graphics& g, bool cacheMode, double zoom);
    void DrawImageAtPoint(Gdiplus::Graphics& g, const Gdiplus::PointF& centre, bool targetCoordinates, double zoom);
    // The path pictures are skipped while the view drags (Edit Shape aside).
    bool SkipsPathDrawing() const;
    // A copy of the path in device units (zoom applied), moved to the
    // cache's origin when drawn into the cache.
    std::unique_ptr<Gdiplus::GraphicsPath> DevicePath(double zoom, bool intoCache);
    // A path being drawn: the path with its live segment in the outline pen.
    void DrawBeingDrawn(Gdiplus::Graphics& g, Gdiplus::GraphicsPath& p, double zoom);
    // The live segment of a path being drawn, in device units.
    void AddLiveSegment(Gdiplus::GraphicsPath& p, double zoom, Gdiplus::Graphics& g);

    Gdiplus::SizeF m_dimensions{0, 0};
    Gdiplus::PointF m_imagePosition{0, 0};
    int32_t m_featureType = FEATURE_SINGLE;
    std::vector<Gdiplus::PointF> m_instancePositions;
    std::vector<double> m_instanceAngles;
    std::vector<CFeatureProperties> m_instanceProperties;
};
