// Cut, Copy and Paste: copies of the selection on the main frame's item
// clipboard (or the transfer list of the new-map flows), taken out of the map
// by Cut, and pasted back as new items with copy names and fresh groups. The
// text of a label being typed goes through the system clipboard instead.
#include "view/QLMView.h"
#include "view/ControlKey.h"

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapGrid.h"
#include "records/LayerNode.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/utils.h>

#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Passed where a call takes a point and there is none to give. As the starting pointer in OnPaste
// it also fails the map range test in PasteByCommand, because both coordinates lie below zero.
const PointF kNoPoint(-1, -1);

// A null entry counts as no type at all, so lists may be scanned without testing each pointer
// first.
bool IsType(const CItem* item, ItemType type)
{
    return item && item->GetType() == int(type);
}

// The label tool's label takes the clipboard commands: while its text is
// typed, or while it is placed with the label tool current.
bool LabelTakesClipboard(CLabelItem* label, int toolId)
{
    return label && (label->IsEditingText() || (label->IsPlaced() && toolId == TOOL_LABEL));
}

// Pasted items neither merge with nor follow other items.
void ClearJoiningFlags(CItem& item)
{
    // Items that have no tool settings are left unchanged.
    if (CToolSettings* settings = item.GetToolSettings()) {
        settings->Merge = false;
        settings->Following = false;
    }
}

// Items without properties give an empty name, which MakeCopyName then leaves empty.
std::wstring NameOf(CItem& item)
{
    const CItemProperties* properties = item.GetProperties();
    return properties ? properties->GetName().GetName().ToStdWstring() : std::wstring();
}

}  // namespace

// ---- names -------------------------------------------------------------------------------------

std::wstring CQLMView::MakeCopyName(std::wstring& name)
{
    static const std::wstring kCopy = L"Copy";
    const size_t n = name.size();
    if (n == 0)
        return name;
    // The size test comes first because n is unsigned: for a name shorter than four characters n -
    // 4 would wrap to a huge position and compare would throw.
    if (n >= kCopy.size() && name.compare(n - kCopy.size(), kCopy.size(), kCopy) == 0) {
        // Covers a name ending in the bare word; the next branch counts on from this 2.
        name += L"2";
    } else if (n > kCopy.size() && name.compare(n - 1 - kCopy.size(), kCopy.size(), kCopy) == 0) {
        // One final character is read as the number, and a character that is no digit counts as 0.
        // "Hill Copy9" becomes "Hill Copy10"; that name ends in two digits, matches neither test,
        // and next becomes "Hill Copy10 Copy".
        const wchar_t last = name[n - 1];
        const int number = (last >= L'0' && last <= L'9') ? int(last - L'0') : 0;
        name.replace(n - 1, 1, std::to_wstring(number + 1));
    } else {
        name += L" Copy";
    }
    return name;
}

// ---- copy and cut ------------------------------------------------------------------------------

void CQLMView::OnCopy(wxCommandEvent&)
{
    CopyOrCut(false);
}

void CQLMView::OnCut(wxCommandEvent&)
{
    CopyOrCut(true);
}

// Common path of Cut and Copy. The label being typed or placed has first claim; without a document
// the label is null and the command goes to the selected items.
void CQLMView::CopyOrCut(bool cut)
{
    // Paste reads this flag later to decide whether the items come back under their own names or
    // under copy names.
    if (m_mainFrame)
        m_mainFrame->SetClipboardWasCut(cut);
    if (LabelTakesClipboard(m_doc ? GetInProgressLabel() : nullptr, GetViewContext().ToolId))
        CopyLabelText(cut);
    else
        CopySelection(cut, true);
}

// Copies the items directly, without asking whether a label would take the command.
void CQLMView::CopySelectionToClipboard()
{
    CopySelection(false, true);
}

