// The view object and its lifecycle, the coordinates and scrolling, and the
// services the main frame, the editing commands and the tools reach the
// document through.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/base/SelectionMemory.h"
#include "items/landmass/LandmassItem.h"
#include "library/MapTheme.h"
#include "records/LayerNode.h"
#include "records/ToolTable.h"
#include "render/GlobalHelpers.h"
#include "view/ArrangeCommands.h"
#include "view/AtlavantDocWx.h"
#include "document/MapRuler.h"
#include "view/ClipboardCommands.h"
#include "view/ItemNames.h"
#include "view/MapItems.h"
#include "view/MapCommands.h"
#include "view/MapWindow.h"
#include "view/OptionDialogs.h"
#include "view/OrderCommands.h"
#include "view/PaintHold.h"
#include "view/PathCommands.h"
#include "view/PrintCommands.h"
#include "view/SelectionCommandStates.h"
#include "view/ViewCommandIds.h"
#include "view/ViewCommands.h"
#include "view/ViewPainter.h"
#include "view/ViewToolServices.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewZoom.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <wx/app.h>
#include <wx/frame.h>  // before tabmdi.h, which needs the setup of wx/defs.h
#include <wx/aui/tabmdi.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>

wxIMPLEMENT_DYNAMIC_CLASS(CQLMView, wxView);

wxBEGIN_EVENT_TABLE(CQLMView, wxView)
    EVT_TIMER(1, CQLMView::OnCaretTimer)
    EVT_SET_CURSOR(CQLMView::OnSetCursor)
    // Edit menu.
    EVT_MENU(ID_DELETE, CQLMView::OnDelete)
    EVT_UPDATE_UI(ID_DELETE, CQLMView::OnUpdateDelete)
    EVT_MENU(ID_RELINK_IMAGE, CQLMView::OnRelinkImage)
    // The other menu commands are bound by the view's command objects
    // (ViewCommands.h).
wxEND_EVENT_TABLE()

CQLMView* CQLMView::s_activeView = nullptr;

namespace {

// The tab of a map: a document child frame of the AUI MDI kind.
using CMapChildFrame = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

// Truncation toward zero, as the canvas's integer sizes take it; values
// beyond the int range saturate.
int Trunc(double v)
{
    return TruncToInt(v);
}

// The in-progress items whose points mean a drawing has begun (those that
// hold their shape at the pointer count for a drawing in progress only).
const std::vector<ItemType>& DrawingTypes()
{
    static const std::vector<ItemType> types = GetTypesWhere([](const ItemTypeRow& row) { return row.drawing; });
    return types;
}

// The tools whose pen type the main frame's settings record gives.
bool ToolHasPen(int tool)
{
    return GetToolKind(tool) == 1 && GetItemTypeRow(ItemType(GetToolItemType(ToolId(tool)))).pen;
}

bool HasPoints(CItem* item)
{
    return item && item->GetPointCount() > 0;
}

}  // namespace

CQLMView* GetActiveView()
{
    CViewHost* host = GetViewHost();
    wxDocManager* manager = host ? host->GetDocumentManager() : nullptr;
    CQLMView* view = manager ? wxDynamicCast(manager->GetCurrentView(), CQLMView) : nullptr;
    return view ? view : host ? host->GetUpdatingView() : nullptr;
}

// ---- lifecycle ------------------------------------------------------------------------------

CQLMView::CQLMView() : m_caretTimer(this, 1)
{
    m_toolServices = std::make_unique<CViewToolServices>(*this);
    m_tools = std::make_unique<CViewTools>(*m_toolServices);
    m_commands = std::make_unique<CViewCommands>(*this);
    m_painter = std::make_unique<CViewPainter>(*this);
    m_cursors.Create();
    m_actionHint.Reset();
    m_mainFrame = GetViewHost();
    if (m_mainFrame) {
        m_featureLibrary = m_mainFrame->GetFeatureLibrary();
        m_textureLibrary = m_mainFrame->GetTextureLibrary();
        m_borderLibrary = m_mainFrame->GetBorderLibrary();
    }
    m_zoomSettings.Zoom = 1.0;
}

CQLMView::~CQLMView()
{
    if (m_mainFrame)
        PostToMainFrame(ViewDestroyedEvent);
    // A view closed without OnClose (its frame went first) must not stay the
    // remembered active view.
    if (s_activeView == this)
        s_activeView = nullptr;
    m_shoreline.Stop();
    m_caretTimer.Stop();
}

