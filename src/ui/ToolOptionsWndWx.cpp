#include "ui/ToolOptionsWndWx.h"

#include "records/ToolId.h"
#include "records/ToolSettings.h"
#include "ui/ItemTypeUiFactories.h"
#include "ui/ShownIdle.h"
#include "ui/toolbars/LandmassToolbar.h"

#include <wx/button.h>
#include <wx/control.h>
#include <wx/display.h>
#include <wx/intl.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

static_assert(CToolOptionsWndWx::kToolbarCount == kOptionsToolbarCount);

// The window the toolbars lie in: as large as the shown one asks, though
// the pane may give it less and so cut the toolbar at its right edge.
class CToolbarView : public wxPanel {
public:
    explicit CToolbarView(wxWindow* parent)
        : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
    {
    }
    wxWindow* shown = nullptr;
    // The bars of the tools not picked left out of the idle passes.
    bool SendIdleEvents(wxIdleEvent& event) override { return SendIdleEventsToShown(*this, event); }

protected:
    wxSize DoGetBestSize() const override { return shown ? shown->GetBestSize() : wxSize(0, 0); }
};

// The overflow button's arrow: on to the rest of the bar, or back to its
// start.
wxString Arrow(bool back)
{
    return wxString(wxUniChar(back ? 0x00AB : 0x00BB));
}

// Each control shown in window (the controls of a panel in it too), with
// its box where window lies at origin.
void ForEachControl(const wxWindow& window, wxPoint origin, const std::function<void(const wxRect&)>& each)
{
    for (const wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        const wxRect box(child->GetPosition() + origin, child->GetSize());
        if (dynamic_cast<const wxControl*>(child) || child->GetChildren().empty())
            each(box);
        else
            ForEachControl(*child, box.GetPosition(), each);
    }
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CToolOptionsWndWx, wxPanel);

wxBEGIN_EVENT_TABLE(CToolOptionsWndWx, wxPanel)
wxEND_EVENT_TABLE()

CToolOptionsWndWx::CToolOptionsWndWx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

CToolOptionsWndWx::~CToolOptionsWndWx() = default;

void CToolOptionsWndWx::Init()
{
    m_toolbarSizer = nullptr;
    m_view = nullptr;
    m_shown = nullptr;
    m_overflow = nullptr;
    m_offset = 0;
    m_toolbars.fill(nullptr);
    m_made.fill(false);
    m_sized = false;
    m_currentKind = 0;
    m_currentTool = TOOL_NONE;
    m_handOver = ToolbarHandOver();
    m_iconSize = 0;
    m_iconColorSet = 0;
}

bool CToolOptionsWndWx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CToolOptionsWndWx::CreateControls()
{
    m_toolbarSizer = new wxBoxSizer(wxHORIZONTAL);
    m_view = new CToolbarView(this);
    m_toolbarSizer->Add(m_view, 0, wxEXPAND, 0);
    SetSizer(m_toolbarSizer);
    // Placed by FitToRoom, outside the sizer; shown only when needed.
    m_overflow = new wxButton(this, wxID_ANY, Arrow(false), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_overflow->SetToolTip(_("Show the rest of the bar"));
    m_overflow->Hide();
    m_overflow->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowMore(); });
    Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        if (wxWindow* control = event.GetWindow(); control && control != m_overflow)
            ShowFocused(*control);
        event.Skip();
    });
    // Every toolbar is made when its tool is first picked; the pane's height
    // is measured without them (SetIconSize).
    RegisterOptionsToolbars();
}

