/*
 * Adds a Contours section to the area panel's own sections and keeps its controls in step with the
 * shore edge, the contour soft edge and the per-level colours of one record. The base builds its
 * sections and calls back CreateSectionAfter, which makes the Contours controls. LoadControls then
 * writes the record into them, and the edit handlers write single values back into m_properties
 * and call NotifyChanged. m_current, the zero-based level whose colours are shown, links the level
 * list, the two colour buttons and the enabling rules, so it must be up to date before those are
 * refreshed.
 */
#include "ui/panels/ContourRegionPropPanel.h"

#include "ui/LineStyleCombo.h"
#include "ui/panels/LinePanelControls.h"
#include "ui/panels/PanelColours.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/panels/RecordRows.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <iterator>

wxIMPLEMENT_DYNAMIC_CLASS(CContourRegionPropPanel, wxPanel);

namespace {

using Record = CContourRegionProperties;

int LevelOf(const Record& r)
{
    return r.GetShoreEdge().GetLevel();
}
void SetLevelOf(Record& r, int level)
{
    EditSubRecord(r, &Record::GetShoreEdge, &Record::SetShoreEdge, [&](CShoreEdgeProp& s) { s.SetLevel(level); });
}
COutlineProp LevelLineOf(const Record& r)
{
    return r.GetShoreEdge().GetOutline();
}
// Two nested edits, because the line sits in the shore edge and the shore edge in the record: the
// inner one puts the changed outline back into the shore edge, the outer one puts the shore edge
// back into the record.
void EditLevelLine(Record& r, const std::function<void(COutlineProp&)>& change)
{
    EditSubRecord(r, &Record::GetShoreEdge, &Record::SetShoreEdge, [&](CShoreEdgeProp& shore) {
        EditSubRecord(shore, &CShoreEdgeProp::GetOutline, &CShoreEdgeProp::SetOutline, change);
    });
}

// One row per number field: id, lowest and highest value, text format, unit, then how to read the
// value, test its validity and write it. The ids are those of a panel with the default id; the
// section's builder shifts them for any other.
const TNumberFieldRow<Record> kContourNumbers[] = {
    {ID_CONTOUR_LEVELS, 2, Record::kMaxLevels, L"%d", L"", LevelOf,
     [](const Record& r) { return r.GetShoreEdge().IsValid(CShoreEdgeProp::kLevel); }, SetLevelOf, false},
    {ID_CONTOUR_OPACITY, 1, 100, L"%d%%", L"%", [](const Record& r) { return int(r.GetOpacity()); },
     [](const Record& r) { return r.IsValid(Record::kOpacity); }, [](Record& r, int v) { r.SetOpacity(v); }},
    {ID_CONTOUR_LINE_SIZE, 1, 10, L"%d px", L"px", [](const Record& r) { return LevelLineOf(r).GetSize(); },
     [](const Record& r) { return LevelLineOf(r).IsValid(COutlineProp::kSize); },
     [](Record& r, int v) { EditLevelLine(r, [v](COutlineProp& line) { line.SetSize(v); }); }},
};

// The Type as its rules read it: anything but Shade and ShadeLine draws
// lines only.
int RuleType(int type)
{
    return type == SHORE_EDGE_SHADE || type == SHORE_EDGE_SHADELINE ? type : SHORE_EDGE_OUTLINE;
}

}  // namespace

CContourRegionPropPanel::CContourRegionPropPanel()
    : TAreaPropPanel({Outline, Texture, SolidFill, SoftEdge}, false), m_fields(_("Quillmere"), wxOK)
{
    SwitchOutline();
    WritePixelsOut();
    m_comparesOwnMask = true;
}

wxComboSlider* CContourRegionPropPanel::GetNumberField(wxWindowID id) const
{
    return m_fields.Field(id);
}

// ---- building ------------------------------------------------------------------------

