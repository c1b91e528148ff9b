/*
 * Shows the measure tool's record in a row of controls and reports the user's changes to it. Data
 * runs two ways: SetSettings and HandOver replace the record and refresh the controls, while the
 * event handlers write one field and then post the whole record. UpdateControls derives the state
 * of the controls from the record alone, so a handler changes the record before calling it. The
 * button images are separate state, reloaded whenever the icon size or the colour set changes.
 */
#include "ui/toolbars/MeasureToolbar.h"

#include "records/ItemTypes.h"
#include "ui/MainFrameEvents.h"
#include "ui/ResourceBitmap.h"
#include "ui/ThemeColors.h"
#include "view/ViewEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMeasureToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CMeasureToolbar, wxPanel)
    EVT_TOGGLEBUTTON(CMeasureToolbar::ID_DRAW_MODE, CMeasureToolbar::OnDrawMode)
    EVT_TOGGLEBUTTON(CMeasureToolbar::ID_SELECT_MODE, CMeasureToolbar::OnSelectMode)
    EVT_CHOICE(CMeasureToolbar::ID_UNITS, CMeasureToolbar::OnUnits)
    EVT_CHECKBOX(CMeasureToolbar::ID_FOLLOWING, CMeasureToolbar::OnFollowing)
wxEND_EVENT_TABLE()

CMeasureToolbar::CMeasureToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    Create(parent, id, pos, size, style);
}

