#include "ui/wxCollapsibleSleak.h"

#include "ui/ShownIdle.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <utility>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(wxCollapsibleSleak, wxControl);

wxBEGIN_EVENT_TABLE(wxCollapsibleSleak, wxControl)
    EVT_LEFT_UP(wxCollapsibleSleak::OnLeftUp)
    EVT_CHECKBOX(wxID_ANY, wxCollapsibleSleak::OnCheckBox)
    EVT_SIZE(wxCollapsibleSleak::OnSize)
    EVT_PAINT(wxCollapsibleSleak::OnPaint)
    EVT_ERASE_BACKGROUND(wxCollapsibleSleak::OnEraseBackground)
    EVT_SYS_COLOUR_CHANGED(wxCollapsibleSleak::OnSysColourChanged)
wxEND_EVENT_TABLE()

namespace {

// Calls apply on the pane, on its children and on their children: colours
// set on a section reach the controls a panel puts in it and the controls
// of their sub-panels, and no deeper.
template <class Apply>
void ApplyTwoLevelsDown(wxWindow* pane, Apply apply)
{
    if (!pane)
        return;
    apply(pane);
    for (wxWindow* child : pane->GetChildren()) {
        apply(child);
        for (wxWindow* grandchild : child->GetChildren())
            apply(grandchild);
    }
}

}  // namespace

void wxCollapsibleSleak::Init()
{
    m_headerSizer = nullptr;
    m_label.clear();
    m_checkBox = nullptr;
    m_pane = nullptr;
    m_showCheckBox = true;
    m_checkBoxEnabled = true;
    m_checkState = CHECK_UNCHECKED;
}

wxVisualAttributes wxCollapsibleSleak::GetDefaultAttributes() const
{
    return m_themeAttributes.Get(*this,
                                 [this] { return wxNavigationEnabled<wxCollapsiblePaneBase>::GetDefaultAttributes(); });
}

void wxCollapsibleSleak::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    m_themeAttributes.Forget();
    Refresh();
    event.Skip();
}

wxCollapsibleSleak::~wxCollapsibleSleak()
{
    // The header sizer is ours, not the window's: deleting it also detaches
    // the hidden check box from it, so the check box does not reach for the
    // sizer when the window tree deletes it.
    delete m_headerSizer;
    m_headerSizer = nullptr;
}

bool wxCollapsibleSleak::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    if (!parent)
        return false;
    // The whole control is painted by OnPaint: no erasing beforehand.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, id, pos, size, style, validator, name))
        return false;
    m_label = label;

    m_headerSizer = new wxBoxSizer(wxVERTICAL);
    // The check box is never shown: it gives the header, the expander box and
    // the painted check box the native check-box size.
    m_checkBox = new wxCheckBox(this, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxDefaultSize, 0, wxDefaultValidator,
                                wxASCII_STR(wxCheckBoxNameStr));
    m_checkBox->Hide();
    const wxSize box = m_checkBox->GetSize();
    m_headerSizer->Add(box.x, box.y, 0, wxLEFT | wxTOP | wxBOTTOM, 2);
    m_headerSizer->Add(m_checkBox, 0, wxALIGN_RIGHT | wxLEFT | wxTOP | wxBOTTOM, 2);

    m_pane = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                         wxS("wxCollapsiblePanePane"));
    SetBackgroundColour(parent->GetBackgroundColour());
    // The owner's controls are made in the pane after this: only colours
    // set from now on reach them.
    m_paneBackground = wxNullColour;
    m_pane->Hide();
    return true;
}

void wxCollapsibleSleak::SetLabel(const wxString& label)
{
    m_label = label;
    Layout();
    Refresh();
}

bool wxCollapsibleSleak::SetBackgroundColour(const wxColour& colour)
{
    m_paneBackground = colour;
    ApplyTwoLevelsDown(m_pane, [&colour](wxWindow* window) { window->SetBackgroundColour(colour); });
    Refresh();
    return true;
}

bool wxCollapsibleSleak::SetForegroundColour(const wxColour& colour)
{
    m_paneForeground = colour;
    ApplyTwoLevelsDown(m_pane, [&colour](wxWindow* window) { window->SetForegroundColour(colour); });
    Refresh();
    return true;
}

bool wxCollapsibleSleak::SendIdleEvents(wxIdleEvent& event)
{
    return SendIdleEventsToShown(*this, event);
}

bool wxCollapsibleSleak::Layout()
{
    if (!m_pane || !m_headerSizer)
        return false;
    const wxSize size = GetSize();
    const int header = m_headerSizer->GetMinSize().y;
    m_headerSizer->SetDimension(wxPoint(0, 0), wxSize(size.x, header));
    if (IsCollapsed()) {
        Refresh();
        return true;
    }
    m_pane->SetSize(1, header, std::max(0, size.x - 2), std::max(0, size.y - header - 1));
    return true;
}

