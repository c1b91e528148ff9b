// An opening (door or window) set into the wall of a host item: a wall, a
// closed area or a corridor. It has no free geometry: it keeps an anchor on
// its host's outline, its own record and a copy of the host's wall record,
// and derives from them its main path (drawn and hit-tested) and the three
// bands its host cuts from its wall, inner stroke and outer stroke. Every
// change of the host, of the record or of the anchor fits them again.
//
// The main path: for every style but VerticalSplit figure 0 is the leaf band
// and figure 1 its centre line; a VerticalSplit holds two leaves, figures 0
// and 1 the first band and centre line, 2 and 3 the second. The centre line
// lies on the host outline, from the end reached walking forward along it to
// the end reached walking back. An open leaf is turned 45 degrees about its
// hinge.
//
// The item: its fit and the paths it gives its host (DoorWinItem.cpp), its
// drawing (DoorWinDrawing.cpp), its bounds, hit tests, moves, properties and
// record in the archive (DoorWinEditing.cpp).
#pragma once

#include "items/base/HostedItem.h"
#include "items/opening/DoorWinProperties.h"
#include "items/opening/DoorWinToolSettings.h"
#include "records/PropertyValues.h"

#include <memory>
#include <vector>

class CDoorWinItem : public THostedItem<CDoorWinItem, CDoorWinProperties, ItemType::DoorWindow> {
    using Base = THostedItem<CDoorWinItem, CDoorWinProperties, ItemType::DoorWindow>;

public:
    // Taken by the parent's AddDoorWinChild.
    CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty, int /*rootIndex*/,
                        int /*parentIndex*/) const override
    {
        return parent.AddDoorWinChild(*this, context, dirty);
    }
    // The factors of the fit and of the drawing are single-precision values
    // used in double arithmetic: trunc(1.3 x 10) is 12, not 13.
    static constexpr double kWideFactor = static_cast<double>(1.3f);
    static constexpr double kPenFraction = static_cast<double>(0.15f);

    // The default records, no host, no anchor, four empty paths, the
    // opening tool's base settings; no resize or rotate handles.
    CDoorWinItem();
    // The paths, anchor, records and tool settings of other; no host, and
    // the stroke records default until the next fit sets them.
    CDoorWinItem(const CDoorWinItem& other);
    CDoorWinItem& operator=(const CDoorWinItem& other);
    ~CDoorWinItem() override;

    // --- Host and fit (DoorWinItem.cpp).
    // The host the item's parent link names, else the host already known
    // (never replaced by none). Returns it.
    CItem* FindHost();
    // Fits the item at near on its host's opening outline, target receiving
    // the main shape (it is emptied by the caller); nothing without a host
    // or on a host that gives no such outline.
    void RefitOnHost(Gdiplus::GraphicsPath* target, const Gdiplus::PointF& near);
    // Takes the wall and stroke records of its host's look, which the opening draws its jambs and cuts with, without
    // moving it: what an opening read from a file learns of its host.
    void TakeHostStyle();
    // Read from a file into a parent's list: that parent is its host again,
    // with its walls' look, unless the parent links its own openings.
    void SettleIntoParent(CItem& parent) override;
    // Fits the item on hostPath at the outline point nearest near: the
    // anchor, the main shape into target and the three cut bands, for a
    // band of width hostWidth, or of the host's walls on the figure it lies
    // on when the host gives a look. closesOpenFigures also offers the
    // segment from an open figure's last point to its first. An outline
    // without a segment changes nothing.
    void PlaceOnHostPath(Gdiplus::GraphicsPath* target, const Gdiplus::GraphicsPath* hostPath,
                         const Gdiplus::PointF& near, double hostWidth, bool closesOpenFigures = false);
    // The host's records after its geometry or wall record changed: taken
    // in, then the item fits again.
    void ApplyHostProperties(const CWallBandProp& wall, const CShadowProp& innerStroke,
                             const CShadowProp& outerStroke);
    // Whether a fit at the item's anchor on its host gives a shape (the
    // placement can be committed).
    bool FitsOnHost();

    // The bands the host cuts from its wall and strokes; owned by the item.
    Gdiplus::GraphicsPath* GetWallCutPath() const { return m_wallCut.get(); }
    Gdiplus::GraphicsPath* GetInnerStrokeCutPath() const { return m_innerStrokeCut.get(); }
    Gdiplus::GraphicsPath* GetOuterStrokeCutPath() const { return m_outerStrokeCut.get(); }
    // What the host gathers while it builds its wall: the gap the opening
    // opens in it, the leaf that stands in the gap, and the band the leaf
    // keeps dark (see the item's table of cases in DoorWinItem.cpp).
    void AppendWallGapPath(Gdiplus::GraphicsPath* path);
    void AppendLeafPath(Gdiplus::GraphicsPath* path);
    void AppendLeafCutPath(Gdiplus::GraphicsPath* path);
    // The opening cuts its host's wall band where it sits.
    bool CutsWall() const;
    // Of every opening among openings that cuts its host's wall (in list
    // order), the first figure of its wall cut, inner-stroke cut and
    // outer-stroke cut appended to wall, inner and outer (null: not
    // wanted), each then merged at flatness: what a host leaves out of its
    // wall band, its two strokes and (the wall cut) the edge of its floor.
    static void AppendHostCuts(const std::vector<CItem*>& openings, Gdiplus::GraphicsPath* wall,
                               Gdiplus::GraphicsPath* inner, Gdiplus::GraphicsPath* outer, double flatness);
    // The world bounds of path grown by 0.15 x the host's width with
    // outline + 1 on every side, on whole units outwards.
    Gdiplus::RectF GetPaddedPathBounds(const Gdiplus::GraphicsPath* path) const;
    const CWallBandProp& GetHostWallProperties() const { return m_hostWall; }
    const CShadowProp& GetInnerStroke() const { return m_innerStroke; }
    const CShadowProp& GetOuterStroke() const { return m_outerStroke; }

    // --- Placement with the opening tool.
    // Committing the template: the texture library and cache cell given, a
    // fit at the pressed point, a new id, the box and the picture.
    void CompleteCreation(const CCreationContext& context) override;
    // Empty again for the next placement: no anchor, no host, empty paths.
    void Reset();

    // --- Drawing (DoorWinDrawing.cpp).
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;

    // --- Editing, hit tests and storage (DoorWinEditing.cpp).
    // The anchor moves to p; nothing is fitted.
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override;
    // A move by to - from along the host; the area to redraw.
    Gdiplus::RectF Drag(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                        bool dragInProgress) override;
    // 1 inside the bounds (left and top edges in, right and bottom out),
    // else 0: the box only moves the item.
    int HitBoxHandle(const Gdiplus::PointF& p, bool& onRotate) override;
    // The cursor inside a leaf band.
    bool HitTestAtCursor(const CViewContext& context) override;
    // The anchor moves by m, then (for an item of a map) the item fits on
    // its host again: it slides along the outline, its shape unchanged.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    Gdiplus::PointF GetPosition() const override { return m_position; }
    // The padded bounds of the leaf bands (of the empty path without one).
    Gdiplus::RectF GetBounds(bool unrotated) override;
    Gdiplus::RectF GetOutlineBounds(bool unrotated) override { return GetBounds(unrotated); }
    // An opening record taken (a rename without a new fit); false for
    // another type, an equal record or locked properties.
    bool ApplyProperties(const CItemProperties* properties) override;
    // "Door-Window": the base, in snapshots the host's wall record, the main
    // path and base path, in snapshots the three cut paths, the anchor
    // ("Position") and the record.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

