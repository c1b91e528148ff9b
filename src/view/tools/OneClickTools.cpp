// The link tool and the tools that place their item with one click: their
// presses and hovers.
#include "view/tools/PlacementTools.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "items/landmass/LandmassItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/walltower/WallTowerItem.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "render/DataFolders.h"
#include "view/ActionHint.h"
#include "view/MessageBoxes.h"
#include "view/RedrawQueue.h"
#include "view/ViewEvents.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

#include <cmath>
#include <numbers>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kLink = int(ItemType::Link);

// Left and top edges inside, right and bottom outside.
bool BoundsHold(const RectF& r, const PointF& p)
{
    // With X 10 and Width 20, 10 and 29.9 are inside and 30 is not, so a point on the edge shared
    // by two adjoining rectangles falls in just one of them. A rectangle of zero width or height
    // holds no point.
    return p.X >= r.X && p.X < r.X + r.Width && p.Y >= r.Y && p.Y < r.Y + r.Height;
}

}  // namespace

// ---- the link tool -----------------------------------------------------------------------------------

void CLinkTool::Press(PointF& p, const wxMouseEvent&)
{
    // While the hint mode is HINT_NONE the press is ignored and no file dialog opens.
    if (Hint().GetMode() != HINT_NONE)
        OnLinkToolDown(p);
}

void CLinkTool::Hover(const PointF& raw)
{
    // The link goes to cell centres in either grid mode.
    LinkToolHover(SnapHoverPoint(raw, true));
}

const wxString& CLinkTool::GetLinkFileFilter()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Descriptions and patterns alternate between the bars, and a new format also
    // belongs in the pattern of the first entry.
    static const wxString filter =
        wxS("All Supported Formats|*.qlm;*.pdf;*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif|"
            "Quillmere (*.qlm)|*.qlm|PDF (*.pdf)|*.pdf|PNG (*.png)|*.png|"
            "JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|TIFF (*.tif;*.tiff)|*.tif;*.tiff|"
            "BMP (*.bmp)|*.bmp|GIF (*.gif)|*.gif||");
    return filter;
}