// Fills the chosen list with copies of the selection and, for a cut, removes the originals in a
// second pass. Copying is finished before anything is removed, so the list never depends on items
// that are already gone.
void CQLMView::CopySelection(bool cut, bool toMainClipboard)
{
    if (!m_mainFrame || !DocVars() || GetItemCount() == 0)
        return;
    // The list owns its entries through plain pointers. They must be deleted before the list is
    // cleared, and code that reads the list must clone entries instead of taking them over.
    std::vector<CItem*>& list = toMainClipboard ? m_mainFrame->GetClipboard() : m_mainFrame->GetTransferList();
    for (CItem* item : list)
        delete item;
    list.clear();

    const int n = GetItemCount();
    for (int i = 0; i < n; ++i) {
        CLandmassItem* entry = Top(i);
        // A landmass selected as a whole is copied with everything in it; otherwise its selected
        // children are copied one by one. The base landmass is never copied whole, but its
        // selected children still are.
        if (entry->IsSelected() && !entry->IsBaseLandmass()) {
            auto* copy = new CLandmassItem(*entry);
            // The copy waits apart from the map: it draws into no cell.
            CParentItem::DropCacheCells(*copy);
            list.push_back(copy);
        } else if (entry->HasSelectedChildren()) {
            entry->CloneSelectedChildren(list);
        }
    }
    // Works on the copies only, so the items in the map keep their group numbers.
    RenumberGroups(list);

    if (cut) {
        // What was copied goes: whole landmasses (never the map item) and
        // the children copied with their parents' walk, from the top down so
        // that the indices of the nodes stay valid.
        std::vector<CLayerNode> removed;
        bool removedAny = false;
        bool landmassRemoved = false;
        // DestroyTopLevelItem shortens the item vector, but erasing index i moves only the entries
        // above it, which this loop has already visited. Going upwards would skip the entry that
        // slides into the gap.
        for (int i = n - 1; i >= 0; --i) {
            CLandmassItem* entry = Top(i);
            if (entry->IsSelected() && !entry->IsBaseLandmass()) {
                // The area has to be measured while the landmass still exists; after
                // DestroyTopLevelItem the entry pointer dangles.
                AddChangedArea(MeasureLandmass(*entry));
                CLayerNode node;
                node.SetRootIndex(i);
                node.SetItemType(int(ItemType::Landmass));
                node.SetItemIndex(-1);
                DestroyTopLevelItem(i);
                PostEventToMainFrame(CLayerNodeEvent(LayerNodeRemovedEvent, node));
                removedAny = true;
                landmassRemoved = true;
            } else if (entry->HasSelectedChildren()) {
                CLayerNode node;
                node.SetRootIndex(i);
                // RemoveSelectedChildren appends to the shared list, so growth of the list shows
                // whether this parent lost anything. If the size goes from 3 to 5, two nodes were
                // added and the area is marked as changed.
                const size_t before = removed.size();
                const RectF area = entry->RemoveSelectedChildren(node, removed, true);
                if (removed.size() > before) {
                    AddChangedArea(area);
                    removedAny = true;
                }
            }
        }
        PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
        if (removedAny)
            ResetHostedInProgressItems();
        if (removedAny) {
            const RectF bounds = GetInvalidBounds();
            // One copied item names its type in the undo step, while several are called a
            // selection. The test on the size also guards the call to front().
            const CViewChange change = list.size() == 1
                                           ? CViewChange::OfItemType(UNDO_ACTION_CUT, list.front()->GetType())
                                           : CViewChange::OfSubject(UNDO_ACTION_CUT, UNDO_SUBJECT_SELECTION);
            if (RecordChange(CViewChange(change).Redraw(DRAW_MAP_AREA))) {
                if (landmassRemoved)
                    DrawShoreline(bounds);
                DeselectAll(true, false, nullptr);
            }
        }
    }
    PostToMainFrame(ClipboardFilledEvent, 1);
}

// Takes a top-level item out of the document and returns its cache cells. Every item above it
// moves down by one index, so indices held by callers must allow for that. An index out of range
// does nothing.
void CQLMView::DestroyTopLevelItem(int index)
{
    auto& items = DocVars()->GetItems();
    if (index < 0 || size_t(index) >= items.size())
        return;
    // Ownership moves to a local first, so that erase removes an empty pointer and the item lives
    // on until its cells are collected.
    std::unique_ptr<CLandmassItem> gone = std::move(items[size_t(index)]);
    items.erase(items.begin() + index);
    std::vector<Gdiplus::Bitmap**> cells;
    CParentItem::CollectCacheCells(*gone, cells);
    // The item and its children let go of their cells before the cells go
    // back.
    gone.reset();
    for (Gdiplus::Bitmap** cell : cells)
        GiveBackCacheSlot(cell);
}