bool CQLMView::OnCreate(wxDocument* doc, long /*flags*/)
{
    wxAuiMDIParentFrame* parent = m_mainFrame ? m_mainFrame->GetParentFrame() : nullptr;
    if (!parent)
        parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxAuiMDIParentFrame);
    if (!parent)
        return false;
    // The tab, the frame's relayouts and the panes' updates that follow are
    // painted once, when they are done.
    HoldPaintsUntilIdle(parent);
    auto* frame = new CMapChildFrame(doc, this, parent, wxID_ANY, doc->GetUserReadableName());
    wxASSERT_MSG(frame == GetFrame(), "frame == GetFrame()");
    const int scrollRate = m_mainFrame ? m_mainFrame->GetAdvancedSettings().GetScrollRate() : 10;
    m_canvas = new CMapWindow(this, frame, scrollRate);
    if (auto* mapDoc = wxDynamicCast(doc, CAtlavantDocWx)) {
        m_doc = &mapDoc->GetMap();
    }
    m_shoreline.SetEventTarget(m_canvas, ShorelineReadyEvent);
    m_canvas->SetSize(frame->GetClientSize());
    frame->Show();
    return true;
}

void CQLMView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView)
{
    wxView::OnActivateView(activate, activeView, deactiveView);
    if (!activate || activeView == s_activeView)
        return;
    // A closed view's tab may still be activated while it goes away.
    if (!m_canvas || !m_canvas->GetView())
        return;
    auto* activated = wxDynamicCast(activeView, CQLMView);
    if (!activated || !m_mainFrame) {
        s_activeView = activated;
        return;
    }
    // The tree still shows the map that loses focus: keep its group states.
    if (s_activeView)
        s_activeView->StoreLayerGroupStates();
    if (CMapRuler* ruler = activated->GetRuler())
        ruler->SetUnit(m_mainFrame->GetRulerUnit());
    PostToMainFrame(RebuildLayersEvent);
    PostToMainFrame(LayerGroupStateEvent);
    PostToMainFrame(MiniMapUpdateEvent);
    PostToMainFrame(ViewActivatedEvent);
    PostSelectionChanged(0);
    s_activeView = activated;
}

bool CQLMView::OnClose(bool deleteWindow)
{
    const bool closed = wxView::OnClose(deleteWindow);
    if (!closed)
        return false;
    // The worker posts to the canvas: it ends before the canvas can go.
    m_shoreline.Stop();
    m_caretTimer.Stop();
    // A capture that no release gave back goes with the map: the toolkit's
    // stack of captures must not outlive the canvas.
    ReleaseCanvasCapture();
    if (m_canvas)
        m_canvas->DetachView();
    if (s_activeView == this)
        s_activeView = nullptr;
    if (m_mainFrame)
        PostToMainFrame(MiniMapUpdateEvent);
    return true;
}

wxPoint CQLMView::GetScrollPosition() const
{
    if (!m_canvas)
        return {0, 0};
    return m_canvas->GetDeviceScroll();
}

CViewContext& CQLMView::GetViewContext()
{
    CViewContext& context = m_mainFrame ? m_mainFrame->GetViewContext() : m_ownContext;
    context.ZoomSettings = m_zoomSettings;
    // Random variation (fractal edges, fills) draws on the engine of the
    // map shown, so that a seed repeats a drawing.
    context.Random = m_doc ? &m_doc->GetRandom() : nullptr;
    return context;
}

void CQLMView::ClearContextPoints()
{
    CViewContext& context = GetViewContext();
    const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
    context.DownPoint = Gdiplus::PointF(far, far);
    context.CursorPoint = Gdiplus::PointF(far, far);
}

void CQLMView::ApplyCursor()
{
    m_cursors.SetCursor(unsigned(GetViewContext().CursorId), m_canvas);
}

void CQLMView::OnSetCursor(wxSetCursorEvent&)
{
    ApplyCursor();
}

