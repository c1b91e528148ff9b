// Map Setup's change of the map as one step: a new theme, new settings and a
// new size around an anchor, the items left outside removed; and the
// projection change.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>
#include <vector>

class CBaseProjection;
class CMapSettings;
class CMapTheme;

class CMapSetup : public CViewPart {
public:
    using CViewPart::CViewPart;

    // The map settings (a map made from a selection or an area): stored;
    // with redraw the canvas is built anew when they changed and the map
    // redrawn. A change is a "Change Map" step, one for changes in a row.
    void SetMapSettings(const CMapSettings& settings, bool redraw);

    // The end of a canvas or map-settings change: with redraw the canvas is
    // built anew when it changed and the map redrawn; a change is a "Change
    // Map" step, amended by the next one in a row.
    void FinishMapChange(bool changed, bool redraw);
    // Map > Setup's change of the map, as one "Change Map" step: the theme
    // chosen becomes the map's (none: it keeps its own), with
    // applyToItems also the canvas's and every item's; then the map takes
    // the settings, a new size around the anchor (ResizeMap). A gesture
    // under way ends first, as its release would. False when nothing
    // changed, or when the document refused the step: the map is then as it
    // was, and so is what the view keeps of its settings.
    bool ApplyMapSetup(const CMapTheme* theme, bool applyToItems, const CMapSettings& settings, int anchor);
    // The map changed size from oldSize to newSize (the map settings hold
    // the new one already): every item moves by GetResizeOffset, landmasses
    // and map children left wholly outside the new size are deleted, the
    // grid and the projection are narrowed to the map, the base landmass
    // covers the new size and nothing stays selected. Records nothing and
    // draws nothing: Map > Setup records the whole change as one step.
    void ResizeMap(const wxSize& oldSize, const wxSize& newSize, int anchor);
    // How far the content moves when the map changes size: none, half
    // (truncated toward zero) or all of the width change for an anchor in
    // the left, middle or right column (anchor % 3), and of the height change
    // for the top, middle or bottom row (anchor / 3). An anchor outside 0..8
    // moves nothing.
    static wxPoint GetResizeOffset(const wxSize& oldSize, const wxSize& newSize, int anchor);
    // Deletes every landmass whose bounds no longer meet the map rectangle
    // (0, 0, width, height) and every child of the base landmass whose box
    // lies wholly outside it, telling the layers pane. Records nothing and
    // draws nothing; nothing stays selected.
    void RemoveItemsOutsideMap(int width, int height);
    // The area whose items a map-wide change refreshes: the map and one map
    // size beyond each of its edges (-W, -H, 3W, 3H).
    Gdiplus::RectF GetRefreshRect() const;
    // Carries every top-level item from one projection to the other, through
    // the intermediate one when given; then the shoreline, the items over
    // the refresh area and the whole map are drawn again. Records nothing.
    // Gives the number of points that could not be carried and kept their
    // places, and the texts of the labels whose box lay wholly in view
    // (inside the border when it is shown, else on the map) and now does
    // not: carried under the border or off the map.
    struct ProjectionChange {
        int kept = 0;
        std::vector<std::wstring> hiddenLabels;
    };
    ProjectionChange ChangeProjection(CBaseProjection& from, CBaseProjection& to, CBaseProjection* intermediate);
    // What the view and the document keep of the map's settings, outside
    // the map's own state, made to follow them: the measure tool's settings,
    // the map root's size (its picture built anew when it changes) and the
    // window's scroll area (QLMViewMapSetup.cpp).
    void FollowMapSettings();
};