// ---- paste -------------------------------------------------------------------------------------

void CQLMView::Paste(int mode, bool fromClipboard, bool redraw, double scale)
{
    if (!m_mainFrame || !DocVars() || GetItemCount() == 0)
        return;
    // The wait cursor set here has to be undone on every later way out, including the early return
    // when the change is not recorded.
    const bool busy = mode != 0 && m_canvas;
    if (busy)
        m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));

    CViewContext& context = GetViewContext();
    const wxSize mapSize = DocVars()->GetMapSettings().Size;
    // A local copy: snapping to a cell centre moves the paste position but leaves the stored
    // cursor point alone.
    PointF p = context.CursorPoint;
    if (m_snapMode == SNAP_CENTER && m_doc->GetGrid().IsShown() && !context.ControlDown)
        p = CMapGrid(m_doc->GetGrid()).SnapToCellCenter(p, mapSize, false);

    std::vector<CItem*>& list = fromClipboard ? m_mainFrame->GetClipboard() : m_mainFrame->GetTransferList();
    bool holdsLandmass = false;
    for (CItem* item : list)
        holdsLandmass = holdsLandmass || IsType(item, ItemType::Landmass);

    // The target of the children: the topmost shown top-level item that is
    // or holds a selection; the map item without one, or when a landmass
    // comes along (landmasses always go on top of the map).
    CItem* target = nullptr;
    if (!holdsLandmass)
        for (int i = GetItemCount() - 1; i >= 0 && !target; --i)
            if (Top(i)->IsShown() && (Top(i)->IsSelected() || Top(i)->HasSelectedChildren()))
                target = Top(i);
    if (!target)
        target = Top(0);

    RectF b = GetClipboardBounds(fromClipboard);
    // The bounds are scaled about the map's origin, position included, so that they match the
    // items after scaling. At scale 2, X 10 and width 20 become 20 and 40, and the centre lies at
    // 40.
    b = RectF(Gdiplus::REAL(b.X * scale), Gdiplus::REAL(b.Y * scale), Gdiplus::REAL(b.Width * scale),
              Gdiplus::REAL(b.Height * scale));
    const PointF centre(b.X + b.Width * 0.5f, b.Y + b.Height * 0.5f);
    const bool several = list.size() > 1;
    Gdiplus::Matrix group;
    // One shift serves all items, which keeps their arrangement. With the common centre at (150,
    // 100) and the cursor at (200, 120), every item moves by (50, 20).
    if (several && mode == 0)
        group.Translate(p.X - centre.X, p.Y - centre.Y);

    const bool keepNames = m_mainFrame->GetClipboardWasCut();
    std::vector<CLayerNode> nodes;
    bool landmassPasted = false;
    auto& items = DocVars()->GetItems();
    for (CItem* source : list) {
        if (!source)
            continue;
        // Changes the list entry itself before it is cloned, so the pasted item inherits the
        // cleared flags.
        ClearJoiningFlags(*source);
        std::wstring name = NameOf(*source);
        // Saved here because MakeCopyName rewrites name on the next line.
        const std::wstring original = name;
        const std::wstring copyName = MakeCopyName(name);

        if (IsType(source, ItemType::Landmass)) {
            auto landmass = std::make_unique<CLandmassItem>(*ItemCast<CLandmassItem>(source));
            // The list entry gave up its cells when it was copied, so the new landmass needs a
            // pair of its own.
            landmass->AttachCacheSlotPair(m_doc->NewCacheCell(), m_doc->NewCacheCell());
            landmass->SetPictureLibraries(m_featureLibrary, m_textureLibrary);
            landmass->SetViewState(CViewContext(context));
            landmass->SetName(keepNames ? original : copyName);
            // Renaming the list entry makes repeated pastes count on: "Hill" is pasted as "Hill
            // Copy", then as "Hill Copy2". After a cut the first paste is "Hill" again and the
            // second "Hill Copy".
            source->SetName(copyName);
            CLandmassItem* added = landmass.get();
            // The vector holds owning pointers, so growing it moves the pointers and not the
            // items; added and target stay valid.
            items.push_back(std::move(landmass));
            const int index = int(items.size()) - 1;
            CLayerNode node;
            node.SetRootIndex(index);
            node.SetItemType(int(ItemType::Landmass));
            node.SetVisible(added->IsShown());
            node.SetName(GetItemLayerName(added));
            nodes.push_back(node);
            ReportChildNodes(added, &nodes);

            Gdiplus::Matrix m;
            switch (mode) {
            case 0:
                // A single landmass is centred on the cursor point by itself; several share the
                // group shift.
                if (several)
                    added->ApplyTransform(group, true, true, false);
                else
                    added->MoveCenterTo(p, true);
                break;
            case 1:
            case 4:
                // With the bounds starting at (300, 200), everything moves by (-300, -200) and
                // keeps its arrangement.
                m.Translate(-b.X, -b.Y);
                added->ApplyTransform(m, true, true, false);
                break;
            case 2:
                // GDI+ puts each new step in front by default, so points are scaled first and then
                // moved, although Translate is called first. That is why the centre comes from the
                // scaled bounds: with scale 2, an original centre of 20 and a map 200 wide, the
                // shift is 100 - 40 = 60, and 20 * 2 + 60 = 100.
                m.Translate(Gdiplus::REAL(mapSize.GetWidth() / 2) - centre.X,
                            Gdiplus::REAL(mapSize.GetHeight() / 2) - centre.Y);
                m.Scale(Gdiplus::REAL(scale), Gdiplus::REAL(scale));
                added->ApplyTransform(m, true, true, false);
                break;
            case 3:
                m.Scale(Gdiplus::REAL(scale), Gdiplus::REAL(scale));
                added->ApplyTransform(m, true, true, false);
                break;
            default:
                break;
            }
            AddChangedArea(MeasureLandmass(*added));
            landmassPasted = true;
            continue;
        }

        std::unique_ptr<CItem> copy(source->Clone());
        Gdiplus::Bitmap** first = m_doc->NewCacheCell();
        // Parent types draw with two cells, other items with one.
        Gdiplus::Bitmap** second = CParentItem::IsParentType(copy->GetType()) ? m_doc->NewCacheCell() : nullptr;
        if (second)
            copy->AttachCacheSlotPair(second, first);
        else
            copy->AttachRenderCache(first);
        copy->SetTextureSource(m_textureLibrary);
        copy->SetViewState(CViewContext(context));
        copy->SetSelected(false, kNoPoint, CViewContext(context));
        copy->SetName(keepNames ? original : copyName);
        source->SetName(copyName);
        PlacePastedItem(copy.get(), target, mode, several, centre, b, scale);
        CItem* added = AddItem(copy.get(), target, true, &nodes);
        if (added) {
            // The copy in the map keeps the cells the local copy took.
            if (second && !added->GetRenderCacheSlot2())
                added->SetCacheSlots(copy->GetRenderCacheSlot(), copy->GetRenderCacheSlot2());
            if (IsType(added, ItemType::CityWall) && added->GetChildCount() > 0)
                added->RebuildComposite(false, wxString());
        } else {
            // The local copy is destroyed at the end of this pass, so it must let go of the cells
            // before they are given back for reuse.
            copy->SetCacheSlots(nullptr, nullptr);
            GiveBackCacheSlot(second);
            GiveBackCacheSlot(first);
        }
    }

    PostEventToMainFrame(CLayerNodesEvent(LayerNodesAddedEvent, nodes));
    // Modes 2 and 3 record no change here; they ask for the whole layer list to be rebuilt further
    // down instead.
    if (mode == 0 || mode == 1 || mode == 4) {
        const CViewChange change = list.size() == 1
                                       ? CViewChange::OfItemType(UNDO_ACTION_PASTE, list.front()->GetType())
                                       : CViewChange::OfSubject(UNDO_ACTION_PASTE, UNDO_SUBJECT_SELECTION);
        if (!RecordChange(change)) {
            if (busy)
                m_canvas->SetCursor(wxCursor(wxCURSOR_ARROW));
            return;
        }
    }
    // Runs after the cloning, so it changes the list entries and not the pasted items. The next
    // paste then brings other group numbers than this one.
    RenumberGroups(list);
    DeselectAll(true, false, nullptr);
    if (mode == 2 || mode == 3)
        PostToMainFrame(RebuildLayersEvent);
    if (landmassPasted)
        DrawShoreline(GetInvalidBounds());
    if (redraw)
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kNoPoint);
    if (busy)
        m_canvas->SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CQLMView::OnPaste(wxCommandEvent&)
{
    PointF pointer = kNoPoint;
    // With Control held the paste goes to the mouse position. Without it, or without a canvas, the
    // pointer stays at kNoPoint.
    const bool control = wxGetKeyState(WXK_CONTROL) || WasControlKeyDown();
    if (control && m_canvas) {
        const wxPoint client = m_canvas->ScreenToClient(wxGetMousePosition());
        pointer = PointerToMap(client);
    }
    PasteByCommand(control, pointer);
}

