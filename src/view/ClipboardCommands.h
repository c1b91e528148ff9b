// Cut, Copy and Paste of the map's items, and of the text of the label
// being typed.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>

class CItem;

class CClipboardCommands : public CViewPart {
public:
    // Binds the part's commands on the view.
    explicit CClipboardCommands(CQLMView& view);

    // Paste modes: 0 at the pointer, 1 menu Paste, 2 a new map from the
    // selection, 3 a new map from an area, 4 from the layers window.
    // Moves (in modes 2 and 3 into the base also scales) a pasted copy before
    // target takes it: several tells that more items come with it, ref is
    // the centre of the scaled set in mode 0, setRect the set's bounds times
    // scale. The caller adds the item, records and redraws.
    void PlacePastedItem(CItem* item, CItem* target, int mode, bool several, const Gdiplus::PointF& ref,
                         const Gdiplus::RectF& setRect, double scale);
    // Copy and Cut (the Edit menu's and the toolbar's): the text of the label
    // being typed, or placed with the label tool, goes to the system
    // clipboard; else the selection is copied (and, for Cut, removed) into
    // the main frame's clipboard. The frame's cut flag follows.
    void OnCopy(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    // The layers pane's Copy: the selection into the main clipboard.
    void CopySelectionToClipboard();
    // Copies of the selection into the main clipboard (toMainClipboard) or
    // the transfer list of the new-map flows, emptied first: whole drawn
    // landmasses and the selected children of the others, in top-level
    // order (children by CParentItem::GetCopyOrder), with fresh group ids.
    // cut removes what was copied (the map item never goes) as one step
    // "Cut ", redraws and deselects. ClipboardFilledEvent (1) follows.
    void CopySelection(bool cut, bool toMainClipboard);
    // The name of a copy: "" stays "", a name ending in "Copy" takes a "2",
    // one ending in "Copy" and one more character takes that character as a
    // digit plus one (a non-digit counts 0), any other gets " Copy". name
    // itself is changed too.
    static std::wstring MakeCopyName(std::wstring& name);
    // Inserts copies of the clipboard (fromClipboard) or the transfer list.
    // mode: 0 at the context's cursor point (the list's bounds centred on
    // it, or a single item's centre; a cell centre with "Snap Center" and
    // the grid shown unless Control), 1 the menu (the bounds' corner at the
    // map's origin), 2 a new map from the selection (scaled, centred), 3 a
    // new map from an area (scaled), 4 the layers pane (as 1). Landmasses go
    // on top of the map; other items under the topmost selected top-level
    // item, or the map item when there is none or a landmass comes along.
    // Modes 0, 1 and 4 record one step "Paste ". The copies get new ids,
    // cells and copy names (after a cut the first paste keeps the names);
    // the list's items take the copy names and new group ids for the next
    // paste.
    void Paste(int mode, bool fromClipboard, bool redraw, double scale);
    // Edit > Paste: text into the label being typed; else with Control held
    // (Ctrl+V) at the pointer when it lies on the map (nothing otherwise),
    // without it mode 1.
    void OnPaste(wxCommandEvent& event);
    // The same with the Control state and the pointer's map point given.
    void PasteByCommand(bool controlHeld, const Gdiplus::PointF& pointer);
    // The context menu's and the toolbar's Paste: mode 0.
    void OnPasteAtContextPoint(wxCommandEvent& event);
    // The layers pane's Paste: the cut flag is cleared, then mode 4.
    void PasteFromLayers();
    // The label being typed hands its selected text to the system
    // clipboard (cut also erases it); its selection is replaced by the
    // system clipboard's text. Without such a label nothing happens.
    void CopyLabelText(bool cut);
    void PasteIntoLabel();
    // Copy and Cut of the menus and the toolbar.
    void CopyOrCut(bool cut);
};
