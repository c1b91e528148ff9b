// The map view's reactions to the document and the frame: updates and the
// first set-up, the titles, the deferred refresh, the label styles and the
// theme, and the layers window's group states. The shoreline's notice, the
// caret timer and the touch gestures change nothing today. The toolbars'
// records by the tool they belong to.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/WindroseUpdate.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "library/MapTheme.h"
#include "records/ItemTypes.h"
#include "records/ToolTable.h"
#include "view/ArrangeCommands.h"
#include "view/MapWindow.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <wx/aui/tabmdi.h>
#include <wx/event.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The in-progress items that draw with the view's texture source.
const std::vector<ItemType>& TexturedDrawingTypes()
{
    static const std::vector<ItemType> types =
        GetTypesWhere([](const ItemTypeRow& row) { return row.viewTextures; });
    return types;
}

}  // namespace

void CQLMView::OnUpdate(wxView* /*sender*/, wxObject* /*hint*/)
{
    if (!m_ready) {
        // The first update sets the view up for its document.
        if (m_canvas)
            m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));
        GetViewContext().CursorId = 0;
        if (m_mainFrame)
            m_mainFrame->SetUpdatingView(this);
        if (DocVars()) {
            if (CItem* feature = GetInProgressItem(int(ItemType::Feature)))
                ItemCast<CFeatureItem>(feature)->SetPictureLibrary(m_featureLibrary);
            CMapCanvas& canvas = DocVars()->GetCanvas();
            canvas.ApplyProperties(canvas.CopyProperties());
            canvas.SetPictureLibrary(m_textureLibrary);
        }
        PostToMainFrame(DocumentUpdatedEvent);
        PostToMainFrame(RebuildLayersEvent);
        if (DocVars()) {
            PushViewContextToItems(true);
            UpdateWindroses(*m_doc);
            // Every item on the map, or within one map size of it, rebuilds
            // its cached drawing when it is first drawn: each landmass when
            // it is (most lie outside the part shown), the map root's
            // children as the tiles they meet are, the rest of them while
            // the program waits for the user (a dungeon's or a town's items
            // are all the root's).
            const RectF area = CLandmassItem::FirstShownArea(GetMapSettings().Size);
            if (GetItemCount() > 0)
                Top(0)->DeferPictures(area);
            for (int i = 1; i < GetItemCount(); ++i)
                if (CParentItem::RectsMeet(Top(i)->GetBounds(false), area))
                    Top(i)->DeferPictures(area);
            // The map's label styles first: the pictures are then built
            // with them, once.
            ApplyLabelStyles(CLabelStyleSet(DocVars()->GetLabelStyles()), false);
            RefreshItemsInRect(true, true, nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, area);
            for (ItemType type : TexturedDrawingTypes())
                if (CItem* item = GetInProgressItem(int(type)))
                    item->SetTextureSource(m_textureLibrary);
            ResetDefaultFeature();
            DeselectAll(true, false, nullptr);
            m_shoreline.SetPictureLibrary(m_textureLibrary);
            m_shoreline.SetSettings(DocVars()->GetShorelineSettings());
            DrawShoreline(RectF(0, 0, 0, 0));
        }
        if (m_mainFrame)
            m_mainFrame->SetUpdatingView(nullptr);
        m_ready = true;
    }
    if (DocVars()) {
        UpdateVirtualSize();
        if (GetItemCount() > 0)
            Top(0)->SetMapSize(GetMapSettings().Size);
    }
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
}

void CQLMView::OnChangeFilename()
{
    wxWindow* frame = GetFrame();
    wxDocument* doc = GetDocument();
    if (!frame || !doc)
        return;
    wxString title = doc->GetUserReadableName();
    if (doc->IsModified())
        title += wxS("*");
    frame->SetLabel(title);
    if (auto* child = wxDynamicCast(frame, wxAuiMDIChildFrame))
        child->SetTitle(title);
    else if (auto* window = wxDynamicCast(frame, wxTopLevelWindow))
        window->SetTitle(title);
    if (m_canvas)
        m_canvas->SetLabel(title);
    // The window is titled after the map shown: a map behind it that
    // changes its name or modified mark (one closed from its tab without
    // saving) retitles only its own tab.
    if (GetActiveView() != this)
        return;
    if (wxAuiMDIParentFrame* main = m_mainFrame ? m_mainFrame->GetParentFrame() : nullptr) {
        const wxString mainTitle = title + wxS(" - Quillmere");
        main->SetLabel(mainTitle);
        main->SetTitle(mainTitle);
    }
}

