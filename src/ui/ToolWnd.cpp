#include "ui/ToolWnd.h"

#include "items/base/ItemRegistry.h"
#include "ui/ResourceBitmap.h"
#include "records/ToolTable.h"
#include "ui/wxCollapsibleSleak.h"
#include "view/GtkFunction.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include <algorithm>

namespace {

constexpr int kFirstButtonId = 6002;
constexpr int kLastButtonId = 6044;
const wchar_t* const kSizeSuffixes[3] = {L"", L"MD", L"LG"};

// A clear image of the size, for a picture that could not be read.
wxBitmap BlankImage(int size)
{
    wxImage image(size, size);
    image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    std::fill(alpha, alpha + size_t(size) * size_t(size), 0);
    return wxBitmap(image);
}

}  // namespace

wxBEGIN_EVENT_TABLE(CToolWnd, wxPanel)
    EVT_INIT_DIALOG(CToolWnd::OnInitDialog)
    EVT_CHILD_FOCUS(CToolWnd::OnChildFocus)
    EVT_COLLAPSIBLEPANE_CHANGED(6001, CToolWnd::OnPaneChanged)
    EVT_COLLAPSIBLEPANE_CHANGED(6017, CToolWnd::OnPaneChanged)
    EVT_COLLAPSIBLEPANE_CHANGED(6027, CToolWnd::OnPaneChanged)
    EVT_COLLAPSIBLEPANE_CHANGED(6039, CToolWnd::OnPaneChanged)
    EVT_COMMAND_RANGE(kFirstButtonId, kLastButtonId, wxEVT_TOGGLEBUTTON, CToolWnd::OnToolButton)
wxEND_EVENT_TABLE()

CToolWnd::CToolWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
    InitDialog();
}

CToolWnd::CToolWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   WithoutControls)
{
    Init();
    CreateWindow(parent, id, pos, size, style);
}

CToolWnd::~CToolWnd() = default;

// A button takes the focus when the mouse is pressed on it. The scrolled
// window would then bring the button's whole section into view, sliding the
// button from under the mouse before the press is released, so that the click
// picks nothing. Only what of the focused button itself lies outside the view
// is scrolled in (by keyboard moves), by the least whole steps.
void CToolWnd::OnChildFocus(wxChildFocusEvent& event)
{
    wxWindow* focus = event.GetWindow();
    int step = 0;
    GetScrollPixelsPerUnit(nullptr, &step);
    if (focus && focus != this && IsDescendant(focus) && step > 0) {
        const wxRect view = GetClientRect();
        const wxRect box(ScreenToClient(focus->GetScreenPosition()), focus->GetSize());
        int by = 0;
        if (box.GetTop() < view.GetTop())
            by = box.GetTop() - view.GetTop();
        else if (box.GetBottom() > view.GetBottom())
            by = std::min(box.GetBottom() - view.GetBottom(), box.GetTop() - view.GetTop());
        if (by != 0) {
            const int steps = by > 0 ? (by + step - 1) / step : -((step - 1 - by) / step);
            Scroll(-1, GetViewStart().y + steps);
        }
    }
    // Handled here, the scrolled window leaves its view where it is.
}

void CToolWnd::Init()
{
    m_currentTool = TOOL_NONE;
    m_uiSize = 0;
    m_built = false;
    m_imagesFitted = false;
    m_sections.fill(nullptr);
    m_buttons.fill(nullptr);
}

bool CToolWnd::CreateWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Scrolled up and down only, a line of buttons at a time at most.
    wxScrolled<wxPanel>::Create(parent, id, pos, size, style | wxVSCROLL, wxASCII_STR(wxPanelNameStr));
    SetScrollRate(0, FromDIP(8));
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    // Where the screen is too short for every tool, the scroll bar stays
    // in sight beside the buttons, not only while the pointer is over it.
    using SetOverlayScrolling = void(void*, int);
    if (auto* setOverlay = GtkFunction<SetOverlayScrolling>("gtk_scrolled_window_set_overlay_scrolling"))
        setOverlay(GetHandle(), 0);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter([this] { MakeRoomForScrollBar(); });
    });
    SetLabel(_("Tools"));
    return true;
}

bool CToolWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    CreateWindow(parent, id, pos, size, style);
    CreateControls();
    const wxSize fitting = GetSizer()->ComputeFittingClientSize(this);
    GetSizer()->Fit(this);
    ResizeDockPane(this, fitting, false, false);
    return true;
}

bool CToolWnd::Build()
{
    if (m_built)
        return false;
    CreateControls();
    SelectTool(m_currentTool);
    SetToolTips();
    GetSizer()->Fit(this);
    return true;
}

