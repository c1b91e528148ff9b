/*
 * Builds the drawing tools' option rows and carries changes between the controls and a tool record
 * reached through GetRecord and MutableRecord. A row starts with BeginControls, which makes the
 * sizer the Add methods append to, and the shared row ends with EndControls, which binds the
 * handlers and shows the record. Button images are loaded later, when the icon size or colour set
 * arrives. A user's choice is written to the record first and then posted to the main frame by
 * NotifySettingsChanged, while UpdateControls only shows the record.
 */
#include "ui/toolbars/DrawingToolbar.h"

#include "ui/MainFrameEvents.h"
#include "ui/ResourceBitmap.h"
#include "ui/ThemeColors.h"
#include "ui/toolbars/MapPenPanel.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/wupdlock.h>

#include <algorithm>

// A pen number outside the five cases gives an empty name.
wxString PenTypeName(int pen)
{
    switch (pen) {
    case CToolSettings::kPenFractal:
        return _("Fractal");
    case CToolSettings::kPenBezier:
        return _("Bezier curve");
    case CToolSettings::kPenBezierFractal:
        return _("Bezier fractal");
    case CToolSettings::kPenLine:
        return _("Line");
    case CToolSettings::kPenFreehand:
        return _("Freehand");
    default:
        return wxString();
    }
}

CDrawingToolbar::CDrawingToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style, const Ids& ids)
    : COptionsToolbar(parent, id, pos, size, style), m_ids(ids)
{
    // With no extra style set, wxWS_EX_BLOCK_EVENTS is off too, so command events not handled here
    // can go on to the parent window.
    SetExtraStyle(0);
}

// Leaves the window uncreated and the row empty, for classes that call Create as a second step.
CDrawingToolbar::CDrawingToolbar(const Ids& ids) : m_ids(ids) {}

// ---- building the row --------------------------------------------------------------------------------------

namespace {

// The border of every control of a row but the numeric fields.
constexpr int kRowBorder = 5;

}  // namespace

// Finds the height by making one real control of each kind on a hidden panel and asking for their
// best sizes. With heights of 30, 23 and 25 the result is 30 plus a border of 5 above and below,
// so 40.
int CDrawingToolbar::MeasureRowHeight(wxWindow* parent, int iconSize, int colourSet,
                                      std::initializer_list<const char*> images)
{
    auto* probe = new wxPanel(parent, wxID_ANY);
    probe->Hide();
    auto* toggle = new wxBitmapToggleButton(probe, wxID_ANY, BlankButtonBitmap(), wxDefaultPosition, wxDefaultSize,
                                            wxBU_EXACTFIT);
    wxBitmap highest;
    // Images that fail to load are passed over; if none loads, the toggle is measured with its
    // blank bitmap.
    for (const char* name : images) {
        wxBitmap image;
        if (LoadToolbarBitmap(wxString::FromAscii(name), colourSet, iconSize, image) && image.IsOk() &&
            (!highest.IsOk() || image.GetHeight() > highest.GetHeight()))
            highest = image;
    }
    if (highest.IsOk())
        ShowButtonImage(*toggle, highest);
    auto* choice = new wxChoice(probe, wxID_ANY);
    // Without its pop-up: only its height is wanted.
    auto* combo = new wxComboSlider;
    combo->Create(probe, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(probe->FromDIP(70), -1),
                  wxTE_PROCESS_ENTER);
    int height = 0;
    for (wxWindow* control : std::initializer_list<wxWindow*>{toggle, choice, combo})
        height = std::max(height, control->GetBestSize().y);
    // Takes the three controls with it, so their sizes have to be read before this.
    probe->Destroy();
    return height + 2 * kRowBorder;
}

// Must come before any Add method, as they all append to m_row. The window owns the sizer once it
// is set.
void CDrawingToolbar::BeginControls()
{
    SetName(wxString(m_ids.Title));
    m_row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_row);
}

