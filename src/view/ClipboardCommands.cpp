// Cut, Copy and Paste: copies of the selection on the main frame's item
// clipboard (or the transfer list of the new-map flows), taken out of the map
// by Cut, and pasted back as new items with copy names and fresh groups. The
// text of a label being typed goes through the system clipboard instead.
#include "view/ClipboardCommands.h"
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"
#include "view/ControlKey.h"

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapGrid.h"
#include "records/LayerNode.h"
#include "render/RectUnion.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

bool IsType(const CItem* item, ItemType type)
{
    return item && item->GetType() == int(type);
}

// The label tool's label takes the clipboard commands: while its text is
// typed, or while it is placed with a tool that types into it (typing).
bool LabelTakesClipboard(CLabelItem* label, bool typing)
{
    return label && (label->IsEditingText() || (label->IsPlaced() && typing));
}

// Pasted items neither merge with nor follow other items.
// The point under which a set of these bounds is centred at p, moved so
// that the set lies within a map of that size; a set wider or taller than
// the map is centred across it.
PointF KeptOnMap(const PointF& p, const RectF& set, const wxSize& map)
{
    const auto keep = [](float at, float extent, float side) {
        const float half = extent * 0.5f;
        return extent >= side ? side * 0.5f : std::clamp(at, half, side - half);
    };
    return PointF(keep(p.X, set.Width, float(map.GetWidth())), keep(p.Y, set.Height, float(map.GetHeight())));
}

void ClearJoiningFlags(CItem& item)
{
    if (CToolSettings* settings = item.GetToolSettings()) {
        settings->Merge = false;
        settings->Following = false;
    }
}

std::wstring NameOf(CItem& item)
{
    const CItemProperties* properties = item.GetProperties();
    return properties ? properties->GetName().GetName().ToStdWstring() : std::wstring();
}

}  // namespace

CClipboardCommands::CClipboardCommands(CQLMView& view) : CViewPart(view)
{
    view.Bind(wxEVT_MENU, &CClipboardCommands::OnCut, this, wxID_CUT);
    view.Bind(wxEVT_MENU, &CClipboardCommands::OnCopy, this, wxID_COPY);
    view.Bind(wxEVT_MENU, &CClipboardCommands::OnPaste, this, wxID_PASTE);
    view.Bind(wxEVT_MENU, &CClipboardCommands::OnCut, this, ID_CUT_TOOL);
    view.Bind(wxEVT_MENU, &CClipboardCommands::OnCopy, this, ID_COPY_TOOL);
    view.Bind(wxEVT_MENU, &CClipboardCommands::OnPasteAtContextPoint, this, ID_PASTE_TOOL);
}

// ---- names -------------------------------------------------------------------------------------

std::wstring CClipboardCommands::MakeCopyName(std::wstring& name)
{
    static const std::wstring kCopy = L"Copy";
    const size_t n = name.size();
    if (n == 0)
        return name;
    if (n >= kCopy.size() && name.compare(n - kCopy.size(), kCopy.size(), kCopy) == 0) {
        name += L"2";
    } else if (n > kCopy.size() && name.compare(n - 1 - kCopy.size(), kCopy.size(), kCopy) == 0) {
        const wchar_t last = name[n - 1];
        const int number = (last >= L'0' && last <= L'9') ? int(last - L'0') : 0;
        name.replace(n - 1, 1, std::to_wstring(number + 1));
    } else {
        name += L" Copy";
    }
    return name;
}

// ---- copy and cut ------------------------------------------------------------------------------

void CClipboardCommands::OnCopy(wxCommandEvent&)
{
    CopyOrCut(false);
}

void CClipboardCommands::OnCut(wxCommandEvent&)
{
    CopyOrCut(true);
}

void CClipboardCommands::CopyOrCut(bool cut)
{
    if (m_view.m_mainFrame)
        m_view.m_mainFrame->SetClipboardWasCut(cut);
    if (LabelTakesClipboard(m_view.m_doc ? m_view.GetInProgressLabel() : nullptr,
                            m_view.m_tools->Chosen().TypesLabelText()))
        CopyLabelText(cut);
    else
        CopySelection(cut, true);
}

void CClipboardCommands::CopySelectionToClipboard()
{
    CopySelection(false, true);
}