wxSize wxCollapsibleSleak::DoGetBestSize() const
{
    if (!m_headerSizer)
        return wxControl::DoGetBestSize();
    const wxSize header = m_headerSizer->GetMinSize();
    if (IsCollapsed())
        return header;
    const wxSize pane = m_pane->GetBestSize();
    return wxSize(std::max(header.x, pane.x), header.y + pane.y + 2);
}

void wxCollapsibleSleak::SetFirstOpeningMaker(std::function<void()> make)
{
    m_firstOpeningMaker = std::move(make);
    if (!IsCollapsed())
        MakeOnFirstOpening();
}

void wxCollapsibleSleak::MakeOnFirstOpening()
{
    if (!m_firstOpeningMaker)
        return;
    // Taken out first: the maker runs once, whatever it asks of the section.
    const std::function<void()> make = std::move(m_firstOpeningMaker);
    m_firstOpeningMaker = nullptr;
    const std::vector<wxWindow*> before(m_pane->GetChildren().begin(), m_pane->GetChildren().end());
    make();
    // What it made takes the colours set on the section meanwhile, as it
    // would have, made with the pane's other controls.
    for (wxWindow* child : m_pane->GetChildren()) {
        if (std::find(before.begin(), before.end(), child) != before.end())
            continue;
        const auto colour = [this](wxWindow* window) {
            if (m_paneBackground.IsOk())
                window->SetBackgroundColour(m_paneBackground);
            if (m_paneForeground.IsOk())
                window->SetForegroundColour(m_paneForeground);
        };
        colour(child);
        for (wxWindow* grandchild : child->GetChildren())
            colour(grandchild);
    }
    m_pane->InvalidateBestSize();
    m_pane->Layout();
    InvalidateBestSize();
}

void wxCollapsibleSleak::Collapse(bool collapse)
{
    if (!m_pane || IsCollapsed() == collapse)
        return;
    if (!collapse)
        MakeOnFirstOpening();
    InvalidateBestSize();
    const wxSize size = GetSize();
    const int header = m_headerSizer->GetSize().y;
    m_pane->SetSize(1, header, std::max(0, size.x - 2), std::max(0, size.y - header - 1));
    m_pane->Show(!collapse);
    if (collapse) {
        OnStateChange(GetBestSize(), true);
    } else {
        Freeze();
        OnStateChange(GetBestSize(), false);
        Thaw();
    }
}

bool wxCollapsibleSleak::IsCollapsed() const
{
    return !m_pane || !m_pane->IsShown();
}

wxWindow* wxCollapsibleSleak::GetPane() const
{
    return m_pane;
}

void wxCollapsibleSleak::OnStateChange(const wxSize& size, bool collapsing)
{
    SetSize(size);
    if (HasFlag(wxCP_NO_TLW_RESIZE))
        return;
    auto* top = wxDynamicCast(wxGetTopLevelParent(this), wxTopLevelWindow);
    if (!top || !top->GetSizer())
        return;
    if (!collapsing && PaneHasStaticBox()) {
        // Static boxes flicker when they are moved while visible.
        top->Freeze();
        top->Layout();
        top->Thaw();
    } else {
        top->Layout();
    }
}

bool wxCollapsibleSleak::PaneHasStaticBox() const
{
    if (!m_pane)
        return false;
    const wxWindowList& children = m_pane->GetChildren();
    return std::any_of(children.begin(), children.end(),
                       [](wxWindow* child) { return wxDynamicCast(child, wxStaticBox) != nullptr; });
}

void wxCollapsibleSleak::ShowCheckBox(bool show)
{
    // Only the painted box appears or disappears; the native check box stays
    // hidden, it merely lends its size.
    m_showCheckBox = show;
    Refresh();
}

void wxCollapsibleSleak::EnableCheckBox(bool enable)
{
    m_checkBoxEnabled = enable;
    if (m_checkBox)
        m_checkBox->Enable(enable);
    Refresh();
}

void wxCollapsibleSleak::SetCheckState(int state)
{
    m_checkState = state;
    Refresh();
}

wxSize wxCollapsibleSleak::BoxSize() const
{
    return m_checkBox ? m_checkBox->GetSize() : wxSize(0, 0);
}

wxRect wxCollapsibleSleak::GetHeaderRect() const
{
    return m_headerSizer ? wxRect(wxPoint(0, 0), m_headerSizer->GetSize()) : wxRect();
}

wxRect wxCollapsibleSleak::GetCheckBoxRect() const
{
    const wxRect header = GetHeaderRect();
    const wxSize box = BoxSize();
    return wxRect(header.width - box.x - 3, static_cast<int>((header.height - box.y) * 0.5), box.x, box.y);
}

namespace {

wxFont HeaderLabelFont()
{
    return wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString);
}

}  // namespace

wxRect wxCollapsibleSleak::GetLabelRect() const
{
    // After the expander box, which is the box deflated by a scale step.
    const int s = std::max(1, static_cast<int>(GetContentScaleFactor()));
    const wxRect header = GetHeaderRect();
    wxClientDC dc(const_cast<wxCollapsibleSleak*>(this));
    dc.SetFont(HeaderLabelFont());
    const wxSize text = dc.GetTextExtent(m_label);
    return wxRect(header.x + 2 + BoxSize().x - s + 4, header.y + header.height / 2 - text.y / 2, text.x, text.y);
}

