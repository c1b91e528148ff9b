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

class CItemProperties;
class CLandmassItem;

class CPropertyRoutes : public CViewPart {
public:
    using CViewPart::CViewPart;

    // Renders the canvas's cached background afresh for the map size and
    // the preview quality.
    void UpdateCanvasCache();
    // The route of every property panel's record. The tool of the record's
    // type may take it first (the label being typed takes it at once).
    // Without a selection the record goes to that tool (the item it is
    // drawing and the current record of the type), with no step. Else a
    // record of the top-level items' type goes to those selected whose ids
    // are listed, every other to the selected children of its type whose
    // ids are listed (none listed: all of them), through the top-level
    // items that hold them. The change is one "Change " step, amended by
    // further changes of the same type in a row; a new name is one "Change
    // Name " step that the layers tree hears of. The step's area reaches
    // the map's origin where that tool says so (and for the top-level
    // items).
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

private:
    // The part of ApplyItemProperties that changes selected top-level items.
    void ApplyToSelectedTopItems(const CItemProperties& record, const std::vector<int32_t>& ids);
};