void CQLMView::ClearAllSelections(bool notify)
{
    if (DocVars()) {
        // Only what holds a selection is cleared; each parent's list of its
        // selected children leads to them. An item that holds none is at
        // rest: what a clear resets of it (its picked figure, grab, drag
        // and handle) only a selection uses, and a selection sets afresh;
        // the view's state reaches it when it is next drawn or asked.
        const CViewContext context(GetViewContext());
        for (const auto& top : DocVars()->GetItems()) {
            CItem* item = top.get();
            if (!item || (!item->IsSelected() && !item->HasSelectedChildren()))
                continue;
            item->SetSelected(false, Gdiplus::PointF(), context);
            item->ClearSelectedChildren();
        }
        // Clearing ends as a clear of an unselected item would.
        ForgetSelectedBeforeCall();
    }
    if (notify)
        PostSelectionChanged(0);
    if (m_doc)
        m_doc->SetLastEditKind(0);
    GetViewContext().PointsEditSettings.EditMode = POINT_EDIT_SELECT_ITEM;
    if (m_mainFrame)
        m_mainFrame->SetToolState(0);
}

void CQLMView::ResetDefaultFeature()
{
    // Nothing to do: the document keeps its default feature.
}

// ---- coordinates and scrolling ----------------------------------------------------------------

double CQLMView::GetContentScale() const
{
    return m_canvas ? m_canvas->GetContentScaleFactor() : 1.0;
}

CMapRuler* CQLMView::GetRuler() const
{
    return m_doc ? &m_doc->GetRuler() : nullptr;
}

Gdiplus::PointF CQLMView::GetRulerOffset() const
{
    const CMapRuler* ruler = GetRuler();
    if (!ruler || !ruler->IsShown())
        return {0, 0};
    return CMapRuler::GetOffset(GetContentScale());
}

Gdiplus::PointF CQLMView::GetCentringOffset(const wxSize& client, const wxSize& content) const
{
    const CAdvancedSettingsRecord settings =
        m_mainFrame ? m_mainFrame->GetAdvancedSettings() : CAdvancedSettingsRecord();
    if (!settings.GetCenterWhenZoomedOut())
        return {0, 0};
    const double x = content.x < client.x ? std::floor((client.x - content.x) * 0.5) : 0.0;
    const double y = content.y < client.y ? std::floor((client.y - content.y) * 0.5) : 0.0;
    return {Gdiplus::REAL(x), Gdiplus::REAL(y)};
}

wxSize CQLMView::GetContentSize(double zoom) const
{
    if (!DocVars())
        return {0, 0};
    const wxSize map = DocVars()->GetMapSettings().Size;
    // At most a quarter of the int range, so that the ruler band, the
    // centring and the scroll position added to it stay in range at any zoom.
    constexpr double kMaxSide = INT_MAX / 4;
    return {Trunc(std::min(map.x * zoom, kMaxSide)), Trunc(std::min(map.y * zoom, kMaxSide))};
}

Gdiplus::PointF CQLMView::GetMapOrigin(double zoom) const
{
    const Gdiplus::PointF r = GetRulerOffset();
    const Gdiplus::PointF o =
        GetCentringOffset(m_canvas ? m_canvas->GetDeviceSize() : wxSize(), GetContentSize(zoom));
    return {r.X + o.X, r.Y + o.Y};
}

wxSize CQLMView::GetVirtualSizeFor(double zoom) const
{
    const wxSize content = GetContentSize(zoom);
    int width = content.x;
    int height = content.y;
    const CMapRuler* ruler = GetRuler();
    if (ruler && ruler->IsShown()) {
        const Gdiplus::PointF band = CMapRuler::GetOffset(GetContentScale());
        width = Trunc(width + band.X);
        height = Trunc(height + band.Y);
    }
    return {width, height};
}

void CQLMView::UpdateVirtualSize()
{
    if (!m_canvas)
        return;
    const wxPoint scroll = GetScrollPosition();
    const wxSize size = GetVirtualSizeFor(GetZoom());
    m_canvas->SetDeviceVirtualSize(size);
    m_canvas->ScrollToDevice(std::min(scroll.x, size.x), std::min(scroll.y, size.y));
}

Gdiplus::PointF CQLMView::DeviceToMap(const Gdiplus::PointF& p) const
{
    const double z = GetZoom();
    const wxPoint s = GetScrollPosition();
    const Gdiplus::PointF origin = GetMapOrigin(z);
    return {Gdiplus::REAL((s.x + p.X) / z - origin.X / z), Gdiplus::REAL((s.y + p.Y) / z - origin.Y / z)};
}