void CToolWnd::CreateControls()
{
    m_built = true;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    LoadToolImages();
    for (int s = 0; s < kSectionCount; ++s) {
        const ToolSectionInfo& info = GetToolSection(s);
        auto* section = new wxCollapsibleSleak(this, info.windowId, wxGetTranslation(info.title), wxDefaultPosition,
                                               wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        section->ShowCheckBox(false);
        section->Collapse(false);
        sizer->Add(section, 0, wxEXPAND | wxALL, 2);
        m_sections[size_t(s)] = section;

        wxWindow* pane = section->GetPane();
        auto* paneSizer = new wxBoxSizer(wxVERTICAL);
        pane->SetSizer(paneSizer);
        auto* grid = new wxFlexGridSizer(0, 3, 2, 2);
        paneSizer->Add(grid, 0, wxEXPAND | wxALL, 2);
        for (int i = 0; i < info.toolCount; ++i) {
            const ToolInfo* tool = FindToolInfo(info.tools[size_t(i)]);
            auto* button = new wxBitmapToggleButton(pane, tool->buttonId, m_images[size_t(tool->id)],
                                                    wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
            button->SetValue(false);
            // A tool whose items would not show on the map cannot be picked.
            button->Enable(CItemRegistry::Instance().IsToolAvailable(tool->id));
            grid->Add(button, 0, wxALIGN_CENTER, 0);
            m_buttons[size_t(tool->id)] = button;
        }
    }
    sizer->AddSpacer(18);
}

wxString CToolWnd::GetToolImagePath(int toolId, int uiSize)
{
    const ToolInfo* tool = FindToolInfo(toolId);
    if (!tool || uiSize < 0 || uiSize > 2)
        return wxString();
    return wxS("/Toolwnd Buttons/") + wxString::FromAscii(tool->image) + kSizeSuffixes[uiSize] + wxS(".png");
}

void CToolWnd::LoadToolImages()
{
    // A missing or unreadable file makes no message.
    wxLogNull quiet;
    if (m_uiSize < 0 || m_uiSize > 2)
        return;
    m_imagesFitted = false;
    for (int tool = 0; tool < kToolCount; ++tool) {
        wxBitmap image = LoadResourceBitmap(GetToolImagePath(tool, m_uiSize));
        // A button cannot show an invalid bitmap: a blank one keeps its size.
        m_images[size_t(tool)] = image.IsOk() ? image : BlankImage(kImageSizes[m_uiSize]);
    }
}

void CToolWnd::SetUISize(int uiSize)
{
    m_uiSize = uiSize;
    if (!m_built)
        return;
    LoadToolImages();
    UpdateToolImages();
}

void CToolWnd::UpdateToolImages(bool layOutFrame)
{
    Build();
    if (!m_imagesFitted)
        FitButtonsToImages();
    const wxSize fitting = GetSizer()->ComputeFittingClientSize(this);
    GetSizer()->Fit(this);
    FitPane(fitting, layOutFrame, true);
    Layout();
    Refresh();
}

void CToolWnd::FitButtonsToImages()
{
    m_imagesFitted = true;
    for (int tool = 0; tool < kToolCount; ++tool) {
        wxBitmapToggleButton* button = m_buttons[size_t(tool)];
        if (!button)
            continue;
        button->SetBitmap(m_images[size_t(tool)]);
        // The size the button asks for with its new image, not the least
        // size the last image gave it.
        button->SetMinSize(wxDefaultSize);
        button->InvalidateBestSize();
        button->SetSize(button->GetBestSize());
        button->SetMinSize(button->GetBestSize());
    }
    for (wxCollapsibleSleak* section : m_sections) {
        if (!section)
            continue;
        section->GetPane()->GetSizer()->Fit(section->GetPane());
        section->InvalidateBestSize();
        section->SetMinSize(wxDefaultSize);
        section->Layout();
        section->SetSize(section->GetBestSize());
    }
}

void CToolWnd::ResetTools()
{
    m_currentTool = TOOL_NONE;
    for (wxBitmapToggleButton* button : m_buttons)
        if (button)
            button->SetValue(false);
}

void CToolWnd::SelectTool(int toolId)
{
    ResetTools();
    m_currentTool = toolId;
    if (const ToolInfo* tool = FindToolInfo(toolId)) {
        if (wxBitmapToggleButton* button = m_buttons[size_t(tool->id)])
            button->SetValue(true);
    } else {
        ResetTools();
    }
}

void CToolWnd::SetTool(int toolId)
{
    if (toolId != m_currentTool)
        SelectTool(toolId);
}

wxString CToolWnd::GetToolTip(int toolId)
{
    const ToolInfo* tool = FindToolInfo(toolId);
    if (!tool)
        return wxString();
    const wxString name = wxGetTranslation(tool->tooltip);
    if (CItemRegistry::Instance().IsToolAvailable(toolId))
        return name;
    return wxString::Format(_("%s: not available yet"), name);
}

wxBitmapToggleButton* CToolWnd::GetToolButton(int toolId) const
{
    return FindToolInfo(toolId) ? m_buttons[size_t(toolId)] : nullptr;
}

const wxBitmap& CToolWnd::GetToolImage(int toolId) const
{
    static const wxBitmap none;
    return FindToolInfo(toolId) ? m_images[size_t(toolId)] : none;
}

wxCollapsibleSleak* CToolWnd::GetSection(int index) const
{
    return index >= 0 && index < kSectionCount ? m_sections[size_t(index)] : nullptr;
}

void CToolWnd::SyncPaneSize(bool apply, wxSize* minimum, wxSize* best)
{
    Build();
    const wxSize fitting = GetSizer()->ComputeFittingClientSize(this);
    if (!apply) {
        if (minimum)
            *minimum = wxSize(fitting.x, GetLeastPaneHeight());
        if (best)
            *best = fitting;
        return;
    }
    GetSizer()->Fit(this);
    FitPane(fitting, false, true);
}

wxSize CToolWnd::GetContentSize() const
{
    return GetSizer() ? GetSizer()->GetMinSize() : wxSize();
}

int CToolWnd::GetLeastPaneHeight() const
{
    // The first section's header and a row of buttons.
    const wxSize content = GetContentSize();
    int row = 0;
    if (const wxBitmapToggleButton* button = m_buttons[size_t(TOOL_SELECT)])
        row = button->GetSize().y;
    const int header = m_sections[0] ? m_sections[0]->GetSize().y - m_sections[0]->GetPane()->GetSize().y : 0;
    return std::min(content.y, std::max(FromDIP(80), header + row + FromDIP(24)));
}

void CToolWnd::FitPane(const wxSize& size, bool updateWhenDocked, bool noUpdateWhenFloating)
{
    // As wide as the buttons whether or not it scrolls: the map keeps its
    // room on a small screen, and the scroll bar, where it shows, lies over
    // the margin of the last column.
    ResizeDockPane(this, size, updateWhenDocked, noUpdateWhenFloating, GetLeastPaneHeight());
}

void CToolWnd::MakeRoomForScrollBar()
{
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    if (!GetSizer() || !manager || !GetViewHost())
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk() || !pane.IsShown() || !pane.IsDocked())
        return;
    // The buttons keep their columns whole beside the bar: the pane is as
    // wide as they are and the room the bar takes while it shows.
    const int want = GetSizer()->GetMinSize().x + GetSize().x - GetClientSize().x;
    if (want == GetSize().x || want <= 0)
        return;
    ResizeDockPane(this, wxSize(want, pane.best_size.y), true, true, GetLeastPaneHeight());
}

void CToolWnd::OnInitDialog(wxInitDialogEvent&)
{
    SetToolTips();
}

void CToolWnd::SetToolTips()
{
    for (int tool = 0; tool < kToolCount; ++tool)
        if (m_buttons[size_t(tool)])
            m_buttons[size_t(tool)]->SetToolTip(GetToolTip(tool));
}

void CToolWnd::OnPaneChanged(wxCollapsiblePaneEvent& event)
{
    const wxSize fitting = GetSizer()->ComputeFittingClientSize(this);
    const wxSize size(std::max(GetSize().x, fitting.x), fitting.y);
    GetSizer()->Fit(this);
    FitPane(size, false, false);
    // Docked, the palette stays within the place its dock gave it: a section
    // opened again at large icons makes it taller than the frame leaves it,
    // and it scrolls to the rest instead of reaching past the frame's bottom.
    if (wxAuiManager* manager = wxAuiManager::GetManager(this)) {
        const wxAuiPaneInfo& pane = manager->GetPane(this);
        if (pane.IsOk() && pane.IsDocked() && pane.rect.height > 0 && GetSize().y > pane.rect.height)
            SetSize(wxSize(GetSize().x, pane.rect.height));
    }
    FitInside();
    event.Skip();
}

void CToolWnd::OnToolButton(wxCommandEvent& event)
{
    const int tool = GetToolOfButton(event.GetId());
    if (tool == TOOL_NONE)
        return;
    SelectTool(tool);
    CViewHost* host = GetViewHost();
    wxEvtHandler* frame = host ? host->GetEventSink() : nullptr;
    if (!frame)
        return;
    auto* changed = new wxCommandEvent(ToolChangedEvent, 0);
    changed->SetInt(tool);
    changed->SetExtraLong(GetToolKind(tool));
    frame->QueueEvent(changed);
}

void ResizeDockPane(wxWindow* window, const wxSize& size, bool updateWhenDocked, bool noUpdateWhenFloating,
                    int leastHeight)
{
    if (!window || !GetViewHost())
        return;
    wxAuiManager* manager = wxAuiManager::GetManager(window);
    if (!manager)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(window);
    if (!pane.IsOk() || !pane.window)
        return;
    if (pane.IsFloating()) {
        if (!pane.frame)
            return;
        pane.Resizable(true);
        if (!noUpdateWhenFloating)
            manager->Update();
        pane.FloatingSize(size);
        pane.MinSize(size);
        pane.frame->SetMinClientSize(pane.min_size);
        pane.frame->SetSize(pane.floating_pos.x, pane.floating_pos.y, pane.floating_size.x, pane.floating_size.y,
                            wxSIZE_FORCE);
        pane.Resizable(false);
        if (!noUpdateWhenFloating)
            manager->Update();
        return;
    }
    pane.MinSize(wxSize(size.x, leastHeight >= 0 ? std::min(leastHeight, size.y) : size.y));
    pane.BestSize(size);
    window->SetSize(size);
    if (updateWhenDocked)
        manager->Update();
}