// Decides between three pastes: text into the label, items at the map's corner, or items at the
// pointer. The label comes first and ignores both arguments.
void CQLMView::PasteByCommand(bool controlHeld, const PointF& pointer)
{
    if (LabelTakesClipboard(m_doc ? GetInProgressLabel() : nullptr, GetViewContext().ToolId)) {
        PasteIntoLabel();
        return;
    }
    if (!controlHeld) {
        Paste(1, true, true, 1.0);
        return;
    }
    const wxSize map = GetMapSettings().Size;
    // The range is half open: on a map 800 wide, 0 is accepted and 800 is not. A pointer outside
    // the map pastes nothing.
    if (!(pointer.X >= 0 && pointer.X < map.GetWidth() && pointer.Y >= 0 && pointer.Y < map.GetHeight()))
        return;
    // Paste takes its position from the view context, so the pointer must be stored there before
    // the call.
    GetViewContext().CursorPoint = pointer;
    Paste(0, true, true, 1.0);
}

// Uses the cursor point already stored in the context; neither the keyboard nor the label is
// consulted.
void CQLMView::OnPasteAtContextPoint(wxCommandEvent&)
{
    Paste(0, true, true, 1.0);
}

void CQLMView::PasteFromLayers()
{
    // Clears the mark of an earlier cut, so that the items come in under copy names.
    if (m_mainFrame)
        m_mainFrame->SetClipboardWasCut(false);
    Paste(4, true, true, 1.0);
}

