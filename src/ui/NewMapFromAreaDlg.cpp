/*
 * Lets the user pick a rectangle of an open map and the size of the new map made from it. The
 * handlers share m_area, which holds the rectangle, the scale and the new map's sides. A number
 * that passes its handler's checks goes into m_area, and the other fields and the preview then
 * follow; a scale or map side that fails stays as mere text until its field loses the focus and is
 * corrected. A change made in the preview arrives as a button event. SetArea has to come before
 * the dialog is initialised, since OnInitDialog fills the controls from m_area.
 */
#include "ui/NewMapFromAreaDlg.h"

#include "map/MapSettings.h"
#include "ui/MapAreaPreviewStatic.h"
#include "ui/NumericField.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

int FieldNumber(const wxTextCtrl* field)
{
    return ParseFieldNumber(field->GetValue());
}

wxString SideText(int value)
{
    return wxString::Format(wxS("%d"), value);
}

wxString ScaleText(float percent)
{
    return wxString::Format(wxS("%.0f"), double(percent));
}

// Whether a length whose cut to a whole number is the side of a new map
// lies within the bounds of a map side; tested on the real number so that
// no cut overflows.
bool SideInRange(double length)
{
    // The upper bound is exclusive and one past the limit, since kMaxMapSizePx + 0.9 is still cut
    // to kMaxMapSizePx.
    return length >= kMinMapSizePx && length < kMaxMapSizePx + 1;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CNewMapFromAreaDlg, wxDialog)
    EVT_INIT_DIALOG(CNewMapFromAreaDlg::OnInitDialog)
    EVT_TEXT(CNewMapFromAreaDlg::ID_X, CNewMapFromAreaDlg::OnXOffsetText)
    EVT_TEXT(CNewMapFromAreaDlg::ID_Y, CNewMapFromAreaDlg::OnYOffsetText)
    EVT_TEXT(CNewMapFromAreaDlg::ID_AREA_WIDTH, CNewMapFromAreaDlg::OnAreaWidthText)
    EVT_TEXT(CNewMapFromAreaDlg::ID_AREA_HEIGHT, CNewMapFromAreaDlg::OnAreaHeightText)
    EVT_TEXT(CNewMapFromAreaDlg::ID_SCALE, CNewMapFromAreaDlg::OnScaleText)
    EVT_TEXT(CNewMapFromAreaDlg::ID_MAP_WIDTH, CNewMapFromAreaDlg::OnMapWidthText)
    EVT_TEXT(CNewMapFromAreaDlg::ID_MAP_HEIGHT, CNewMapFromAreaDlg::OnMapHeightText)
    EVT_BUTTON(CNewMapFromAreaDlg::ID_PREVIEW, CNewMapFromAreaDlg::OnPreviewAreaChanged)
    EVT_BUTTON(CNewMapFromAreaDlg::ID_OK, CNewMapFromAreaDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CNewMapFromAreaDlg::CNewMapFromAreaDlg(int uiTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : m_uiTheme(uiTheme)
{
    CreateSmallDialog(*this, parent, id, title.empty() ? _("New Map From Area") : title, pos, size, style,
                      [this] { CreateControls(); });
}

void CNewMapFromAreaDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    m_areaPreview = new CMapAreaPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, wxSize(FromDIP(450), -1), 0);
    top->Add(m_areaPreview, 0, wxEXPAND | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALL, 5);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    right->Add(nameRow, 0, wxEXPAND | wxALL, 5);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Map Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_name = new wxTextCtrl(this, ID_NAME);
    nameRow->Add(m_name, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_areaFields.Create(*this, *right, {ID_X, ID_Y, ID_AREA_WIDTH, ID_AREA_HEIGHT});

    auto* sizeBox = new wxStaticBox(this, wxID_ANY, _("New Map Size"));
    auto* sizeGroup = new wxStaticBoxSizer(sizeBox, wxHORIZONTAL);
    right->Add(sizeGroup, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    sizeGroup->Add(grid, 1, wxEXPAND | wxALL, 5);
    m_scale = AddAreaFieldRow(*grid, *sizeBox, _("Scale:"), ID_SCALE, wxS("%"));
    m_mapWidth = AddAreaFieldRow(*grid, *sizeBox, _("Width:"), ID_MAP_WIDTH, _("Pixels"));
    m_mapHeight = AddAreaFieldRow(*grid, *sizeBox, _("Height:"), ID_MAP_HEIGHT, _("Pixels"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, ID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The button has an id of its own, so wxDialog has to be told that it is the affirmative one.
    // OnOK takes its click and does not skip the event, so the default handling does not follow.
    SetAffirmativeId(ID_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Focus events do not travel up to the parent as command events do, so an event table entry of
    // the dialog would not see them; each field is bound by itself.
    for (wxTextCtrl* field : {m_areaFields.Get(CMapAreaFields::Width), m_areaFields.Get(CMapAreaFields::Height),
                              m_scale, m_mapWidth, m_mapHeight})
        field->Bind(wxEVT_KILL_FOCUS, &CNewMapFromAreaDlg::OnSizeFieldKillFocus, this, field->GetId());
    if (m_uiTheme != 0)
        ApplyDialogTheme(*this, m_uiTheme, true);
}

// The area comes in with the size of its source map, which is put aside for the limits; the same
// two members then hold the new map's size, at first equal to the area. An area of 800 x 600 on a
// map of 3750 x 2500 leaves 3750 x 2500 in the source members and 800 x 600 in m_area.
void CNewMapFromAreaDlg::SetArea(const CMapArea& area)
{
    m_area = area;
    m_sourceMapWidth = area.GetMapWidth();
    m_sourceMapHeight = area.GetMapHeight();
    m_area.SetMapWidth(area.GetWidth());
    m_area.SetMapHeight(area.GetHeight());
}

bool CNewMapFromAreaDlg::FitAreaToMap()
{
    return m_areaFields.Fit(m_area, SourceSize());
}

void CNewMapFromAreaDlg::UpdateMapSize()
{
    CMapAreaFields::UpdateMapSize(m_area);
}

// Spares the field named by leftAlone, so that the text and caret under the user's hands stay put.
// ChangeValue sends no text event, so the handlers are not entered again from here.
void CNewMapFromAreaDlg::UpdateFields(Typed leftAlone)
{
    if (leftAlone != Typed::MapWidth && FieldNumber(m_mapWidth) != m_area.GetMapWidth())
        m_mapWidth->ChangeValue(SideText(m_area.GetMapWidth()));
    if (leftAlone != Typed::MapHeight && FieldNumber(m_mapHeight) != m_area.GetMapHeight())
        m_mapHeight->ChangeValue(SideText(m_area.GetMapHeight()));
    // The text is rounded to a whole percentage while m_area keeps the fraction: a stored 133.33
    // shows as 133.
    if (leftAlone != Typed::Scale && float(ParseFieldDecimal(m_scale->GetValue())) != m_area.GetScale())
        m_scale->ChangeValue(ScaleText(m_area.GetScale()));
    if (m_areaPreview)
        m_areaPreview->SetArea(m_area);
}

void CNewMapFromAreaDlg::AreaFieldTyped(CMapAreaFields::Field field, const wxCommandEvent& event)
{
    // Typed::Scale here means that the scale field stays as it is: an edit of the area changes the
    // new map's sides, not the percentage.
    if (m_areaFields.Take(m_area, SourceSize(), field, ParseFieldNumber(event.GetString())))
        UpdateFields(Typed::Scale);
}

void CNewMapFromAreaDlg::OnXOffsetText(wxCommandEvent& event)
{
    AreaFieldTyped(CMapAreaFields::X, event);
}

void CNewMapFromAreaDlg::OnYOffsetText(wxCommandEvent& event)
{
    AreaFieldTyped(CMapAreaFields::Y, event);
}

void CNewMapFromAreaDlg::OnAreaWidthText(wxCommandEvent& event)
{
    AreaFieldTyped(CMapAreaFields::Width, event);
}

void CNewMapFromAreaDlg::OnAreaHeightText(wxCommandEvent& event)
{
    AreaFieldTyped(CMapAreaFields::Height, event);
}

namespace {

// Whether the area scaled by the percentage gives a new map within the
// bounds on both sides, the percentage itself being at least the smallest.
bool ScaleFitsArea(const CMapArea& area, float percent)
{
    // The negated test turns away a NaN as well, which a plain "less than" would let through.
    if (!(percent >= CNewMapFromAreaDlg::kMinScalePercent))
        return false;
    return SideInRange(float(area.GetWidth()) * percent / 100.0f) &&
           SideInRange(float(area.GetHeight()) * percent / 100.0f);
}

}  // namespace

void CNewMapFromAreaDlg::OnScaleText(wxCommandEvent& event)
{
    const int v = ParseFieldNumber(event.GetString());
    // A percentage that does not fit is ignored, not corrected, so that the user can go on typing;
    // ClampScale deals with it when the field is left.
    if (float(v) == m_area.GetScale() || !ScaleFitsArea(m_area, float(v)))
        return;
    // The scale is stored first, as UpdateMapSize is given nothing but m_area to work from.
    m_area.SetScale(float(v));
    UpdateMapSize();
    UpdateFields(Typed::Scale);
}

// The typed side sets the factor, and the other side and the scale follow from it, which keeps the
// area's proportions. With an area of 800 x 600, a typed width of 1000 gives the factor 1.25, the
// height 750 and the scale 125.
void CNewMapFromAreaDlg::MapSideTyped(bool width, int v)
{
    const int typedLength = width ? m_area.GetWidth() : m_area.GetHeight();
    const int otherLength = width ? m_area.GetHeight() : m_area.GetWidth();
    if (v == (width ? m_area.GetMapWidth() : m_area.GetMapHeight()) || typedLength <= 0)
        return;
    const double f = double(v) / typedLength;
    const double other = otherLength * f;
    // All limits are checked before anything is stored, so a refused number leaves both sides and
    // the scale as they were.
    if (v < kMinMapSizePx || v > kMaxMapSizePx || !SideInRange(other) || 100.0 * f < kMinScalePercent)
        return;
    if (width) {
        m_area.SetMapWidth(v);
        m_area.SetMapHeight(int(other));
    } else {
        m_area.SetMapHeight(v);
        m_area.SetMapWidth(int(other));
    }
    // The scale is derived last and the sides are not worked out again from it: going back through
    // a float percentage could cut the typed number to one less.
    m_area.SetScale(float(100.0 * f));
    UpdateFields(width ? Typed::MapWidth : Typed::MapHeight);
}

void CNewMapFromAreaDlg::OnMapWidthText(wxCommandEvent& event)
{
    MapSideTyped(true, ParseFieldNumber(event.GetString()));
}

void CNewMapFromAreaDlg::OnMapHeightText(wxCommandEvent& event)
{
    MapSideTyped(false, ParseFieldNumber(event.GetString()));
}

void CNewMapFromAreaDlg::OnSizeFieldKillFocus(wxFocusEvent& event)
{
    // Until OnInitDialog is done the fields may not yet match m_area, so a loss of focus before
    // then is not checked.
    if (m_initialised) {
        switch (event.GetId()) {
        case ID_AREA_WIDTH: ClampAreaSide(true); break;
        case ID_AREA_HEIGHT: ClampAreaSide(false); break;
        case ID_SCALE: ClampScale(); break;
        case ID_MAP_WIDTH: ClampMapSide(true); break;
        case ID_MAP_HEIGHT: ClampMapSide(false); break;
        default: break;
        }
    }
    // The native control needs the focus event too, so it is passed on in every case.
    event.Skip();
}

// Cuts a side that runs past the edge of the source map back to the room after the offset: on a
// map 3750 wide with X at 3000, a typed width of 1000 becomes 750.
void CNewMapFromAreaDlg::ClampAreaSide(bool width)
{
    wxTextCtrl* field = m_areaFields.Get(width ? CMapAreaFields::Width : CMapAreaFields::Height);
    const int v = FieldNumber(field);
    const int stored = width ? m_area.GetWidth() : m_area.GetHeight();
    const int room = width ? m_sourceMapWidth - m_area.GetX() : m_sourceMapHeight - m_area.GetY();
    if (v == stored || v <= room)
        return;
    if (width)
        m_area.SetWidth(room);
    else
        m_area.SetHeight(room);
    field->ChangeValue(SideText(room));
    // ChangeValue raised no event, so the new map's size and the other fields have to be brought
    // up to date here.
    UpdateMapSize();
    UpdateFields(Typed::Scale);
}

// Goes back to the last accepted scale, not to the nearest limit.
void CNewMapFromAreaDlg::ClampScale()
{
    const float s = float(ParseFieldDecimal(m_scale->GetValue()));
    if (s != m_area.GetScale() && !ScaleFitsArea(m_area, s))
        m_scale->ChangeValue(ScaleText(m_area.GetScale()));
}

// Applies the same limits as MapSideTyped; the two must be changed together, or a number refused
// there could stay in the field. Putting the stored side back is enough, as the refused number
// never reached m_area.
void CNewMapFromAreaDlg::ClampMapSide(bool width)
{
    wxTextCtrl* field = width ? m_mapWidth : m_mapHeight;
    const int v = FieldNumber(field);
    const int stored = width ? m_area.GetMapWidth() : m_area.GetMapHeight();
    const int typedLength = width ? m_area.GetWidth() : m_area.GetHeight();
    const int otherLength = width ? m_area.GetHeight() : m_area.GetWidth();
    if (v == stored || typedLength <= 0)
        return;
    const double percent = double(v) * 100.0 / typedLength;
    if (v < kMinMapSizePx || v > kMaxMapSizePx || !SideInRange(otherLength * percent / 100.0) ||
        percent < kMinScalePercent)
        field->ChangeValue(SideText(stored));
}

// Here the scale is kept and the sides follow: at 125 percent an area of 800 x 600 gives 1000 x
// 750. Each side is held to the limits by itself, so at a limit the proportions can differ from
// the area's.
void CNewMapFromAreaDlg::OnPreviewAreaChanged(wxCommandEvent&)
{
    m_area = m_areaPreview->GetArea();
    m_areaPreview->SetArea(m_area);
    m_areaFields.Show(m_area);
    const double f = double(m_area.GetScale()) / 100.0;
    const auto side = [f](int length) {
        // Clamped as a double, before the cut to int, so that a huge product cannot overflow.
        return int(std::clamp(length * f, double(kMinMapSizePx), double(kMaxMapSizePx)));
    };
    m_area.SetMapWidth(side(m_area.GetWidth()));
    m_area.SetMapHeight(side(m_area.GetHeight()));
    // SetValue would run MapSideTyped, which could derive a new scale from a clamped side.
    m_mapWidth->ChangeValue(SideText(m_area.GetMapWidth()));
    m_mapHeight->ChangeValue(SideText(m_area.GetMapHeight()));
}

void CNewMapFromAreaDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_name->ChangeValue(wxString::Format(wxS("Untitled-%d"), m_untitledNumber));
    m_areaFields.Show(m_area);
    // SetValue, unlike ChangeValue, sends the text event, so OnScaleText runs at this point.
    m_scale->SetValue(wxS("100"));
    if (m_area.GetMapWidth() < kMinMapSizePx || m_area.GetMapHeight() < kMinMapSizePx)
        wxMessageBox(_("Selection size was smaller than the minimum map size. Changed map size to minimum ") +
                         wxString::Format(wxS("(%d px x %d px)."), kMinMapSizePx, kMinMapSizePx),
                     wxS("Quillmere"), wxOK | wxICON_EXCLAMATION, nullptr);
    // The clamped sides are stored before the fields are set: the text events of the two SetValue
    // calls then find the number already in m_area, and MapSideTyped returns without touching the
    // other side or the scale.
    m_area.SetMapWidth(std::clamp(m_area.GetMapWidth(), kMinMapSizePx, kMaxMapSizePx));
    m_area.SetMapHeight(std::clamp(m_area.GetMapHeight(), kMinMapSizePx, kMaxMapSizePx));
    m_mapWidth->SetValue(SideText(m_area.GetMapWidth()));
    m_mapHeight->SetValue(SideText(m_area.GetMapHeight()));
    m_areaPreview->SetMapImage(m_mapBitmap, SourceSize());
    m_areaPreview->SetArea(m_area);
    m_initialised = true;
    // Lets wxDialog's own initialisation run as well.
    event.Skip();
}

// The size fields are not read again: m_area holds the last accepted numbers, whatever text a
// field still shows. An empty name falls back to the numbered one.
void CNewMapFromAreaDlg::OnOK(wxCommandEvent&)
{
    wxString name = m_name->GetValue();
    if (name.empty())
        name = wxString::Format(_("Untitled-%d"), m_untitledNumber);
    m_area.SetName(name);
    EndModal(wxID_OK);
}