void CQLMView::OnDeferredRefresh()
{
    PostToMainFrame(ShorelineStatusEvent, 0);
    TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
}

void CQLMView::ApplyLabelStyles(const CLabelStyleSet& styles, bool rebuild)
{
    if (!DocVars())
        return;
    DocVars()->GetLabelStyles() = styles;
    const auto shared = std::make_shared<const CLabelStyleSet>(styles);
    for (int i = GetItemCount() - 1; i >= 0; --i)
        Top(i)->SetLabelStyles(shared, rebuild);
}

void CQLMView::ApplyTheme()
{
    if (!m_doc)
        return;
    CMapTheme theme = m_doc->GetTheme();
    for (int i = 0; i < GetItemCount(); ++i)
        Top(i)->ApplyTheme(theme);
}

// The worker finished the newest request: the status clears and the map
// is drawn with the new effect.
void CQLMView::OnShorelineReady(wxThreadEvent&)
{
    OnDeferredRefresh();
}

void CQLMView::OnSnapModeChoice(wxCommandEvent& event)
{
    const wxString chosen = event.GetString();
    if (chosen == _("No Snap"))
        m_snapMode = SNAP_OFF;
    else if (chosen == _("Snap Edge"))
        m_snapMode = SNAP_EDGE;
    else if (chosen == _("Snap Center"))
        m_snapMode = SNAP_CENTER;
}

void CQLMView::StoreLayerGroupStates()
{
    if (m_mainFrame)
        SetLayerStates(m_mainFrame->GetLayerGroupStates());
}

// A toolbar's record for its tool goes to the tool's object, which keeps it
// and hands it on. The canvas takes the focus afterwards when the record
// asks for it, whatever the tool.
void CQLMView::ApplyToolSettings(const CToolSettings& settings, ToolId tool)
{
    const bool focusCanvas = settings.FocusCanvas;
    m_tools->Of(tool).TakeSettings(tool, settings);
    if (focusCanvas)
        FocusCanvas();
}

void CQLMView::Retool(bool finishDrawing)
{
    const CViewContext& context = GetViewContext();
    const int tool = context.ToolId;
    const int toolKind = context.ToolKind;
    if (finishDrawing)
        FinishDrawing(tool, toolKind, true, false, false);
    PostToMainFrame(ToolChangedEvent, tool, toolKind);
}

void CQLMView::ApplySelectionToolSettings(const CSelectionToolSettings& settings, bool transform)
{
    CSelectionToolSettings& kept = GetViewContext().SelectionSettings;
    // The frame's one record of the selection tools, which it hands back to
    // their toolbars at the next switch.
    CSelectionToolSettings* stored = m_mainFrame ? &m_mainFrame->GetSelectionToolSettings() : nullptr;
    const CSelectionToolSettings before = stored ? *stored : kept;
    CSelectionToolSettings taken = settings;
    const bool finite = std::isfinite(settings.Rotation) && std::isfinite(settings.Width) &&
                        std::isfinite(settings.Height);
    // A record whose angle or size is no number changes nothing at all.
    if (transform && !finite)
        return;
    if (transform && settings.Rotation != before.Rotation) {
        if (settings.ClearAngle) {
            // The record takes the angle without turning anything: turns
            // from now on start from it.
            taken.ClearAngle = false;
            TriggerScreenUpdate(2, nullptr, PointF(-1, -1));
        } else {
            kept = taken;
            Commands().Arrange().RotateSelection(settings.Rotation - before.Rotation);
        }
    } else if (transform && (settings.Width != before.Width || settings.Height != before.Height)) {
        Commands().Arrange().ScaleSelection(settings.Width, settings.Height);
        TriggerScreenUpdate(1, nullptr, PointF(-1, -1));
    }
    if (stored)
        *stored = taken;
    kept = taken;
}