wxRect CQLMView::MapToDeviceRect(int drawMode, const Gdiplus::RectF& m)
{
    const double z = GetViewContext().GetZoom();
    const wxPoint s = GetScrollPosition();
    const wxSize content = GetContentSize(z);
    const Gdiplus::PointF origin = GetMapOrigin(z);
    const double x = m.X * z - s.x + origin.X;
    const double y = m.Y * z - s.y + origin.Y;
    const double w = m.Width * z;
    const double h = m.Height * z;
    if (drawMode != DRAW_TEMP_ITEMS && drawMode != DRAW_FEATURE_PREVIEW && drawMode != DRAW_BOX_SELECT)
        return {Trunc(x), Trunc(y), Trunc(w), Trunc(h)};
    // Previews stay inside the map's own area on the window.
    const double mapLeft = origin.X;
    const double mapTop = origin.Y;
    const double left = std::max(x, mapLeft);
    const double right = std::min(x + w, content.x + mapLeft);
    const double top = std::max(y, mapTop);
    const double bottom = std::min(y + h, content.y + mapTop);
    if (right - left <= FLT_EPSILON || bottom - top <= FLT_EPSILON)
        return {0, 0, 0, 0};
    return {Trunc(left), Trunc(top), Trunc(right - left), Trunc(bottom - top)};
}

Gdiplus::RectF CQLMView::GetDragRect(const Gdiplus::PointF& p)
{
    const Gdiplus::PointF a = GetViewContext().DownPoint;
    // An axis without motion keeps the press point with no extent, so the
    // rectangle stays where the drag began.
    auto axis = [](Gdiplus::REAL from, Gdiplus::REAL to, Gdiplus::REAL& origin, Gdiplus::REAL& extent) {
        origin = std::min(from, to);
        extent = std::fabs(to - from);
    };
    Gdiplus::RectF rect;
    axis(a.X, p.X, rect.X, rect.Width);
    axis(a.Y, p.Y, rect.Y, rect.Height);
    return rect;
}

void CQLMView::ScrollTo(int x, int y)
{
    m_heldPlace.reset();
    if (m_canvas)
        m_canvas->ScrollToDevice(x, y);
}

void CQLMView::HoldPlaceThroughResize()
{
    if (m_canvas)
        m_heldPlace = HeldPlace{GetScrollPosition(), m_canvas->GetDeviceSize(), GetZoom()};
}

wxSize CQLMView::GetScrollRange() const
{
    if (!m_canvas)
        return {0, 0};
    return m_canvas->GetDeviceScrollRange();
}

// ---- services ---------------------------------------------------------------------------------

CItem* CQLMView::GetInProgressItem(int itemType) const
{
    return MapItems::InProgressItem(m_doc, itemType);
}

CItemProperties* CQLMView::GetDefaultProperties(int itemType) const
{
    return MapItems::InProgressRecord(m_doc, itemType);
}

bool CQLMView::ChangeDefaultProperties(int itemType, const std::function<void(CItemProperties&)>& change)
{
    return MapItems::ChangeInProgressRecord(m_doc, itemType, change);
}

bool CQLMView::HasActiveDrawing()
{
    if (!m_doc)
        return false;
    for (ItemType type : DrawingTypes())
        if (!GetItemTypeRow(type).hoverShape && HasPoints(m_doc->GetWorkingItem(type)))
            return true;
    // A label being placed along a path has points too.
    if (HasPoints(m_doc->GetWorkingItem(ItemType::Label)) || m_doc->GetMeasureToolItem().GetPointCount() > 0)
        return true;
    return m_tools->Chosen().HasDrawingToFinish();
}

bool CQLMView::IsDrawingInProgress()
{
    if (!m_doc)
        return false;
    for (ItemType type : DrawingTypes())
        if (HasPoints(m_doc->GetWorkingItem(type)))
            return true;
    if (m_doc->GetMeasureToolItem().GetPointCount() > 0)
        return true;
    return HasPoints(m_doc->GetWorkingItem(ItemType::Partition));
}

int CQLMView::GetCurrentPenType()
{
    const CViewContext& context = GetViewContext();
    if (context.ToolKind != 1 || !ToolHasPen(context.ToolId) || !m_mainFrame)
        return kNoPenType;
    const CToolSettings* settings = m_mainFrame->GetToolSettings(context.ToolId);
    return settings ? settings->PenType : kNoPenType;
}

void CQLMView::SetSelectionToolSettings(const CSelectionToolSettings& settings)
{
    if (m_mainFrame)
        m_mainFrame->GetSelectionToolSettings() = settings;
    GetViewContext().SelectionSettings = settings;
}