private:
    // How a band is built along the outline.
    enum class BuildMode { Main, Cut };
    void BuildAlongOutline(Gdiplus::GraphicsPath* target, const std::vector<Gdiplus::PointF>& points, size_t start,
                           size_t end, const Gdiplus::PointF& c, double width, double length, BuildMode mode,
                           const Gdiplus::GraphicsPath* hostPath);
    // The leaf's band pen for a host band of width W.
    double LeafWidth(double w) const;
    // Turns the leaves of an open door about their hinges.
    void SwingLeaves(Gdiplus::GraphicsPath* target, const std::vector<Gdiplus::PointF>& line, double leafWidth,
                     const Gdiplus::GraphicsPath* hostPath) const;
    // A bar drawn with fill, texture and outline all hidden.
    bool IsHiddenBar() const;
    // The box about the bounds, no grabbed point.
    void ResetSelectionBox();
    void CopyOpeningFields(const CDoorWinItem& other);

    CWallBandProp m_hostWall;
    CShadowProp m_innerStroke;
    CShadowProp m_outerStroke;
    std::unique_ptr<Gdiplus::GraphicsPath> m_wallCut;
    std::unique_ptr<Gdiplus::GraphicsPath> m_innerStrokeCut;
    std::unique_ptr<Gdiplus::GraphicsPath> m_outerStrokeCut;
};