void CLinkTool::OnLinkToolDown(const PointF& point)
{
    auto* link = Doc() ? ItemCast<CLinkItem>(GetInProgressItem(kLink)) : nullptr;
    if (!link)
        return;
    link->SetViewState(CViewContext(Context()));
    // The link takes its place before the dialog opens. Cancelling leaves the in-progress link
    // there, but neither its file nor the map changes.
    link->MoveTo(point, false);
    wxString path;
    {
        // The inner scope destroys the dialog before the link is placed; only the path outlives
        // it.
        wxFileDialog dialog(nullptr, wxASCII_STR(wxFileSelectorPromptStr), GetChooserFolder(Doc()->GetFilePath()),
                            wxString(), GetLinkFileFilter(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK)
            return;
        path = dialog.GetPath();
    }
    if (path.empty())
        return;
    CLinkProperties record;
    // Starting from the link's own properties keeps everything but the file as it was set.
    record = link->CopyProperties();
    record.SetFile(path);
    link->ApplyProperties(&record);
    m_services.PlaceLink(link);
}

void CLinkTool::LinkToolHover(const PointF& point)
{
    auto* link = Doc() ? ItemCast<CLinkItem>(GetInProgressItem(kLink)) : nullptr;
    if (link) {
        // Taken before the move: both the old and the new bounds must be redrawn, or the preview
        // would leave a trace at its last position.
        const RectF before = link->GetDrawnBounds(true);
        link->SetCursorPosition(point);
        link->MoveTo(point, true);
        Redraw().Invalidate(before);
        Redraw().Invalidate(link->GetDrawnBounds(true));
        m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
    }
    // The cursor is set even when there is no link to preview.
    Context().CursorId = 10;
}


// ---- the tools that place with one click ------------------------------------------------------------

void COneClickTool::Press(PointF& p, const wxMouseEvent&)
{
    if (Hint().GetMode() == HINT_NONE)
        return;
    switch (m_kind) {
    case Kind::Opening:
        PressOpeningTool(p);
        break;
    case Kind::WallTower:
        PressWallTowerTool(p);
        break;
    case Kind::Windrose:
        PressWindroseTool(p);
        break;
    }
}

CViewTool::GridSnap COneClickTool::PressGridSnap() const
{
    // Openings and wall towers take the press unsnapped. Their host is searched for at that very
    // point, and a shift to the grid could miss the wall.
    return m_kind == Kind::Windrose ? GridSnap::ByMode : GridSnap::None;
}

// Decides whether the in-progress item may be placed. It needs both a stroke start, which the
// press sets with BeginStroke, and a host. With announce false the answer is the same but nothing
// is reported; an item without a stroke start is refused silently in either case.
bool COneClickTool::CommitsDrawing(CItem& item, const CToolSettings*, bool announce)
{
    bool placed = false;
    bool hosted = false;
    // The hover keeps the item at the pointer on the wall there: only the
    // click places it.
    if (!m_pressing)
        return false;
    if (m_kind == Kind::Opening) {
        // An opening also needs a shape where it sits on its host.
        if (auto* opening = ItemCast<CDoorWinItem>(&item)) {
            placed = opening->HasStrokeStart();
            hosted = opening->FitsOnHost();
        }
    } else if (m_kind == Kind::WallTower) {
        if (const auto* tower = ItemCast<CWallTowerItem>(&item)) {
            placed = tower->HasStrokeStart();
            hosted = tower->HasHost();
        }
    }
    // A placement that works takes back what a near miss said.
    if (placed && hosted && announce && m_kind == Kind::Opening) {
        // The event carries no text, so it blanks the field that the near miss below writes to.
        wxCommandEvent status(StatusTextEvent, kStatusMessageField);
        SendToMainFrame(status);
    }
    if (placed && !hosted && announce) {
        // The canvas must not hold the mouse capture when the message box opens.
        m_services.ReleaseCanvasCapture();
        if (m_kind == Kind::Opening) {
            // Said in the status bar: a box would take the clicks that
            // follow a near miss.
            wxCommandEvent status(StatusTextEvent, kStatusMessageField);
            status.SetString(_("This item can only be placed on a wall."));
            SendToMainFrame(status);
        } else {
            ShowMessageBox(_("This item can only be placed on a city wall item."), false);
        }
    }
    return placed && hosted;
}

int COneClickTool::StartCursor() const
{
    return m_kind == Kind::Opening ? 0 : CDrawingTool::StartCursor();
}

// Only the wall tower reacts to a drag, and only once the pointer has left the context's cursor
// point. The raw point is returned for every kind, without snapping.
PointF COneClickTool::Drag(const PointF& raw, const PointF&)
{
    // A wall tower drags as the pens do.
    if (m_kind == Kind::WallTower && !raw.Equals(Context().CursorPoint))
        DragPen(raw, GetInProgressItem(GetToolItemType(TOOL_WALL_TOWER)), SettingsOf(TOOL_WALL_TOWER),
                               Context().ControlDown);
    return raw;
}

void COneClickTool::Hover(const PointF& raw)
{
    const PointF p = SnapHoverPoint(raw, false);
    switch (m_kind) {
    case Kind::Opening:
        OpeningToolHover(p);
        break;
    case Kind::WallTower:
        WallTowerToolHover(p);
        break;
    case Kind::Windrose: {
        // The windrose previews with a plain record: only its position
        // matters.
        CItem* item = GetInProgressItem(GetToolItemType(TOOL_WINDROSE));
        CToolSettings plain;
        HoverFixedSizeShape(p, item, &plain, GetDefaultProperties(GetToolItemType(TOOL_WINDROSE)));
        if (item)
            item->BeginStroke(p);
        break;
    }
    }
}

void COneClickTool::PressOpeningTool(const PointF& pressed)
{
    // The same search as in the hover, so a click close to a wall places the opening where the
    // preview showed it.
    const PointF point = OpeningPlaceNear(pressed);
    if (CItem* opening = HostedItemAtPress<CDoorWinItem>(point, int(ItemType::DoorWindow), OpeningHostAt(point))) {
        opening->MoveCenterTo(point, false);
        opening->BeginStroke(point);
    }
    // Runs even when no host was found: CommitsDrawing then refuses the opening and reports the
    // near miss.
    PlaceByPress();
}

void COneClickTool::PressWallTowerTool(const PointF& point)
{
    if (CItem* tower = HostedItemAtPress<CWallTowerItem>(point, int(ItemType::WallTower), CityWallAt(point)))
        tower->BeginStroke(point);
    PlaceByPress();
}

// CommitsDrawing accepts an item only while m_pressing is set. The guard's destructor clears the
// flag on every way out, an exception included, so a later hover cannot place anything.
void COneClickTool::PlaceByPress()
{
    struct Pressing {
        bool& flag;
        explicit Pressing(bool& f) : flag(f) { flag = true; }
        ~Pressing() { flag = false; }
    } pressing(m_pressing);
    m_services.RunFinishSequence(true);
}

void COneClickTool::PressWindroseTool(const PointF& point)
{
    // The working windrose takes the point; the finish sequence commits it.
    if (CItem* windrose = GetInProgressItem(int(ItemType::Windrose))) {
        windrose->BeginStroke(point);
        windrose->AddDrawingPoint(point);
        windrose->SetViewState(CViewContext(Context()));
    }
    m_services.RunFinishSequence(true);
}

// Searches only the topmost shown landmass whose bounds hold the point. If items 3 and 1 overlap
// there, only 3 is asked, and item 1 is not tried even when 3 has no host. A child of the map root
// at the point overrides that result, even with null.
CItem* COneClickTool::FindHoverHost(const PointF& p, const std::function<CItem*(CLandmassItem&)>& search)
{
    // Top(0) is used without a check further down, so an empty list has to leave here.
    if (GetItemCount() == 0)
        return nullptr;
    CItem* host = nullptr;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* land = Top(i);
        if (land->IsShown() && BoundsHold(land->GetBounds(false), p)) {
            host = search(*land);
            break;
        }
    }
    // A visible child of the map root under the point: the map root answers.
    if (Top(0)->FindChildAt(p, CViewContext(Context()), nullptr, false))
        host = search(*Top(0));
    return host;
}