CDocVars* CQLMView::DocVars() const
{
    // Asked each time: opening a file gives the document new variables.
    return m_doc ? &m_doc->GetDocVars() : nullptr;
}

CMapSettings CQLMView::GetMapSettings() const
{
    return DocVars() ? DocVars()->GetMapSettings() : CMapSettings();
}

CCanvasProperties CQLMView::GetCanvasProperties() const
{
    return DocVars() ? DocVars()->GetCanvas().CopyProperties() : CCanvasProperties();
}

CShorelineSettings CQLMView::GetShorelineSettings() const
{
    return DocVars() ? DocVars()->GetShorelineSettings() : CShorelineSettings();
}

std::unique_ptr<CMapTheme> CQLMView::GetCurrentTheme() const
{
    auto theme = std::make_unique<CMapTheme>();
    if (!DocVars())
        return theme;
    theme->SetMapSettings(DocVars()->GetMapSettings());
    theme->SetProperties(DocVars()->GetCanvas().CopyProperties().Clone());
    m_doc->PutCurrentRecords(*theme, true);
    return theme;
}

void CQLMView::DrawShoreline(const Gdiplus::RectF& dirty)
{
    if (!DocVars() || !m_shoreline.GetSettings().GetShow())
        return;
    PostToMainFrame(ShorelineStatusEvent, 1);
    m_shoreline.Update(DocVars()->GetMapSettings().Size, DocVars()->GetItems(), GetViewContext().PreviewQuality,
                       true, 1.0, dirty);
}

void CQLMView::RenumberGroups(std::vector<CItem*>& items)
{
    if (!m_doc)
        return;
    const int first = m_doc->GetNextGroupId();
    // The copies and what they hold: a room's children copied with it are
    // grouped among themselves, not with those of the room copied.
    std::vector<CItem*> all;
    std::function<void(CItem*)> gather = [&](CItem* item) {
        if (!item)
            return;
        all.push_back(item);
        std::vector<CItem*> children;
        item->CollectChildren(children);
        for (CItem* child : children)
            gather(child);
    };
    for (CItem* item : items)
        gather(item);
    // Ids from the first free one on stay; new ids go round them, and the
    // next free id ends above all of them.
    std::set<int> kept;
    for (CItem* item : all)
        if (item->IsGrouped() && item->GetGroupId() >= first)
            kept.insert(item->GetGroupId());
    int next = first;
    std::unordered_map<int, int> renamed;
    for (CItem* item : all) {
        if (!item || !item->IsGrouped() || item->GetGroupId() >= first)
            continue;
        auto found = renamed.find(item->GetGroupId());
        if (found == renamed.end()) {
            while (kept.count(next))
                ++next;
            found = renamed.emplace(item->GetGroupId(), next++).first;
        }
        item->SetGroupId(found->second);
    }
    if (!kept.empty())
        next = std::max(next, *kept.rbegin() + 1);
    m_doc->SetNextGroupId(next);
}

void CQLMView::SnapStrokeToGrid(CItem* item)
{
    if (!item || !m_doc || m_snapMode != SNAP_CENTER || !m_doc->GetGrid().IsShown() ||
        GetViewContext().ControlDown)
        return;
    // No walk along the cells is made: the stroke keeps its points.
}

CItem* CQLMView::FindLayerNodeItem(const CLayerNode& node) const
{
    if (!DocVars())
        return nullptr;
    const auto& items = DocVars()->GetItems();
    const int root = node.GetRootIndex();
    if (root < 0 || size_t(root) >= items.size() || !items[size_t(root)])
        return nullptr;
    CItem* top = items[size_t(root)].get();
    if (node.GetItemIndex() < 0 && node.GetLevel1Index() < 0)
        return top;
    return top->GetChildByNode(node);
}

void CQLMView::OnSize(wxSizeEvent& event)
{
    if (m_doc && !m_gesture.IsZooming() && m_canvas) {
        m_canvas->SetDeviceVirtualSize(GetVirtualSizeFor(GetZoom()));
        if (m_heldPlace && m_canvas->GetDeviceSize() == m_heldPlace->client) {
            if (GetZoom() == m_heldPlace->zoom)
                m_canvas->ScrollToDevice(m_heldPlace->scroll.x, m_heldPlace->scroll.y);
            m_heldPlace.reset();
        }
    }
    PostToMainFrame(CanvasResizedEvent);
    event.Skip();
}