// ---- the label's text --------------------------------------------------------------------------

void CQLMView::CopyLabelText(bool cut)
{
    CLabelItem* label = m_doc ? GetInProgressLabel() : nullptr;
    if (!label)
        return;
    // The selected text; nothing selected, nothing taken.
    const std::wstring selected = label->GetSelectedText();
    if (selected.empty())
        return;
    bool handed = false;
    if (wxTheClipboard->Open()) {
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        handed = wxTheClipboard->SetData(new wxTextDataObject(wxString(selected)));
        wxTheClipboard->Close();
    }
    // Cut takes the text away only once the clipboard holds it.
    if (cut && handed) {
        // The label's area is marked before and after the edit because its bounds can change with
        // the text; the first call covers what must be erased, the second what must be drawn.
        AddChangedArea(label->GetBounds(false), false);
        // Character 8 is backspace, which takes the selected text out as if the key had been
        // pressed.
        label->TypeCharacter(8);
        AddChangedArea(label->GetBounds(false), false);
        StartCaretBlink(true);
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
    }
}

void CQLMView::PasteIntoLabel()
{
    CLabelItem* label = m_doc ? GetInProgressLabel() : nullptr;
    // The label is tested first, so the clipboard is not opened, and needs no closing, when there
    // is no label.
    if (!label || !wxTheClipboard->Open())
        return;
    wxTextDataObject data;
    const bool got = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
    // The text object holds its own data by now, so the clipboard can be closed before the text is
    // used, and it is closed whether or not reading worked.
    wxTheClipboard->Close();
    if (!got)
        return;
    AddChangedArea(label->GetBounds(false), false);
    label->InsertText(data.GetText().ToStdWstring());
    StartCaretBlink(true);
    AddChangedArea(label->GetBounds(false), false);
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
}