// Moves the preview of an opening or a wall tower to the point and ties it to whatever host the
// search finds there. The cursor tells the user the result: 0 with a host, 19 without one.
template <class T>
void COneClickTool::HoverHostedItem(const PointF& p, int type, const std::function<CItem*(CLandmassItem&)>& search)
{
    auto* item = Doc() ? ItemCast<T>(GetInProgressItem(type)) : nullptr;
    if (!item)
        return;
    item->BeginStroke(p);
    // Set at each hover, null included, so an item that leaves its wall does not keep the old
    // host.
    item->SetHost(FindHoverHost(p, search));
    Redraw().Invalidate(item->GetDrawnBounds(true));
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
    Context().CursorId = item->HasHost() ? 0 : 19;
}

// Returns the in-progress item with a host for the press, or null if there is no document or no
// item of type T. A null host is possible when the search finds no wall.
template <class T>
T* COneClickTool::HostedItemAtPress(const PointF& p, int type, const std::function<CItem*(CLandmassItem&)>& search)
{
    auto* item = Doc() ? ItemCast<T>(GetInProgressItem(type)) : nullptr;
    // A host the item already holds is kept as long as its id is still found. Otherwise, as on a
    // click without a hover before it, the search runs at the press point.
    if (item && !item->FindHeldHost([this](int id) { return FindItemById(id); }))
        item->SetHost(FindHoverHost(p, search));
    return item;
}

std::function<CItem*(CLandmassItem&)> COneClickTool::OpeningHostAt(const PointF& p)
{
    // The point is captured by value, because the returned function may outlive the reference
    // passed in. CityWallAt does the same.
    return [p](CLandmassItem& land) -> CItem* { return land.FindOpeningHost(p); };
}

std::function<CItem*(CLandmassItem&)> COneClickTool::CityWallAt(const PointF& p)
{
    return [p](CLandmassItem& land) -> CItem* { return land.FindCityWallAt(p); };
}

// Returns the point itself if an opening host is there, else the nearest ring point that has one,
// up to six screen pixels away. With no wall in reach the point comes back unchanged, so callers
// must still check for a host.
PointF COneClickTool::OpeningPlaceNear(const PointF& p)
{
    if (FindHoverHost(p, OpeningHostAt(p)))
        return p;
    // Rings a screen pixel apart, the nearest first, each walked in steps
    // of less than a pixel at its radius.
    constexpr int kSnapPixels = 6;
    // On the widest ring the circumference is about 37.7 pixels, so 48 steps lie about 0.79 pixel
    // apart. More rings would need more steps to stay below one pixel.
    constexpr int kSteps = 48;
    const double zoom = GetZoom();
    // Guards the division below; written this way round, the test also catches a zoom that is not
    // a number.
    if (!(zoom > 0))
        return p;
    for (int ring = 1; ring <= kSnapPixels; ++ring) {
        // Screen pixels become map units: at zoom 2, ring 1 has radius 0.5 and ring 6 has radius
        // 3.
        const double radius = ring / zoom;
        for (int step = 0; step < kSteps; ++step) {
            const double angle = 2 * std::numbers::pi * step / kSteps;
            const PointF q(Gdiplus::REAL(p.X + radius * std::cos(angle)), Gdiplus::REAL(p.Y + radius * std::sin(angle)));
            if (FindHoverHost(q, OpeningHostAt(q)))
                return q;
        }
    }
    return p;
}

void COneClickTool::OpeningToolHover(const PointF& pointer)
{
    const PointF point = OpeningPlaceNear(pointer);
    HoverHostedItem<CDoorWinItem>(point, int(ItemType::DoorWindow), OpeningHostAt(point));
}

void COneClickTool::WallTowerToolHover(const PointF& point)
{
    HoverHostedItem<CWallTowerItem>(point, int(ItemType::WallTower), CityWallAt(point));
}

void COneClickTool::TakeSettings(ToolId tool, const CToolSettings& settings)
{
    if (m_kind != Kind::WallTower) {
        CDrawingTool::TakeSettings(tool, settings);
        return;
    }
    // Stored record and in-progress item are updated separately, so either may be missing without
    // stopping the other.
    if (CToolSettings* stored = SettingsOf(tool))
        stored->Assign(settings);
    // The tower's shape comes with the record (the item keeps DrawShape in
    // its copy of it).
    if (CItem* item = GetInProgressItem(GetToolItemType(tool)))
        item->ApplyToolSettings(settings);
}

CToolSettings* COneClickTool::ShownSettings(ToolId tool) const
{
    // Openings and windroses have no settings to show, so callers must expect null for them.
    return m_kind == Kind::WallTower ? CDrawingTool::ShownSettings(tool) : nullptr;
}
