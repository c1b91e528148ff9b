// What the child parents that keep a composite picture of their own share
// (closed areas, corridors, caves): the light sources drawn within what
// they light, and the composite itself: the parent's own picture with its
// children over it, those on the floor cut at the floor's edge.
#pragma once

#include "items/base/ParentItem.h"

#include <cstdint>
#include <memory>

// The parent's lists of wall children: one for each type whose items are
// walls (parent kind Wall) that it keeps a list of, in the rows' order (a
// room's walls; the map's free walls and city walls).
std::vector<std::vector<CItem*>*> WallListsOf(CParentItem& parent);
// The first of them (a room's or a cave's walls); null when it keeps none.
std::vector<CItem*>* WallChildrenOf(CParentItem& parent);

// Appends the gaps (merged), the leaves (merged) and the leaf cuts of the
// openings to the paths given (null: not wanted).
void AppendOpeningPaths(const std::vector<CItem*>& openings, Gdiplus::GraphicsPath* gaps,
                        Gdiplus::GraphicsPath* leaves, Gdiplus::GraphicsPath* leafCuts);

// What stops the light of an area's light sources: the area's own wall
// boundaries, its openings' gaps (which let light through), leaves (which
// block it) and leaf cuts (which stay dark), and the area's feature and
// wall children that block light (a wall with its own openings). A missing
// path or list holds nothing. With the map (the landmass that holds the
// area, holder) the walls of the map within a light's reach stop it too
// (see AppendMapLightWalls).
struct LightObstacles {
    const Gdiplus::GraphicsPath* walls = nullptr;
    const Gdiplus::GraphicsPath* gaps = nullptr;
    const Gdiplus::GraphicsPath* leaves = nullptr;
    const Gdiplus::GraphicsPath* leafCuts = nullptr;
    const std::vector<CItem*>* features = nullptr;
    const std::vector<CItem*>* wallChildren = nullptr;
    CParentItem* map = nullptr;
    const CItem* holder = nullptr;
};

// The landmass whose walls stop the lights of the walled areas it holds
// while they are drawn or composed within the life of a scope of it, on the
// thread that opened it. Scopes nest; the innermost holds.
class LightWallsScope {
public:
    explicit LightWallsScope(CParentItem* map);
    ~LightWallsScope();
    LightWallsScope(const LightWallsScope&) = delete;
    LightWallsScope& operator=(const LightWallsScope&) = delete;
    // The landmass of the innermost scope; null outside every scope.
    static CParentItem* Current();

private:
    CParentItem* m_previous;
};

// The landmass whose walls stop the lights of area: that of the innermost
// scope, else the map that took area into its children while it still holds
// it (CParentItem::HoldingMap); null when none does. Only the map the area
// lies in is looked at, never a landmass of another map or thread.
CParentItem* LightWallsMapOf(CParentItem& area);

// The walled area types (those with a floor picture) in drawing order.
const std::vector<ItemType>& WalledAreaTypes();

// Appends to blocking what of the map's walls stops a light held by holder
// with the bounds reach and its centre at centre: the wall band of every
// walled area whose bounds meet reach, less what the floor of an area drawn
// over it hides (the holder's band is ownWalls), the light-blocking walls
// those areas hold and the map's free walls (those holding the centre left
// out); their openings' paths go to gaps, leaves and cuts (not the
// holder's, which its obstacles hold), and seen grows by the bounds of
// what was taken. Answers whether the map holds the holder (when it does
// not, nothing was appended).
bool AppendMapLightWalls(CParentItem& map, const CItem& holder, const Gdiplus::GraphicsPath* ownWalls,
                         const Gdiplus::RectF& reach, const Gdiplus::PointF& centre, Gdiplus::GraphicsPath& blocking,
                         Gdiplus::GraphicsPath& gaps, Gdiplus::GraphicsPath& leaves, Gdiplus::GraphicsPath& cuts,
                         Gdiplus::RectF& seen);