COptionsToolbar* CToolOptionsWndWx::Make(int index) const
{
    COptionsToolbar*& toolbar = m_toolbars[size_t(index)];
    if (m_made[size_t(index)])
        return toolbar;
    m_made[size_t(index)] = true;
    auto* self = const_cast<CToolOptionsWndWx*>(this);
    // A type's toolbar is made by the registry (which may hold another
    // class than the row's), the pane's own by the row.
    const COptionsToolbarRow& row = GetOptionsToolbarRow(index);
    toolbar = row.type == ItemType::None
                  ? row.make(m_view, row.id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
                  : CreateOptionsToolbar(row.type, m_view, row.id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    if (!toolbar)
        return nullptr;
    toolbar->SetExtraStyle(0);
    toolbar->SetName(wxString::FromAscii(row.name));
    toolbar->Hide();
    // What the pane was told before the toolbar was made; the toolbar reads
    // its images only then, so the defaults too (small icons, the first
    // colour set) are handed over. A colour other than the default comes
    // first, so that the images are read once in it.
    if (row.imageButtons) {
        if (m_iconColorSet != 0)
            toolbar->SetAppColor(m_iconColorSet);
        toolbar->SetIconSize(m_iconSize);
    }
    // A toolbar higher or wider than the pane (its texts are longer in some
    // languages) raises or widens it, so that none is cut off.
    const wxSize best = toolbar->GetBestSize();
    if (m_sized && (best.y > GetMinSize().y || best.x > GetMinSize().x))
        self->SetMinSize(wxSize(std::max(GetMinSize().x, best.x), std::max(GetMinSize().y, best.y)));
    return toolbar;
}

int CToolOptionsWndWx::FindRow(int kind, int toolId) const
{
    const int rowKind = kind == 1 ? 1 : 0;
    for (int i = 0; i < kToolbarCount; ++i)
        if (const COptionsToolbarRow& row = GetOptionsToolbarRow(i);
            row.kind == rowKind && (row.tools[0] == toolId || row.tools[1] == toolId) && toolId != TOOL_NONE)
            return i;
    return -1;
}

COptionsToolbar* CToolOptionsWndWx::GetToolbar(int index) const
{
    return index >= 0 && index < kToolbarCount ? Make(index) : nullptr;
}

COptionsToolbar* CToolOptionsWndWx::FindToolbar(int kind, int toolId) const
{
    return GetToolbar(FindRow(kind, toolId));
}

wxWindow* CToolOptionsWndWx::GetShownToolbar() const
{
    return m_shown;
}

void CToolOptionsWndWx::ShowToolbar(int kind, int toolId, const CToolSettings* settings)
{
    COptionsToolbar* toolbar = FindToolbar(kind, toolId);
    if (settings && toolbar) {
        // The toolbar keeps its own copy; this one lives for the call.
        const std::unique_ptr<CToolSettings> copy(settings->Clone());
        toolbar->HandOver(*copy, m_handOver);
    }
    if (kind == m_currentKind && toolId == m_currentTool)
        return;
    m_currentKind = kind;
    m_currentTool = toolId;
    for (COptionsToolbar* each : m_toolbars)
        if (each)
            each->Hide();
    m_shown = toolbar;
    static_cast<CToolbarView*>(m_view)->shown = toolbar;
    m_view->InvalidateBestSize();
    m_offset = 0;
    if (toolbar)
        toolbar->Show();
    Layout();
}

bool CToolOptionsWndWx::Layout()
{
    const bool done = wxPanel::Layout();
    FitToRoom();
    return done;
}

int CToolOptionsWndWx::VisibleWidth() const
{
    const wxPoint origin = ClientToScreen(wxPoint(0, 0));
    wxRect seen(origin, GetClientSize());
    if (const wxWindow* top = wxGetTopLevelParent(const_cast<CToolOptionsWndWx*>(this)); top && top != this)
        seen.Intersect(wxRect(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize()));
    if (const int display = wxDisplay::GetFromWindow(this); display != wxNOT_FOUND)
        seen.Intersect(wxDisplay(unsigned(display)).GetGeometry());
    // Not on the screen yet: the pane's own width.
    if (seen.IsEmpty())
        return GetClientSize().x;
    return seen.GetRight() + 1 - origin.x;
}

void CToolOptionsWndWx::FitToRoom()
{
    if (!m_view)
        return;
    const wxSize client = GetClientSize();
    const wxSize need = m_shown ? m_shown->GetBestSize() : wxSize(0, 0);
    const int room = VisibleWidth();
    const bool over = m_shown && need.x > room;
    int width = client.x;
    if (over) {
        width = std::max(1, room - m_overflow->GetBestSize().x);
        m_offset = std::clamp(m_offset, 0, need.x - width);
    } else {
        m_offset = 0;
    }
    m_view->SetSize(0, 0, width, client.y);
    if (m_shown)
        m_shown->SetSize(-m_offset, std::max(0, (client.y - need.y) / 2), need.x, need.y);
    if (over) {
        m_overflow->SetLabel(Arrow(m_offset >= need.x - width));
        m_overflow->SetSize(width, 0, room - width, client.y);
    }
    m_overflow->Show(over);
}

void CToolOptionsWndWx::ShowMore()
{
    if (!m_shown)
        return;
    const int width = m_view->GetClientSize().x;
    const int last = std::max(0, m_shown->GetSize().x - width);
    if (m_offset >= last) {
        m_offset = 0;
    } else {
        // From the first control not shown whole, so that none is cut at
        // the left edge.
        int next = last;
        ForEachControl(*m_shown, wxPoint(0, 0), [&](const wxRect& box) {
            if (box.GetRight() + 1 > m_offset + width)
                next = std::min(next, box.x);
        });
        m_offset = next > m_offset ? next : std::min(last, m_offset + width);
    }
    FitToRoom();
}

void CToolOptionsWndWx::ShowFocused(wxWindow& control)
{
    if (!m_shown || !m_overflow->IsShown())
        return;
    // The control's box in the toolbar's own place.
    wxRect box = control.GetRect();
    for (const wxWindow* parent = control.GetParent(); parent != m_shown; parent = parent->GetParent()) {
        if (!parent || parent->IsTopLevel())
            return;
        box.Offset(parent->GetPosition());
    }
    const int width = m_view->GetClientSize().x;
    if (box.x >= m_offset && box.GetRight() + 1 <= m_offset + width)
        return;
    m_offset = box.x < m_offset ? box.x : box.GetRight() + 1 - width;
    FitToRoom();
}

void CToolOptionsWndWx::SetMapUnits(const wxString& worldUnit, double resolution, double worldUnitValue,
                                    double mapUnit)
{
    m_handOver.WorldUnit = worldUnit;
    m_handOver.Resolution = resolution;
    m_handOver.WorldUnitValue = worldUnitValue;
    m_handOver.MapUnit = mapUnit;
}

void CToolOptionsWndWx::SetPointsEditFlags(bool isPath, bool hasShapeControlPoints, bool isOpenPath)
{
    m_handOver.SelectedIsPath = isPath;
    m_handOver.SelectedHasShapeControlPoints = hasShapeControlPoints;
    m_handOver.SelectedIsOpenPath = isOpenPath;
}

void CToolOptionsWndWx::SetIconSize(int uiSize)
{
    m_iconSize = uiSize;
    for (int i = 0; i < kToolbarCount; ++i)
        if (GetOptionsToolbarRow(i).imageButtons && m_toolbars[size_t(i)])
            m_toolbars[size_t(i)]->SetIconSize(uiSize);
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
    // As high as the highest toolbar, so that none is cut off: the landmass
    // toolbar (measured, not made), or a toolbar made that is higher still.
    int height = CLandmassToolbar::MeasureHeight(this, uiSize, m_iconColorSet);
    for (COptionsToolbar* toolbar : m_toolbars)
        if (toolbar)
            height = std::max(height, toolbar->GetBestSize().y);
    SetMinSize(wxSize(FromDIP(1650), height));
    m_sized = true;
}

void CToolOptionsWndWx::SetAppColor(int color)
{
    m_iconColorSet = color;
    for (int i = 0; i < kToolbarCount; ++i)
        if (GetOptionsToolbarRow(i).imageButtons && m_toolbars[size_t(i)])
            m_toolbars[size_t(i)]->SetAppColor(color);
}