void CClipboardCommands::CopySelection(bool cut, bool toMainClipboard)
{
    if (!m_view.m_mainFrame || !m_view.DocVars() || m_view.GetItemCount() == 0)
        return;
    std::vector<CItem*>& list = toMainClipboard ? m_view.m_mainFrame->GetClipboard() : m_view.m_mainFrame->GetTransferList();
    for (CItem* item : list)
        delete item;
    list.clear();

    const int n = m_view.GetItemCount();
    for (int i = 0; i < n; ++i) {
        CLandmassItem* entry = m_view.Top(i);
        if (entry->IsSelected() && !entry->IsBaseLandmass()) {
            list.push_back(new CLandmassItem(*entry));
        } else if (entry->HasSelectedChildren()) {
            entry->CloneSelectedChildren(list);
        }
    }
    // The copies wait apart from the map: they draw into no cell, and none
    // outlives the document's pool.
    for (CItem* copy : list)
        if (copy)
            CParentItem::DropCacheCells(*copy);
    m_view.RenumberGroups(list);

    if (cut) {
        // What was copied goes: whole landmasses (never the map item) and
        // the children copied with their parents' walk, from the top down so
        // that the indices of the nodes stay valid.
        std::vector<CLayerNode> removed;
        bool removedAny = false;
        bool landmassRemoved = false;
        for (int i = n - 1; i >= 0; --i) {
            CLandmassItem* entry = m_view.Top(i);
            if (entry->IsSelected() && !entry->IsBaseLandmass()) {
                m_view.AddChangedArea(m_view.MeasureLandmass(*entry));
                CLayerNode node;
                node.SetRootIndex(i);
                node.SetItemType(int(ItemType::Landmass));
                node.SetItemIndex(-1);
                m_view.DestroyTopLevelItem(i);
                PostEventToMainFrame(CLayerNodeEvent(LayerNodeRemovedEvent, node));
                removedAny = true;
                landmassRemoved = true;
            } else if (entry->HasSelectedChildren()) {
                CLayerNode node;
                node.SetRootIndex(i);
                const size_t before = removed.size();
                const RectF area = entry->RemoveSelectedChildren(node, removed, true);
                if (removed.size() > before) {
                    m_view.AddChangedArea(area);
                    removedAny = true;
                }
            }
        }
        PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
        if (removedAny)
            m_view.ResetHostedInProgressItems();
        if (removedAny) {
            const RectF bounds = m_view.GetInvalidBounds();
            const CViewChange change = list.size() == 1
                                           ? CViewChange::OfItemType(UNDO_ACTION_CUT, list.front()->GetType())
                                           : CViewChange::OfSubject(UNDO_ACTION_CUT, UNDO_SUBJECT_SELECTION);
            if (m_view.RecordChange(CViewChange(change).Redraw(DRAW_MAP_AREA))) {
                if (landmassRemoved)
                    m_view.DrawShoreline(bounds);
                m_view.DeselectAll(true, false, nullptr);
            }
        }
    }
    PostToMainFrame(ClipboardFilledEvent, 1);
}

// ---- paste -------------------------------------------------------------------------------------