// Whether anything besides area itself of the map's walls (walled areas,
// free walls) has bounds meeting reach.
bool MapWallsMeet(CParentItem& map, const CItem& area, const Gdiplus::RectF& reach);
// Whether an area draws its lights as a drag draws what it carries (without
// their shadows): while a drag goes on (its view state says so) that
// carries the area or what it holds (selected itself, or holding the
// selection). An area that only lies near what is dragged, and is repainted
// for it, draws them in full.
bool DrawnAsDragged(CItem& area);
// How DrawLitLights draws.
struct LitDrawing {
    // Only the selected lights.
    bool selectedOnly = false;
    // Without the lights a drag moves (the selected ones and, drawn from
    // below, those of a selected holder): while it is under way they are
    // drawn by their holder alone, in its drag look.
    bool leaveMoved = false;
    // Each light within what it lights; clear (while dragging): as the
    // graphics' clip stands.
    bool shadows = true;
    double zoom = 1.0;
    // Only the lights whose bounds meet it (map units); null: all.
    const Gdiplus::RectF* within = nullptr;
    // The lit area is cut to this path (at zoom; null: the graphics' visible
    // clip bounds) and set as the clip with Replace, never combined with the
    // graphics' clip (the library's regions fail on a large target).
    const Gdiplus::GraphicsPath* clip = nullptr;
    // Each light by DrawCached (map units) instead of Draw at zoom.
    bool cached = false;
    // Nothing drawn (no graphics needed): each light's lit area is worked
    // out and kept, and where it differs from what the map last showed of
    // it (see KeptLitAreas) is united into changed, in map units; a light
    // whose shown lit area is not known adds its bounds.
    Gdiplus::RectF* changed = nullptr;
};
// Keeps what each light lights (as DrawLitLights works it out with its
// shadows, at one zoom) while the outermost scope on the thread lives: one
// rebuild of a composite draws a light within every area and tile it meets,
// and nothing of the map changes while it runs. Scopes nest; the outermost
// holds what was worked out. Outside every scope nothing is kept.
// What a map's lights light, kept from one rebuild of its composite to the
// next: a light's entry holds while the light keeps its bounds and its
// holder and no change of the map meets its bounds (its owner forgets the
// entries over every area that changed before it draws again).
class KeptLitAreas {
public:
    KeptLitAreas();
    ~KeptLitAreas();
    KeptLitAreas(const KeptLitAreas&) = delete;
    KeptLitAreas& operator=(const KeptLitAreas&) = delete;
    // Forgets what the lights whose bounds meet area light (map units);
    // all of it for an empty area. With shownKept, what of it the map is
    // known to show stays known as that until Shown, for the lights'
    // repaint to compare with; without, a rebuild that repaints only the
    // area forgets it too.
    void ForgetOver(const Gdiplus::RectF& area, bool shownKept = false);
    // Every change of what the lights light has been repainted: the map
    // shows what is kept of the lights compared since the last call.
    void Shown();

    struct Entries;
    std::unique_ptr<Entries> entries;
};
class LitAreasScope {
public:
    LitAreasScope();
    // The outermost scope works with what kept holds, and leaves there what
    // it works out.
    explicit LitAreasScope(KeptLitAreas& kept);
    ~LitAreasScope();
    LitAreasScope(const LitAreasScope&) = delete;
    LitAreasScope& operator=(const LitAreasScope&) = delete;

private:
    bool m_outermost;
    bool m_owned;
};

// Draws each shown light source at zoom clipped to what it lights: the
// area seen from its light position among the obstacles, within its bounds
// united with the area's bounds (and those of every blocker it meets), less
// the leaf cuts. A blocker or an opening's leaf that holds the light's
// centre does not block it.
// Returns whether any light was drawn.
bool DrawLitLights(Gdiplus::Graphics* graphics, const std::vector<CItem*>& lights, const LightObstacles& obstacles,
                   const Gdiplus::RectF& areaBounds, const LitDrawing& how);

// What a parent hands to RebuildChildComposite: where its own picture
// stands (bounds) and where the composite does (total, which holds it),
// the floor its floor children are cut at (map units), what stops its
// lights, and whether everything it holds lies on the floor (lights,
// labels and links cut to it too).
struct CompositeShape {
    Gdiplus::RectF bounds;
    Gdiplus::RectF total;
    std::unique_ptr<Gdiplus::GraphicsPath> floor;
    LightObstacles obstacles;
    bool allOnFloor = false;
};
// Repaints area (map units; empty: all) of the parent's composite picture:
// the area rounded outward to whole units; nothing without both cache
// cells. While the parent's context is moving, the area joins the drag
// rebuild area. A picture of another size than the total bounds (rounded
// up), or an empty area, makes it anew, and it is then drawn whole. Over
// the own cache (made first when missing), cut to the floor: zones,
// streams, pools, paths, structures, stairs, walls and features from their
// caches; the light sources meeting the area, each within what it lights
// (while moving under the floor, without shadows); then, not cut to the
// floor unless allOnFloor, the openings, the labels and the links (without
// the cursor's mark). A repaint of a part gives there the very pixels a
// repaint of the whole gives. A picture too large to be made is left out:
// the parent is then drawn without it (see CParentItem::DrawCached).
void RebuildChildComposite(CParentItem& parent, const CompositeShape& shape, const Gdiplus::RectF& area);