wxBitmapToggleButton* CDrawingToolbar::AddImageToggle(int id, const char* image, const wxString& tip)
{
    auto* button = new wxBitmapToggleButton(this, id, BlankButtonBitmap(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    button->SetValue(false);
    button->SetToolTip(tip);
    m_row->Add(button, 0, wxALL | wxALIGN_CENTER_VERTICAL, kRowBorder);
    // Keeps the image's name with an empty bitmap; LoadButtonImages fills it once size and colour
    // are known. The name is held as a pointer, so it must outlive the toolbar, as a string
    // literal does.
    m_imageButtons.push_back({button, image, wxBitmap()});
    return button;
}

wxStaticLine* CDrawingToolbar::AddSeparator(int id)
{
    auto* line = new wxStaticLine(this, id, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    m_row->Add(line, 0, wxALL | wxEXPAND, 5);
    return line;
}

wxStaticText* CDrawingToolbar::AddLabel(const wxString& text, int id)
{
    auto* label = new wxStaticText(this, id, text);
    AddStandardControl(label);
    return label;
}

void CDrawingToolbar::AddPenTypeChoice()
{
    // Made empty: the entries come from FillPenTypes, at the latest when UpdateSharedControls
    // first runs.
    m_penTypeChoice = new wxChoice(this, m_ids.PenType);
    AddStandardControl(m_penTypeChoice);
    Bind(wxEVT_CHOICE, &CDrawingToolbar::OnPenType, this, m_ids.PenType);
}

void CDrawingToolbar::AddPenPanel()
{
    m_penPanel = new CMapPenPanel(this, m_ids.PenPanel, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    AddStandardControl(m_penPanel);
}

wxCheckBox* CDrawingToolbar::AddCheck(int id, const wxString& text)
{
    auto* check = new wxCheckBox(this, id, text);
    check->SetValue(false);
    AddStandardControl(check);
    return check;
}

void CDrawingToolbar::AddStandardControl(wxWindow* control)
{
    m_row->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, kRowBorder);
}

void CDrawingToolbar::BuildSharedControls()
{
    BeginControls();
    m_newButton = AddImageToggle(m_ids.New, "DrawNewItem", _("New"));
    m_addButton = AddImageToggle(m_ids.Add, "AddToItem", _("Add"));
    m_subtractButton = AddImageToggle(m_ids.Subtract, "SubFromItem", _("Subtract"));
    AddSeparator();
    AddLabel(_("Pen"));
    AddPenTypeChoice();
    AddPenPanel();
    AddSeparator();
    m_followingCheck = AddCheck(m_ids.Following, _("Following"));
    m_snapToEdgeCheck = AddCheck(m_ids.SnapToEdge, _("Snap to Edge"));
    EndControls();
}

void CDrawingToolbar::EndControls()
{
    // A toolbar without edit operations (the label tool's) or Snap to Edge
    // leaves those out.
    if (m_newButton) {
        // One handler serves all three buttons and tells them apart by id.
        Bind(wxEVT_TOGGLEBUTTON, &CDrawingToolbar::OnOperation, this, m_ids.New);
        Bind(wxEVT_TOGGLEBUTTON, &CDrawingToolbar::OnOperation, this, m_ids.Add);
        Bind(wxEVT_TOGGLEBUTTON, &CDrawingToolbar::OnOperation, this, m_ids.Subtract);
    }
    Bind(wxEVT_CHECKBOX, &CDrawingToolbar::OnFollowing, this, m_ids.Following);
    if (m_snapToEdgeCheck)
        Bind(wxEVT_CHECKBOX, &CDrawingToolbar::OnSnapToEdge, this, m_ids.SnapToEdge);
    // Bound without an id, so it also catches settings events from other children; the handler
    // checks the sender.
    Bind(ToolSettingsChangedEvent, &CDrawingToolbar::OnPenSettingsChanged, this);
    // The images come with the icon size and colour set the pane hands on
    // (SetIconSize, SetAppColor): read now, they would be the default
    // colours' whatever the user chose.
    UpdateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// ---- images and theme --------------------------------------------------------------------------------------

void CDrawingToolbar::SetIconSize(int size)
{
    // A toolbar without image buttons takes neither size nor colour.
    if (m_imageButtons.empty())
        return;
    // Stored before loading, which reads it. The buttons are then given the new bitmaps and the
    // bar is fitted to their size.
    m_iconSize = size;
    LoadButtonImages();
    UpdateButtonImages();
}

void CDrawingToolbar::SetAppColor(int color)
{
    if (m_imageButtons.empty())
        return;
    m_appColor = color;
    LoadButtonImages();
    UpdateButtonImages();
}

void CDrawingToolbar::LoadButtonImages()
{
    // ImageColorSet lets a derived toolbar choose another set for single images, as the building
    // toolbar does.
    for (ImageButton& button : m_imageButtons)
        LoadToolbarBitmap(wxString::FromAscii(button.Image), ImageColorSet(button.Image), m_iconSize, button.Bitmap);
}

void CDrawingToolbar::UpdateButtonImages()
{
    for (ImageButton& button : m_imageButtons)
        if (button.Bitmap.IsOk())
            ShowButtonImage(*button.Button, button.Bitmap);
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
}

void CDrawingToolbar::SetAppTheme(int theme)
{
    // Not every toolbar has a pen panel.
    if (m_penPanel)
        m_penPanel->SetAppTheme(theme);
    ColourToolbar(*this, theme);
}

// ---- showing the record ------------------------------------------------------------------------------------

void CDrawingToolbar::UpdateControls()
{
    // All three operations, New, Add and Subtract, have a button here.
    UpdateSharedControls(3);
}

void CDrawingToolbar::FillPenTypes(std::initializer_list<int> pens)
{
    // Entry i of the choice stands for m_penTypes[i]. UpdateSharedControls and OnPenType both rely
    // on that, so the list and the choice are always refilled together.
    m_penTypes.assign(pens);
    m_penTypeChoice->Clear();
    for (int pen : m_penTypes)
        m_penTypeChoice->Append(PenTypeName(pen));
}

void CDrawingToolbar::UpdateSharedControls(int operationButtons)
{
    CToolSettings& record = MutableRecord();
    ShowOperation(operationButtons);
    // Fills in the five standard pens only when no list was set before, so a toolbar that calls
    // FillPenTypes first keeps its own.
    if (m_penTypes.empty())
        FillPenTypes({CToolSettings::kPenFractal, CToolSettings::kPenBezier, CToolSettings::kPenBezierFractal,
                      CToolSettings::kPenLine, CToolSettings::kPenFreehand});
    // With the standard list, a record with the Line pen selects entry 3. A pen not in the list
    // leaves wxNOT_FOUND, which clears the selection.
    int entry = wxNOT_FOUND;
    for (size_t i = 0; i < m_penTypes.size(); ++i)
        if (m_penTypes[i] == record.PenType)
            entry = int(i);
    m_penTypeChoice->SetSelection(entry);
    // The freehand pen has no options to show, so its panel is hidden.
    if (record.PenType == CToolSettings::kPenFreehand) {
        m_penPanel->Hide();
    } else {
        // Holds back repainting until the end of this block, so the panel's hiding, refilling and
        // showing do not flicker.
        wxWindowUpdateLocker frozen(this);
        m_penPanel->Hide();
        m_penPanel->SetSettings(record);
        m_penPanel->Show();
    }
    m_followingCheck->SetValue(record.Following);
    if (m_snapToEdgeCheck)
        m_snapToEdgeCheck->SetValue(record.SnapToEdge);
    // The pen panel may have appeared, gone or changed size, so the row is laid out and the bar
    // fitted again.
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CDrawingToolbar::ShowOperation(int operationButtons)
{
    // An operation the buttons do not stand for leaves them alone.
    const int operation = MutableRecord().EditOperation;
    // Ordered by operation number: 0 New, 1 Add, 2 Subtract.
    wxBitmapToggleButton* const operations[] = {m_newButton, m_addButton, m_subtractButton};
    if (m_newButton && operation >= 0 && operation < operationButtons)
        for (int i = 0; i < 3; ++i)
            operations[i]->SetValue(i == operation);
}

void CDrawingToolbar::NotifySettingsChanged()
{
    // The item type from the ids decides which tool the posted record is for.
    PostEventToMainFrame(
        CToolSettingsEvent(ToolSettingsChangedEvent, GetRecord(), GetToolOfItemType(ItemType(m_ids.ItemType))));
}

// ---- the user's choices ------------------------------------------------------------------------------------

void CDrawingToolbar::ChooseOperation(int operation)
{
    // Written first, because UpdateControls reads it to press the chosen button and release the
    // other two. That also presses a button again which the user's click had released.
    MutableRecord().EditOperation = operation;
    UpdateControls();
    NotifySettingsChanged();
}

void CDrawingToolbar::OnOperation(wxCommandEvent& event)
{
    const int id = event.GetId();
    // An id that is neither New nor Add counts as Subtract, the only other button bound to this
    // handler.
    ChooseOperation(id == m_ids.New ? 0 : id == m_ids.Add ? 1 : 2);
}

void CDrawingToolbar::OnPenType(wxCommandEvent& event)
{
    const int entry = event.GetInt();
    // Keeps a missing selection (-1) or an entry beyond the list from indexing m_penTypes.
    if (entry < 0 || entry >= int(m_penTypes.size()))
        return;
    MutableRecord().PenType = m_penTypes[size_t(entry)];
    // Needed since the pen decides whether the pen panel is shown and with which options.
    UpdateControls();
    NotifySettingsChanged();
}

void CDrawingToolbar::OnFollowing(wxCommandEvent&)
{
    // The box already shows the new state, so the controls are not updated.
    MutableRecord().Following = m_followingCheck->GetValue();
    NotifySettingsChanged();
}

// For a box that EndControls does not bind: it makes this same binding only if m_snapToEdgeCheck
// is set by then.
void CDrawingToolbar::BindSnapToEdge()
{
    Bind(wxEVT_CHECKBOX, &CDrawingToolbar::OnSnapToEdge, this, m_ids.SnapToEdge);
}

void CDrawingToolbar::OnSnapToEdge(wxCommandEvent& event)
{
    // Read from the event and not from m_snapToEdgeCheck, so it works for a toolbar that leaves
    // that pointer null.
    MutableRecord().SnapToEdge = event.GetInt() != 0;
    NotifySettingsChanged();
}

void CDrawingToolbar::OnPenSettingsChanged(CToolSettingsEvent& event)
{
    // Of the pen panel's record the toolbar takes the five pen options; a
    // record any other child posts up gives nothing.
    const CToolSettings* pen = event.GetSettings();
    // An event without a record changes nothing and posts nothing.
    if (!pen)
        return;
    if (m_penPanel && event.GetId() == m_penPanel->GetId())
        TakePenOptions(MutableRecord(), *pen);
    // Reached for another child's record as well; the toolbar's own record is then posted
    // unchanged.
    NotifySettingsChanged();
}