void wxCollapsibleSleak::OnLeftUp(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    const bool onCheckBox = GetCheckBoxRect().Contains(point);
    if (m_showCheckBox && m_checkBoxEnabled && onCheckBox) {
        // Checked and undetermined both become unchecked. The integer tells
        // the owner that an undetermined state was resolved, which counts
        // as a change even when the new state equals the stored one.
        const int old = m_checkState;
        m_checkState = old == CHECK_UNCHECKED ? CHECK_CHECKED : CHECK_UNCHECKED;
        auto* click = new wxCommandEvent(wxEVT_BUTTON, GetId());
        click->SetInt(old == CHECK_UNDETERMINED ? 1 : 0);
        GetEventHandler()->QueueEvent(click);
        Refresh();
    } else if (!m_checkBoxEnabled && onCheckBox) {
        // A disabled box swallows the click, shown or not.
    } else if (GetHeaderRect().Contains(point)) {
        Collapse(!IsCollapsed());
        wxCollapsiblePaneEvent changed(this, GetId(), IsCollapsed());
        GetEventHandler()->ProcessEvent(changed);
    }
    event.Skip();
}

void wxCollapsibleSleak::OnCheckBox(wxCommandEvent& event)
{
    // The hidden box's own events stop here; those of check boxes in the
    // pane go on to the panel.
    if (event.GetEventObject() != m_checkBox)
        event.Skip();
}

void wxCollapsibleSleak::OnSize(wxSizeEvent&)
{
    Layout();
}

void wxCollapsibleSleak::DrawHeaderGradient(wxDC& dc, const wxRect& rect, const wxColour& dark,
                                            const wxColour& light) const
{
    // Row 0 in the dark colour, the last row in the light one; a header of
    // one row is dark.
    const int last = rect.height - 1;
    auto mix = [last](int from, int to, int row) { return last > 0 ? from + (to - from) * row / last : from; };
    for (int row = 0; row < rect.height; ++row) {
        const wxColour colour(mix(dark.Red(), light.Red(), row), mix(dark.Green(), light.Green(), row),
                              mix(dark.Blue(), light.Blue(), row), wxALPHA_OPAQUE);
        dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        dc.DrawLine(rect.x, rect.y + row, rect.x + rect.width, rect.y + row);
    }
}

void wxCollapsibleSleak::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const int s = std::max(1, static_cast<int>(GetContentScaleFactor()));
    const wxRect header = GetHeaderRect();
    const wxSize box = BoxSize();
    const bool enabled = IsEnabled();
    wxRendererNative& renderer = wxRendererNative::Get();

    const wxColour light = GetParent()->GetBackgroundColour();
    const wxColour dark = light.ChangeLightness(80);
    DrawHeaderGradient(dc, header, dark, light);

    // Expander box with its sign.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_WINDOWTEXT : wxSYS_COLOUR_GRAYTEXT), s,
                    wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    wxRect expander(header.x + 2, static_cast<int>((header.height - box.y) * 0.5 + header.y), box.x, box.y);
    expander.Deflate(2 * s);
    expander.Inflate(s);
    renderer.DrawCheckBox(this, dc, expander, enabled ? 0 : int(wxCONTROL_DISABLED));
    // The sign sits in the middle of the drawn box with arms of a quarter of
    // its smaller side (at least 2s), so that it stays a readable plus or
    // minus however narrow the native check box is.
    const int cx = expander.x + expander.width / 2;
    const int cy = expander.y + expander.height / 2;
    const int arm = std::max(2 * s, std::min(expander.width, expander.height) / 4);
    if (IsCollapsed())
        dc.DrawLine(cx, cy - arm, cx, cy + arm + 1);
    dc.DrawLine(cx - arm, cy, cx + arm + 1, cy);

    if (m_showCheckBox) {
        int flags = !m_checkBoxEnabled || !enabled ? int(wxCONTROL_DISABLED) : 0;
        if (m_checkState == CHECK_CHECKED)
            flags |= wxCONTROL_CHECKED;
        else if (m_checkState == CHECK_UNDETERMINED)
            flags |= wxCONTROL_UNDETERMINED;
        renderer.DrawCheckBox(this, dc, GetCheckBoxRect(), flags);
    }

    dc.SetFont(HeaderLabelFont());
    dc.SetTextForeground(enabled && m_pane ? m_pane->GetForegroundColour()
                                           : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    const int textHeight = dc.GetTextExtent(wxS("ABCDEFHXfgkj")).y;
    dc.SetClippingRegion(header);
    dc.DrawText(m_label, GetLabelRect().x, header.y + header.height / 2 - textHeight / 2);
    dc.DestroyClippingRegion();

    dc.SetPen(wxPen(dark, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(IsCollapsed() ? header : wxRect(wxPoint(0, 0), GetClientSize()));
}

void wxCollapsibleSleak::OnEraseBackground(wxEraseEvent&)
{
}
