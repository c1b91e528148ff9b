// The routes of the records the property panels and toolbars hand the view:
// to the selected items of the record's type as one step, or without a
// selection to the tool of the type.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>
#include <functional>
#include <memory>

class CDoorWinProperties;
class CItemProperties;
class CLabelProperties;
class CLandmassItem;
class CLandmassProperties;
class CLinkProperties;

class CPropertyRoutes : public CViewPart {
public:
    using CViewPart::CViewPart;

    // Renders the canvas's cached background afresh for the map size and
    // the preview quality.
    void UpdateCanvasCache();
    // A landmass record from the landmass panel: with nothing selected the
    // landmass tool's defaults and the landmass being drawn take it (no
    // step); else the selected drawn landmasses whose ids are listed. Their
    // change is one "Change " step, amended by further landmass changes in
    // a row; a pure rename is one "Change Name " step and the layers tree
    // hears the new name.
    void ApplyLandmassProperties(const CLandmassProperties& record, const std::vector<int32_t>& ids);
    // The door and window panel's record: the generic route below (a
    // rename's layer node follows the wall the opening sits in).
    void ApplyOpeningProperties(const CDoorWinProperties& record, const std::vector<int32_t>& ids);
    // The label panel's record: a label being typed takes it at once (no
    // step); the selected labels take it as one "Change " step that further
    // label edits in a row amend; without either it goes to the label tool.
    // The canvas takes the focus back unless the record brings another
    // size or opacity (the panel's field keeps it while the user types).
    void ApplyLabelProperties(const CLabelProperties& record, const std::vector<int32_t>& ids);
    // The link panel's record, as the label's without the focus rule; a
    // link pointed elsewhere is renamed, a step of its own that the layers
    // tree hears of. The step's area reaches the map's origin.
    void ApplyLinkProperties(const CLinkProperties& record, const std::vector<int32_t>& ids);
    // The generic route of every property panel: the record goes to the
    // selected items of its type whose ids are listed (none listed: all of
    // them), through the top-level items that hold them, and the change is
    // one "Change " step, amended by further changes of the same type in a
    // row; a new name is one "Change Name " step and the layers tree hears
    // of it. Without a selection the record goes to the tool of the type
    // (its item being drawn and its defaults), with no step.
    void ApplyItemProperties(const CItemProperties& record, const std::vector<int32_t>& ids);
    // The selection part of the properties routes: apply (a parent's
    // routine for the record; it raises its flag for a rename) runs for
    // every top-level item holding selected children. Each that changed
    // has its area redrawn and joined (grown for the handles) to extent,
    // from the map's origin when fromOrigin; a rename posts the layer node
    // of its first selected child with newName and raises renamed. True
    // when any changed.
    bool ApplyToSelectedChildren(const std::function<bool(CLandmassItem&, Gdiplus::RectF&, bool&)>& apply,
                                 const wxString& newName, bool fromOrigin, Gdiplus::RectF& extent, bool& renamed);
    // The record the properties pane shows for the selection: a copy of the
    // first selected item's record when all selected items are of one type,
    // a bare record of type Mixed when they differ, null when nothing is
    // selected; with the items' ids and whether any has locked properties.
    std::unique_ptr<CItemProperties> MakeSelectionRecord(std::vector<int>& ids, bool& locked) const;
    void ApplyNameToSelection(const CItemProperties& record);
};