bool CMeasureToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The window must exist before CreateControls, which makes its children with this as parent.
    wxPanel::Create(parent, id, pos, size, style, wxASCII_STR(wxPanelNameStr));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void CMeasureToolbar::CreateControls()
{
    SetName(wxS("Measure Toolbar"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    const int flags = wxALL | wxALIGN_CENTER_VERTICAL;
    // The images come with the icon size and colour set the pane hands on
    // (SetIconSize, SetAppColor): read now, they would be the default
    // colours' whatever the user chose.
    const auto toggle = [&](int id, const wxString& tip) {
        auto* button = new wxBitmapToggleButton(this, id, BlankButtonBitmap(), wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT);
        button->SetToolTip(tip);
        row->Add(button, 0, flags, 5);
        return button;
    };
    m_drawMode = toggle(ID_DRAW_MODE, _("Draw Mode"));
    m_selectMode = toggle(ID_SELECT_MODE, _("Select Mode"));
    row->Add(new wxStaticText(this, ID_UNITS_LABEL, _("Units")), 0, flags, 5);
    // The order matters: the index of an entry is what OnUnits stores in Units, and it matches the
    // MAP_UNIT_ constants, from 0 for pixels to 4 for world units.
    const wxString units[] = {_("Pixels"), _("Inches"), _("Centimeters"), _("Millimeters"), _("World Units")};
    m_units = new wxChoice(this, ID_UNITS, wxDefaultPosition, wxDefaultSize, int(std::size(units)), units);
    row->Add(m_units, 0, flags, 5);
    m_following = new wxCheckBox(this, ID_FOLLOWING, _("Following"));
    m_following->SetValue(false);
    row->Add(m_following, 0, flags, 5);
    UpdateControls();
}

void CMeasureToolbar::SetSettings(const CMeasureToolSettings& settings)
{
    m_settings = settings;
    UpdateControls();
}

bool CMeasureToolbar::HandOver(const CToolSettings& record, const ToolbarHandOver&)
{
    // The pointer cast gives null for another tool's record; the toolbar then stays as it was and
    // the caller gets false.
    const auto* fit = dynamic_cast<const CMeasureToolSettings*>(&record);
    if (fit)
        SetSettings(*fit);
    return fit != nullptr;
}

void CMeasureToolbar::UpdateControls()
{
    // A toolbar made by the default constructor has no controls until Create; the record is still
    // kept and CreateControls shows it at its end.
    if (!m_drawMode)
        return;
    const bool select = m_settings.SelectMode;
    // Two independent toggle buttons act as a pair: exactly one is pressed. SetValue sends no
    // event, so showing a record does not run the handlers.
    m_drawMode->SetValue(!select);
    m_selectMode->SetValue(select);
    m_following->Show(!select);
    // While hidden, the box may hold an old value; it is set from the record again on the return
    // to Draw Mode.
    if (!select)
        m_following->SetValue(m_settings.Following);
    const int units = m_settings.Units;
    // A number outside the list, say 7 with five entries, shows an empty choice, while the record
    // keeps the 7.
    m_units->SetSelection(units >= 0 && units < int(m_units->GetCount()) ? units : wxNOT_FOUND);
    // Showing or hiding Following changes the width the row needs, so the toolbar is laid out and
    // fitted again.
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CMeasureToolbar::NotifySettingsChanged()
{
    PostEventToMainFrame(CToolSettingsEvent(ToolSettingsChangedEvent, m_settings, TOOL_MEASURE));
}

// ---- images and theme --------------------------------------------------------------------------------------

void CMeasureToolbar::SetIconSize(int size)
{
    // The size is stored before loading, because LoadButtonImages reads both it and the colour
    // last set.
    m_iconSize = size;
    LoadButtonImages();
    UpdateButtonImages();
}

void CMeasureToolbar::SetAppColor(int color)
{
    m_appColor = color;
    LoadButtonImages();
    UpdateButtonImages();
}

void CMeasureToolbar::LoadButtonImages()
{
    LoadToolbarBitmap(wxS("FreeShape"), m_appColor, m_iconSize, m_freeShapeBitmap);
    LoadToolbarBitmap(wxS("RectangleShape"), m_appColor, m_iconSize, m_rectangleShapeBitmap);
}

void CMeasureToolbar::UpdateButtonImages()
{
    // Without buttons the loaded bitmaps just stay in the members.
    if (!m_drawMode)
        return;
    const std::pair<wxBitmapToggleButton*, const wxBitmap*> buttons[] = {{m_drawMode, &m_freeShapeBitmap},
                                                                        {m_selectMode, &m_rectangleShapeBitmap}};
    for (const auto& [button, bitmap] : buttons) {
        // An image that is not valid is passed over, and the button keeps the one it has.
        if (!bitmap->IsOk())
            continue;
        button->SetBitmapLabel(*bitmap);
        button->SetBitmapPosition(wxLEFT);
        button->SetBitmapDisabled(bitmap->ConvertToDisabled(255));
        // A new image can change the button's best size, so the button is resized before the sizer
        // fits the toolbar around it.
        button->SetSize(button->GetBestSize());
    }
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
}

void CMeasureToolbar::SetAppTheme(int theme)
{
    SetBackgroundColour(CThemeColors::GetToolbarBackground(theme));
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(CThemeColors::GetToolbarBackground(theme));
        child->SetForegroundColour(CThemeColors::GetTextColour(theme));
    }
    Refresh();
}

// ---- the user's choices ------------------------------------------------------------------------------------

void CMeasureToolbar::OnDrawMode(wxCommandEvent&)
{
    // A click on the button already pressed would release it; UpdateControls presses it again from
    // the record, so one mode stays shown. The record is posted in that case too.
    m_settings.SelectMode = false;
    UpdateControls();
    NotifySettingsChanged();
}

void CMeasureToolbar::OnSelectMode(wxCommandEvent&)
{
    m_settings.SelectMode = true;
    UpdateControls();
    NotifySettingsChanged();
}

void CMeasureToolbar::OnUnits(wxCommandEvent& event)
{
    // No UpdateControls here: the choice already shows the new entry and no other control depends
    // on the unit.
    m_settings.Units = event.GetInt();
    NotifySettingsChanged();
}

void CMeasureToolbar::OnFollowing(wxCommandEvent& event)
{
    m_settings.Following = event.IsChecked();
    NotifySettingsChanged();
}