void CClipboardCommands::Paste(int mode, bool fromClipboard, bool redraw, double scale)
{
    if (!m_view.m_mainFrame || !m_view.DocVars() || m_view.GetItemCount() == 0)
        return;
    // The pasted items' repaints, their step and the repaint after it are
    // one edit of the map root's picture.
    const CLandmassItem::EditScope edit(m_view.DocVars()->GetBaseLandmass());
    const bool busy = mode != 0 && m_view.m_canvas;
    if (busy)
        m_view.m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));

    CViewContext& context = m_view.GetViewContext();
    const wxSize mapSize = m_view.DocVars()->GetMapSettings().Size;
    PointF p = context.CursorPoint;
    if (m_view.m_snapMode == SNAP_CENTER && m_view.m_doc->GetGrid().IsShown() && !context.ControlDown)
        p = CMapGrid(m_view.m_doc->GetGrid()).SnapToCellCenter(p, mapSize, false);

    std::vector<CItem*>& list = fromClipboard ? m_view.m_mainFrame->GetClipboard() : m_view.m_mainFrame->GetTransferList();
    bool holdsLandmass = false;
    for (CItem* item : list)
        holdsLandmass = holdsLandmass || IsType(item, ItemType::Landmass);

    // The target of the children: the topmost shown top-level item that is
    // or holds a selection; the map item without one, or when a landmass
    // comes along (landmasses always go on top of the map).
    CLandmassItem* target = nullptr;
    if (!holdsLandmass)
        for (int i = m_view.GetItemCount() - 1; i >= 0 && !target; --i)
            if (m_view.Top(i)->IsShown() && (m_view.Top(i)->IsSelected() || m_view.Top(i)->HasSelectedChildren()))
                target = m_view.Top(i);
    if (!target)
        target = m_view.Top(0);

    RectF b = m_view.GetClipboardBounds(fromClipboard);
    b = RectF(Gdiplus::REAL(b.X * scale), Gdiplus::REAL(b.Y * scale), Gdiplus::REAL(b.Width * scale),
              Gdiplus::REAL(b.Height * scale));
    PointF centre(b.X + b.Width * 0.5f, b.Y + b.Height * 0.5f);
    const bool several = list.size() > 1;
    // At the pointer the set goes as a whole, by what its items draw of
    // themselves, and where the map shows it.
    const PointF pointer = context.CursorPoint;
    if (mode == 0) {
        CRectUnion own;
        for (CItem* item : list)
            if (item)
                own.Add(item->GetOwnBounds());
        const RectF o = own.Get();
        centre = PointF(o.X + o.Width * 0.5f, o.Y + o.Height * 0.5f);
        p = KeptOnMap(p, o, mapSize);
        context.CursorPoint = p;
    }
    Gdiplus::Matrix group;
    if (several && mode == 0)
        group.Translate(p.X - centre.X, p.Y - centre.Y);

    const bool keepNames = m_view.m_mainFrame->GetClipboardWasCut();
    std::vector<CLayerNode> nodes;
    // The copies the step makes: it names them (with the selection), so
    // that the history notes them and all they hold.
    std::vector<int32_t> pasted;
    bool landmassPasted = false;
    auto& items = m_view.DocVars()->GetItems();
    for (CItem* source : list) {
        if (!source)
            continue;
        ClearJoiningFlags(*source);
        std::wstring name = NameOf(*source);
        const std::wstring original = name;
        const std::wstring copyName = MakeCopyName(name);

        if (IsType(source, ItemType::Landmass)) {
            auto landmass = std::make_unique<CLandmassItem>(*ItemCast<CLandmassItem>(source));
            m_view.m_doc->LendCacheCells(*landmass, true);
            landmass->SetPictureLibraries(m_view.m_featureLibrary, m_view.m_textureLibrary);
            landmass->SetViewState(CViewContext(context));
            landmass->SetName(keepNames ? original : copyName);
            source->SetName(copyName);
            CLandmassItem* added = landmass.get();
            items.push_back(std::move(landmass));
            const int index = int(items.size()) - 1;
            CLayerNode node;
            node.SetRootIndex(index);
            node.SetItemType(int(ItemType::Landmass));
            node.SetVisible(added->IsShown());
            node.SetName(GetItemLayerName(added));
            nodes.push_back(node);
            m_view.TakeInCopiedTree(*added);
            m_view.ReportChildNodes(added, &nodes);
            pasted.push_back(added->GetId());

            Gdiplus::Matrix m;
            switch (mode) {
            case 0:
                if (several)
                    added->ApplyTransform(group, true, true, false);
                else
                    added->MoveCenterTo(p, true);
                break;
            case 1:
            case 4:
                m.Translate(-b.X, -b.Y);
                added->ApplyTransform(m, true, true, false);
                break;
            case 2:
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
            m_view.AddChangedArea(m_view.MeasureLandmass(*added));
            landmassPasted = true;
            continue;
        }

        std::unique_ptr<CItem> copy(source->Clone());
        Gdiplus::Bitmap** first = m_view.m_doc->NewCacheCell();
        Gdiplus::Bitmap** second = CParentItem::IsParentType(copy->GetType()) ? m_view.m_doc->NewCacheCell() : nullptr;
        if (second)
            copy->AttachCacheSlotPair(second, first);
        else
            copy->AttachRenderCache(first);
        copy->SetTextureSource(m_view.m_textureLibrary);
        copy->SetViewState(CViewContext(context));
        copy->SetSelected(false, kNoPoint, CViewContext(context));
        copy->SetName(keepNames ? original : copyName);
        source->SetName(copyName);
        PlacePastedItem(copy.get(), target, mode, several, centre, b, scale);
        // Onto the map root, an area drawn within the coast goes to the
        // landmass it lands on, as one drawn there does.
        CItem* host = target;
        if (target == m_view.Top(0))
            if (CLandmassItem* land = m_view.FindLandCoveredBy(*copy))
                host = land;
        CItem* added = m_view.AddItem(copy.get(), host, true, &nodes);
        // The copy in the map owns the cells the local copy took.
        m_view.PassLentCells(*copy, added);
        if (added) {
            // What it holds took its cells and its place in it once added:
            // its openings and towers are placed again and it is drawn anew
            // with them.
            if (added->GetChildCount() > 0)
                m_view.RebuildItemAndParents(added);
            pasted.push_back(added->GetId());
            m_view.m_doc->GetUndoHistory().NoteNewChildrenIn(target);
        }
    }

    context.CursorPoint = pointer;
    PostEventToMainFrame(CLayerNodesEvent(LayerNodesAddedEvent, nodes));
    if (mode == 0 || mode == 1 || mode == 4) {
        std::vector<int32_t> ids = m_view.CollectSelectedItemIds();
        ids.insert(ids.end(), pasted.begin(), pasted.end());
        const CViewChange change = list.size() == 1
                                       ? CViewChange::OfItemType(UNDO_ACTION_PASTE, list.front()->GetType())
                                       : CViewChange::OfSubject(UNDO_ACTION_PASTE, UNDO_SUBJECT_SELECTION);
        if (!m_view.RecordChange(CViewChange(change).Ids(ids))) {
            if (busy)
                m_view.m_canvas->SetCursor(wxCursor(wxCURSOR_ARROW));
            return;
        }
    }
    m_view.RenumberGroups(list);
    m_view.DeselectAll(true, false, nullptr);
    if (mode == 2 || mode == 3)
        PostToMainFrame(RebuildLayersEvent);
    if (landmassPasted)
        m_view.DrawShoreline(m_view.GetInvalidBounds());
    if (redraw)
        m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kNoPoint);
    if (busy)
        m_view.m_canvas->SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CClipboardCommands::OnPaste(wxCommandEvent&)
{
    PointF pointer = kNoPoint;
    const bool control = wxGetKeyState(WXK_CONTROL) || WasControlKeyDown();
    if (control && m_view.m_canvas) {
        const wxPoint client = m_view.m_canvas->GetPointerInDevice();
        pointer = m_view.PointerToMap(client);
    }
    PasteByCommand(control, pointer);
}