void CContourRegionPropPanel::CreateSections(wxBoxSizer* top)
{
    // The frame's sections take their ids from the Outline's on; those of
    // Contours come right after the Name field.
    SetNextId(ID_CONTOUR_OUTLINE_SECTION - ID_CONTOUR_REGION_PANEL + GetId());
    // The base calls back CreateSectionAfter during this call, and that is where the controls used
    // below are made, so nothing of Contours may be touched earlier.
    TAreaPropPanel::CreateSections(top);
    // The levels of the record the panel starts with, the first chosen.
    for (int i = 1; i <= LevelOf(m_properties); ++i)
        m_levelList->Append(wxString::Format(wxS("%d"), i));
    m_levelList->SetSelection(0);
    // Zero-based, while the list counts from 1: the item "1" is level 0.
    m_current = 0;
    m_lineStyle->SetSelection(0);
    // Contours has no header box, as nothing in the record switches the section as a whole.
    m_contours->ShowCheckBox(false);
    // Hidden but still made, loaded and bound like the other boxes. A sizer gives hidden windows
    // no room, so no gap is left, and the stored Progressive Dash still counts in
    // ApplyContourRules.
    m_fade->Hide();
    m_dash->Hide();
}

void CContourRegionPropPanel::CreateSectionAfter(wxBoxSizer* top, Section section)
{
    if (section != Texture)
        return;
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;
    // The shift from the default ids to this panel's. A panel created with an id 100 above
    // ID_CONTOUR_REGION_PANEL has each control 100 above its enum value.
    const wxWindowID base = GetId() - ID_CONTOUR_REGION_PANEL;
    m_contours = new wxCollapsibleSleak(this, base + ID_CONTOUR_SECTION, _("Contours"), wxDefaultPosition,
                                        wxSize(FromDIP(240), -1), wxTAB_TRAVERSAL | wxNO_BORDER);
    top->Add(m_contours, 0, wxEXPAND | wxALL, border);
    wxWindow* pane = m_contours->GetPane();
    auto gap = [](wxSizer* sizer, long flags = wxTOP | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL) {
        sizer->Add(1, 5, 0, flags, 5);
    };
    // A label (its id the control's less one) and the control made for it.
    auto labelled = [&](wxWindow* parent, wxSizer* sizer, const wxString& text, wxWindowID id, auto make) {
        // Takes the id just below the control's, so the enum must keep that value free in front of
        // each labelled control.
        auto* label = new wxStaticText(parent, base + id - 1, text);
        sizer->Add(label, 0, centred, border);
        wxWindow* control = make(parent, base + id);
        sizer->Add(control, 0, centred, border);
        // Remembered so that EnableWithLabel can grey the label together with its control.
        m_contourLabels.emplace_back(control, label);
    };
    auto choice = [this](std::initializer_list<wxString> items) {
        // Call the returned function within the same expression, as choice({...})(p, id) does.
        // Copying an initializer_list does not copy its items, and the array behind it ends with
        // the full expression.
        return [this, items](wxWindow* parent, wxWindowID id) {
            auto* list = new wxChoice(parent, id, wxDefaultPosition, wxSize(FromDIP(60), -1));
            for (const wxString& item : items)
                list->Append(item);
            return list;
        };
    };
    auto number = [&](wxWindow* parent, wxWindowID id) {
        // Expects the id to have a row in kContourNumbers, since the search result is used without
        // a test. The row is copied, so the shared table keeps its unshifted ids while the copy
        // gets this panel's.
        TNumberFieldRow<Record> row = *std::find_if(std::begin(kContourNumbers), std::end(kContourNumbers),
                                                    [&](const auto& r) { return base + r.id == id; });
        row.id = id;
        return m_fields.Add(parent, row, FromDIP(70));
    };
    auto colour = [this](wxWindow* parent, wxWindowID id) {
        return new wxColourPickerInvalidCtrl(GetAppTheme(), GetAppColor(), parent, id, wxColour(), wxDefaultPosition,
                                             FromDIP(wxSize(55, 26)));
    };
    // Takes the plain enum id and shifts it itself, unlike the makers handed to labelled, which
    // receive an id already shifted.
    auto check = [&](wxWindow* parent, wxWindowID id, const wxString& text) {
        // The third state shows that the selection differs. Without wxCHK_ALLOW_3RD_STATE_FOR_USER
        // a click can't bring it about, so the user chooses between checked and unchecked.
        auto* box = new wxCheckBox(parent, base + id, text, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        box->Set3StateValue(wxCHK_UNCHECKED);
        return box;
    };

    auto* column = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(column);
    // Five cells a row: label, control, gap, label, control. Type and Levels fill the first row,
    // Spacing and Opacity the second; leaving out a gap would shift all later cells by one.
    auto* grid = new wxFlexGridSizer(0, 5, 0, 0);
    column->Add(grid, 0, 0, 0);
    labelled(pane, grid, _("Type"), ID_CONTOUR_TYPE, [&](wxWindow* p, wxWindowID id) {
        // The position in the list is the stored type: OnType saves the selection as it is and
        // LoadControls selects by the stored number. Reordering the items would change what
        // existing records show. The Spacing list works in the same way.
        m_type = choice({_("Outline"), _("Shade"), _("ShadeLine")})(p, id);
        return m_type;
    });
    gap(grid);
    labelled(pane, grid, _("Levels"), ID_CONTOUR_LEVELS, number);
    labelled(pane, grid, _("Spacing"), ID_CONTOUR_SPACING, [&](wxWindow* p, wxWindowID id) {
        m_spacing = choice({_("Outer"), _("Inner"), _("Equal")})(p, id);
        return m_spacing;
    });
    gap(grid);
    labelled(pane, grid, _("Opacity"), ID_CONTOUR_OPACITY, number);
    m_levelSoftEdge = check(pane, ID_CONTOUR_SOFT_EDGE, _("Soft Edge"));
    column->Add(m_levelSoftEdge, 0, wxALL, border);

    auto* colourBox = new wxStaticBox(pane, base + ID_CONTOUR_COLOR_BOX, _("Color"));
    auto* colours = new wxStaticBoxSizer(colourBox, wxVERTICAL);
    // Three cells a row: label, control, gap. The last row, Line, needs no gap after it.
    auto* colourGrid = new wxFlexGridSizer(0, 3, 0, 0);
    colours->Add(colourGrid, 0, 0, 0);
    labelled(colourBox, colourGrid, _("Section"), ID_CONTOUR_LEVEL_LIST, [&](wxWindow* p, wxWindowID id) {
        // Made empty; CreateSections fills it at the start and RefillSections whenever the number
        // of levels changes.
        m_levelList = new wxChoice(p, id, wxDefaultPosition, wxSize(FromDIP(60), -1));
        return m_levelList;
    });
    gap(colourGrid);
    labelled(colourBox, colourGrid, _("Shade"), ID_CONTOUR_SHADE, [&](wxWindow* p, wxWindowID id) {
        m_shade = colour(p, id);
        return m_shade;
    });
    gap(colourGrid);
    labelled(colourBox, colourGrid, _("Line"), ID_CONTOUR_LINE, [&](wxWindow* p, wxWindowID id) {
        m_line = colour(p, id);
        return m_line;
    });
    m_useShade = check(colourBox, ID_CONTOUR_USE_SHADE, _("Use Shade Color"));
    colours->Add(m_useShade, 0, wxALL, border);
    column->Add(colours, 0, wxEXPAND | wxALL, border);

    auto* lineBox = new wxStaticBox(pane, base + ID_CONTOUR_LINE_OPTIONS, _("Line Options"));
    auto* lines = new wxStaticBoxSizer(lineBox, wxVERTICAL);
    auto* lineRow = new wxBoxSizer(wxHORIZONTAL);
    labelled(lineBox, lineRow, _("Style"), ID_CONTOUR_LINE_STYLE, [&](wxWindow* p, wxWindowID id) {
        m_lineStyle = MakeDashStyleCombo(p, id);
        m_lineStyle->SetInitialSize(wxSize(FromDIP(70), -1));
        return m_lineStyle;
    });
    gap(lineRow, wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL);
    labelled(lineBox, lineRow, _("Size"), ID_CONTOUR_LINE_SIZE, number);
    lines->Add(lineRow, 0, wxALL, 0);
    m_fade = check(lineBox, ID_CONTOUR_PROGRESSIVE_FADE, _("Progressive Fade"));
    m_dash = check(lineBox, ID_CONTOUR_PROGRESSIVE_DASH, _("Progressive Dash"));
    lines->Add(m_fade, 0, wxALL, border);
    lines->Add(m_dash, 0, wxALL, border);
    column->Add(lines, 0, wxEXPAND | wxALL, border);
    column->SetSizeHints(pane);
    // These two fields are kept by pointer because they are treated apart: a new level count
    // rebuilds the level list, and the line size follows the Type as well as the lock.
    m_levels = m_fields.Field(base + ID_CONTOUR_LEVELS);
    m_lineSize = m_fields.Field(base + ID_CONTOUR_LINE_SIZE);

    // Text events are command events and travel up to the panel, so they can be bound there by id.
    // Focus events do not propagate, so that handler has to be bound on each field itself.
    m_fields.ForEach([this](wxComboSlider* field) {
        Bind(wxEVT_TEXT, &CContourRegionPropPanel::OnNumberText, this, field->GetId());
        field->Bind(wxEVT_KILL_FOCUS, &CContourRegionPropPanel::OnFieldKillFocus, this);
    });
    Bind(wxEVT_CHOICE, &CContourRegionPropPanel::OnType, this, m_type->GetId());
    Bind(wxEVT_CHOICE, &CContourRegionPropPanel::OnSpacing, this, m_spacing->GetId());
    Bind(wxEVT_CHOICE, &CContourRegionPropPanel::OnSectionSelected, this, m_levelList->GetId());
    Bind(wxEVT_COLOURPICKER_CHANGED, &CContourRegionPropPanel::OnLevelColour, this, m_shade->GetId());
    Bind(wxEVT_COLOURPICKER_CHANGED, &CContourRegionPropPanel::OnLevelColour, this, m_line->GetId());
    Bind(wxEVT_COMBOBOX, &CContourRegionPropPanel::OnLineStyle, this, m_lineStyle->GetId());
    for (wxCheckBox* box : {m_levelSoftEdge, m_useShade, m_fade, m_dash})
        Bind(wxEVT_CHECKBOX, &CContourRegionPropPanel::OnCheck, this, box->GetId());
}

// ---- the pane's calls -----------------------------------------------------------------

void CContourRegionPropPanel::CollapseUncheckedSections()
{
    TAreaPropPanel::CollapseUncheckedSections();
    // With no header box to go by, this section is folded whatever the record holds.
    m_contours->Collapse(true);
}

void CContourRegionPropPanel::SetAppTheme(int theme)
{
    TAreaPropPanel::SetAppTheme(theme);
    // The two level colour buttons are made and held by this class, so theme and icon colour set
    // are passed on to them here.
    m_shade->SetAppTheme(theme);
    m_line->SetAppTheme(theme);
}

void CContourRegionPropPanel::SetAppColor(int color)
{
    TAreaPropPanel::SetAppColor(color);
    m_shade->SetAppColor(color);
    m_line->SetAppColor(color);
}

// ---- showing the record ----------------------------------------------------------------

void CContourRegionPropPanel::RefillSections()
{
    // Keeps the chosen level if it still exists, else goes back to the first. With level 5 chosen
    // (index 4), 8 levels keep index 4, while 4 levels give index 0, since 4 > 4 fails. An
    // unchanged count leaves list and choice alone.
    const int count = LevelOf(m_properties);
    // Read before Clear, which drops the selection.
    const int chosen = m_levelList->GetSelection();
    if (int(m_levelList->GetCount()) == count)
        return;
    m_levelList->Clear();
    for (int i = 1; i <= count; ++i)
        m_levelList->Append(wxString::Format(wxS("%d"), i));
    if (count > chosen) {
        m_current = chosen;
        m_levelList->SetSelection(chosen);
    } else {
        m_current = 0;
        m_levelList->SetSelection(0);
    }
}

void CContourRegionPropPanel::ShowLevelColours(bool masked)
{
    // With masked set, as when a record is loaded, a colour the selection differs in shows as
    // invalid. Without it, after a change of level or level count, the stored colour of the
    // current level is shown whatever its valid bit says.
    const Record& r = m_properties;
    auto show = [](wxColourPickerInvalidCtrl* button, bool valid, uint32_t argb) {
        if (valid)
            button->SetColour(PanelColourOf(argb));
        else
            button->SetInvalid();
    };
    show(m_shade, !masked || r.IsValid(Record::kShadeColors), r.GetShadeColor(m_current));
    show(m_line, !masked || r.IsValid(Record::kLineColors), r.GetLineColor(m_current));
}

void CContourRegionPropPanel::LoadControls()
{
    TAreaPropPanel::LoadControls();
    // A record may be loaded before the section is built; the base's controls are then all there
    // is to write.
    if (!m_contours)
        return;
    const Record& r = m_properties;
    const CShoreEdgeProp shore = r.GetShoreEdge();
    // Filling a number field raises text events, which OnNumberText would otherwise take for
    // typing. Choices and check boxes need no such guard, as setting them from code sends no
    // event.
    m_writing = true;
    m_fields.Load(r);
    // Comes before ShowLevelColours, because it may move m_current, the level those colours are
    // read for.
    RefillSections();
    const int type = shore.GetType();
    // A value that is not valid, or that lies outside the list, selects nothing: with three items,
    // a stored type of 3 shows an empty choice. Spacing and line style are tested in the same way.
    m_type->SetSelection(shore.IsValid(CShoreEdgeProp::kType) && type >= 0 && type < int(m_type->GetCount())
                             ? type
                             : wxNOT_FOUND);
    const int spacing = r.GetContourSpacing();
    m_spacing->SetSelection(r.IsValid(Record::kContourSpacing) && spacing >= 0 &&
                                    spacing < int(m_spacing->GetCount())
                                ? spacing
                                : wxNOT_FOUND);
    const COutlineProp line = shore.GetOutline();
    const int style = line.GetStyle();
    m_lineStyle->SetSelection(
        line.IsValid(COutlineProp::kStyle) && style >= 0 && style < int(m_lineStyle->GetCount()) ? style : -1);
    const CSoftEdgeProp levelEdge = r.GetContourSoftEdge();
    m_levelSoftEdge->Set3StateValue(BoxStateOf(levelEdge.GetShow(), levelEdge.IsValid(CSoftEdgeProp::kShow)));
    m_useShade->Set3StateValue(BoxStateOf(r.GetLineIsShadeColor(), r.IsValid(Record::kLineIsShadeColor)));
    m_fade->Set3StateValue(BoxStateOf(shore.GetLineFade(), shore.IsValid(CShoreEdgeProp::kLineFade)));
    m_dash->Set3StateValue(BoxStateOf(shore.GetProgDash(), shore.IsValid(CShoreEdgeProp::kProgDash)));
    ShowLevelColours(true);
    m_writing = false;
    ApplyContourRules();
    Layout();
    Refresh();
}

void CContourRegionPropPanel::EnableWithLabel(wxWindow* control, bool enable)
{
    // Check boxes carry their own text and have no entry in m_contourLabels, so for them the loop
    // finds nothing and just the box changes.
    control->Enable(enable);
    for (const auto& [shown, label] : m_contourLabels)
        if (shown == control)
            label->Enable(enable);
}

void CContourRegionPropPanel::ApplyContourRules()
{
    const Record& r = m_properties;
    // As stored, also where the selection differs in them.
    const int type = RuleType(r.GetShoreEdge().GetType());
    // Shade turns on the soft edge and the shade colour; Outline the line controls and the line
    // colour; ShadeLine both groups, but the line colour just while Use Shade Color is off.
    const bool lines = type != SHORE_EDGE_SHADE;
    const bool shading = type != SHORE_EDGE_OUTLINE;
    const bool ownLineColour = type == SHORE_EDGE_OUTLINE || (type == SHORE_EDGE_SHADELINE && !r.GetLineIsShadeColor());
    // A level without colours of its own: a colour picked there would never
    // be stored.
    const bool hasShade = m_current >= 0 && size_t(m_current) < r.GetShadeColors().size();
    // Example: with 8 levels but 5 stored line colours, choosing section 6 (index 5) turns the
    // Line button off. A current level of -1, for no choice, turns both buttons off.
    const bool hasLine = m_current >= 0 && size_t(m_current) < r.GetLineColors().size();
    const bool on = !m_locked;
    // The rule of the Type, each value control with its label.
    EnableWithLabel(m_levelSoftEdge, shading);
    // While the record has Progressive Dash set, the line style can't be chosen, whatever the
    // Type.
    EnableWithLabel(m_lineStyle, lines && !r.GetShoreEdge().GetProgDash());
    EnableWithLabel(m_lineSize, lines);
    EnableWithLabel(m_fade, lines);
    EnableWithLabel(m_dash, lines);
    EnableWithLabel(m_shade, shading && hasShade);
    EnableWithLabel(m_line, ownLineColour && hasLine);
    EnableWithLabel(m_useShade, type == SHORE_EDGE_SHADELINE);
    // These lists and the number fields other than the line size depend on the lock alone, not on
    // the Type.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_type, m_spacing, m_levelList})
        control->Enable(on);
    m_fields.ForEach([&](wxComboSlider* field) {
        if (field != m_lineSize)
            field->Enable(on);
    });
    // Locked: every value control off, the labels as the rule left them.
    if (!on)
        for (wxWindow* control : std::initializer_list<wxWindow*>{m_levelSoftEdge, m_lineStyle, m_lineSize, m_fade,
                                                                   m_dash, m_shade, m_line, m_useShade})
            control->Disable();
}

void CContourRegionPropPanel::SetLocked(bool locked)
{
    // The base goes first, and the rules are then applied on top, so that unlocking does not leave
    // on a control the Type forbids. Before the section is built there is nothing to apply them
    // to.
    TAreaPropPanel::SetLocked(locked);
    if (m_contours)
        ApplyContourRules();
}

// ---- the user's edits ------------------------------------------------------------------

void CContourRegionPropPanel::LevelsChanged()
{
    // The order matters: refilling may reset m_current, and both calls after it read the colours
    // of that level.
    RefillSections();
    ShowLevelColours(false);
    ApplyContourRules();
}

void CContourRegionPropPanel::OnNumberText(wxCommandEvent& event)
{
    // Text written by LoadControls or by a commit, and text arriving while locked, is not an edit.
    if (m_writing || IsLoading() || m_locked)
        return;
    // All number fields share this handler, so the level count before and after tells whether the
    // list must be rebuilt. Typing an opacity leaves it alone.
    const int before = LevelOf(m_properties);
    if (!m_fields.TakeTyped(event.GetId(), m_properties))
        return;
    if (LevelOf(m_properties) != before)
        LevelsChanged();
    // Typing is the one edit here that passes true; the other handlers, and leaving a field, pass
    // false.
    NotifyChanged(kEdit, true);
}

void CContourRegionPropPanel::OnFieldKillFocus(wxFocusEvent& event)
{
    if (!m_locked && m_fields.Has(event.GetId())) {
        // Commit may rewrite the field's text, and the text event from that must not come back
        // through OnNumberText as a second edit.
        m_writing = true;
        const bool stored = m_fields.Commit(event.GetId(), m_properties, this);
        m_writing = false;
        if (stored) {
            // A committed level count can differ from the one last typed, so the list, the colours
            // and the rules follow it here too.
            if (event.GetId() == m_levels->GetId())
                LevelsChanged();
            NotifyChanged(kEdit, false);
        }
    }
    // Reached in every case, also when locked or when the field belongs to the base.
    TAreaPropPanel::OnFieldKillFocus(event);
}

void CContourRegionPropPanel::OnType(wxCommandEvent&)
{
    if (m_locked)
        return;
    const int type = m_type->GetSelection();
    EditSubRecord(m_properties, &Record::GetShoreEdge, &Record::SetShoreEdge,
                  [type](CShoreEdgeProp& shore) { shore.SetType(type); });
    // The new Type decides which controls are usable, so the rules run before the change is sent.
    ApplyContourRules();
    Layout();
    Refresh();
    NotifyChanged(kEdit, false);
}

void CContourRegionPropPanel::OnSpacing(wxCommandEvent&)
{
    if (m_locked)
        return;
    m_properties.SetContourSpacing(m_spacing->GetSelection());
    NotifyChanged(kEdit, false);
}

void CContourRegionPropPanel::OnSectionSelected(wxCommandEvent&)
{
    // Choosing a section changes what is shown and not the record, so no notification follows. The
    // rules run again because the newly chosen level may lack a colour of its own.
    m_current = m_levelList->GetSelection();
    ShowLevelColours(false);
    ApplyContourRules();
}

void CContourRegionPropPanel::OnLevelColour(wxColourPickerEvent& event)
{
    if (m_locked)
        return;
    const uint32_t argb = PanelOpaqueArgb(event.GetColour());
    // Just the two level buttons are bound to this handler, so an id other than the Shade button's
    // is the Line button's. The colour goes to the level chosen in the list.
    if (event.GetId() == m_shade->GetId())
        m_properties.SetShadeColor(m_current, argb);
    else
        m_properties.SetLineColor(m_current, argb);
    NotifyChanged(kEdit, false);
}

void CContourRegionPropPanel::OnLineStyle(wxCommandEvent&)
{
    if (m_locked)
        return;
    const int style = m_lineStyle->GetSelection();
    // Goes through the nested edit, so the line's size and the rest of the shore edge stay as they
    // were.
    EditLevelLine(m_properties, [style](COutlineProp& line) { line.SetStyle(style); });
    NotifyChanged(kEdit, false);
}

void CContourRegionPropPanel::OnCheck(wxCommandEvent& event)
{
    if (m_locked)
        return;
    // The event carries just an id; the box is looked up among the panel's descendants, and an id
    // that yields no check box is ignored.
    auto* box = dynamic_cast<wxCheckBox*>(FindWindow(event.GetId()));
    if (!box)
        return;
    const bool checked = box->Get3StateValue() == wxCHK_CHECKED;
    if (box == m_levelSoftEdge) {
        EditSubRecord(m_properties, &Record::GetContourSoftEdge, &Record::SetContourSoftEdge,
                      [checked](CSoftEdgeProp& edge) { edge.SetShow(checked); });
    } else if (box == m_useShade) {
        m_properties.SetLineIsShadeColor(checked);
    } else {
        EditSubRecord(m_properties, &Record::GetShoreEdge, &Record::SetShoreEdge, [&](CShoreEdgeProp& shore) {
            // Soft Edge and Use Shade Color are dealt with above, and four boxes are bound in all,
            // so what is left besides m_fade is m_dash.
            if (box == m_fade)
                shore.SetLineFade(checked);
            else
                shore.SetProgDash(checked);
        });
    }
    // Use Shade Color decides whether the Line button is on, and Progressive Dash whether the
    // style list is, so a click on a box can change the state of other controls.
    ApplyContourRules();
    NotifyChanged(kEdit, false);
}