void CClipboardCommands::PasteByCommand(bool controlHeld, const PointF& pointer)
{
    if (LabelTakesClipboard(m_view.m_doc ? m_view.GetInProgressLabel() : nullptr,
                            m_view.m_tools->Chosen().TypesLabelText())) {
        PasteIntoLabel();
        return;
    }
    if (!controlHeld) {
        Paste(1, true, true, 1.0);
        return;
    }
    const wxSize map = m_view.GetMapSettings().Size;
    if (!(pointer.X >= 0 && pointer.X < map.GetWidth() && pointer.Y >= 0 && pointer.Y < map.GetHeight()))
        return;
    m_view.GetViewContext().CursorPoint = pointer;
    Paste(0, true, true, 1.0);
}

void CClipboardCommands::OnPasteAtContextPoint(wxCommandEvent&)
{
    Paste(0, true, true, 1.0);
}

void CClipboardCommands::PasteFromLayers()
{
    if (m_view.m_mainFrame)
        m_view.m_mainFrame->SetClipboardWasCut(false);
    Paste(4, true, true, 1.0);
}

// ---- the label's text --------------------------------------------------------------------------

void CClipboardCommands::CopyLabelText(bool cut)
{
    CLabelItem* label = m_view.m_doc ? m_view.GetInProgressLabel() : nullptr;
    if (!label)
        return;
    // The selected text; nothing selected, nothing taken.
    const std::wstring selected = label->GetSelectedText();
    if (selected.empty())
        return;
    bool handed = false;
    if (wxTheClipboard->Open()) {
        handed = wxTheClipboard->SetData(new wxTextDataObject(wxString(selected)));
        wxTheClipboard->Close();
    }
    // Cut takes the text away only once the clipboard holds it.
    if (cut && handed) {
        m_view.AddChangedArea(label->GetBounds(false), false);
        label->TypeCharacter(8);
        m_view.AddChangedArea(label->GetBounds(false), false);
        m_view.StartCaretBlink(true);
        m_view.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
    }
}

void CClipboardCommands::PasteIntoLabel()
{
    CLabelItem* label = m_view.m_doc ? m_view.GetInProgressLabel() : nullptr;
    if (!label || !wxTheClipboard->Open())
        return;
    wxTextDataObject data;
    const bool got = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (!got)
        return;
    m_view.AddChangedArea(label->GetBounds(false), false);
    label->InsertText(data.GetText().ToStdWstring());
    m_view.StartCaretBlink(true);
    m_view.AddChangedArea(label->GetBounds(false), false);
    m_view.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
}
