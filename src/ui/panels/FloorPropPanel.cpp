/*
 * Builds and drives the property panel for room and corridor records: floor colour and texture,
 * the wall band with its outline, texture and columns, and two strokes. CreateSections makes the
 * controls and finally fills m_controls, the table through which the other methods find a window
 * by its Control constant. LoadControls copies the record into the controls while m_loading is
 * set. The input handlers go the other way: they write one value into m_properties and call
 * NotifyChanged. Row tables tie a number or colour to its getter, setter and mask bit, so that
 * loading and editing share one description.
 */
#include "ui/panels/FloorPropPanel.h"

#include "items/corridor/CorridorProperties.h"

#include "ui/ItemPreviewStatic.h"
#include "ui/MainFrameEvents.h"
#include "ui/NumericField.h"
#include "ui/ResourceBitmap.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/PanelColours.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/panels/RecordRows.h"
#include "ui/panels/TextureAngleField.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {

const long kFloorCentred = wxALL | wxALIGN_CENTER_VERTICAL;
constexpr int kFloorBorder = 5;

// The doubled percent sign prints as one, so a scale of 50 reads "50%"; the plain suffix is passed
// to the number rows separately.
const wchar_t* const kFloorPercent = L"%d%%";
const wchar_t* const kFloorPixels = L"%d px";

// The wall band of the record.
template <class R>
using FloorWalls = TSubAccess<R, CWallBandProp, &R::GetWalls, &R::SetWalls>;

// Edits made through here reach the record only by way of SetWalls, so the change runs on the band
// handed to the callback and must not keep a reference to it afterwards.
template <class R, class F>
void EditFloorWalls(R& r, F change)
{
    FloorWalls<R>::Edit(r, change);
}

// A value record of the wall band edited.
template <class R, class Sub, class F>
void EditFloorWallSub(R& r, Sub (CWallBandProp::*get)() const, void (CWallBandProp::*set)(const Sub&), F change)
{
    // Two levels of take out, change and put back: the band from the record, then the value record
    // from the band. The getter returns the value record by value, so changing its result without
    // calling the setter would be lost.
    EditFloorWalls(r, [&](CWallBandProp& walls) { EditSubRecord(walls, get, set, change); });
}

// The whole-number fields: range, format and the value they edit.
template <class R>
TNumberFieldRow<R> FloorNumberRow(FloorPanel::Control control, wxWindowID id)
{
    using T = CTextureProp;
    using S = CShadowProp;
    using W = CWallBandProp;
    using Walls = FloorWalls<R>;
    using Texture = TSubAccess<R, T, &R::GetFloorTexture, &R::SetFloorTexture>;
    using WallTexture = TNestedAccess<Walls, T, &W::GetTexture, &W::SetTexture>;
    using Inner = TSubAccess<R, S, &R::GetInnerStroke, &R::SetInnerStroke>;
    using Outer = TSubAccess<R, S, &R::GetOuterStroke, &R::SetOuterStroke>;
    // Each case gives the id, the lowest and highest value, the display format and the suffix. The
    // default case stands for OuterOpacity, so a control that is no number field would silently
    // get that row; a new number field needs its own case here before AddNumber is called for it.
    switch (control) {
    case FloorPanel::TextureScale: return SubNumberRow<Texture, &T::GetScale, &T::SetScale, T::kScale>(id, 10, 200, kFloorPercent, L"%");
    case FloorPanel::WallSize: return SubNumberRow<Walls, &W::GetSize, &W::SetSize, W::kSize>(id, 1, 300, kFloorPixels, L"px");
    case FloorPanel::WallTextureScale: return SubNumberRow<WallTexture, &T::GetScale, &T::SetScale, T::kScale>(id, 10, 200, kFloorPercent, L"%");
    case FloorPanel::ColumnSize: return SubNumberRow<Walls, &W::GetNotchSize, &W::SetNotchSize, W::kNotchSize>(id, 1, 60, kFloorPixels, L"px");
    case FloorPanel::InnerSpread: return SubNumberRow<Inner, &S::GetSize, &S::SetSize, S::kSize>(id, 10, 180, kFloorPixels, L"px");
    case FloorPanel::InnerOpacity: return SubNumberRow<Inner, &S::GetOpacity, &S::SetOpacity, S::kOpacity>(id, 1, 100, kFloorPercent, L"%");
    case FloorPanel::OuterSpread: return SubNumberRow<Outer, &S::GetSize, &S::SetSize, S::kSize>(id, 10, 180, kFloorPixels, L"px");
    default:  // OuterOpacity
        return SubNumberRow<Outer, &S::GetOpacity, &S::SetOpacity, S::kOpacity>(id, 1, 100, kFloorPercent, L"%");
    }
}

// The width of a record that has one: typed, it is every item's width.
template <class R>
TNumberFieldRow<R> FloorSizeRow(wxWindowID id)
{
    // Reading and the mask test use the Size alone, while writing also sets the uniform flag.
    // Without that flag AdjustShownRecord would take the width just typed for one that differs
    // between branches, and exclude it again at the next load.
    return TNumberFieldRow<R>{id, 10, 600, kFloorPixels, L"px", [](const R& r) { return int(r.GetSize()); },
                              [](const R& r) { return r.IsValid(R::kSize); },
                              [](R& r, int v) {
                                  r.SetSize(v);
                                  r.SetUniformSize(true);
                              }};
}

// The row of one of the seven colours of the record (none for another
// control).
template <class R>
TValueRow<R, uint32_t> FloorColourRow(FloorPanel::Control control)
{
    using W = CWallBandProp;
    using Walls = FloorWalls<R>;
    // Colours of the floor and the strokes lie one level below the record, those of the wall band
    // two levels, hence the nested access for the three wall colours. The same row serves
    // LoadControls for reading and OnColour for writing.
    switch (control) {
    case FloorPanel::FillColor: return ColourRowOf<TSubAccess<R, CSolidFillProp, &R::GetFloorFill, &R::SetFloorFill>>();
    case FloorPanel::TextureColor: return ColourRowOf<TSubAccess<R, CTextureProp, &R::GetFloorTexture, &R::SetFloorTexture>>();
    case FloorPanel::WallColor: return ColourRowOf<TNestedAccess<Walls, CSolidFillProp, &W::GetSolidFill, &W::SetSolidFill>>();
    case FloorPanel::OutlineColor: return ColourRowOf<TNestedAccess<Walls, COutlineProp, &W::GetOutline, &W::SetOutline>>();
    case FloorPanel::WallTextureColor: return ColourRowOf<TNestedAccess<Walls, CTextureProp, &W::GetTexture, &W::SetTexture>>();
    case FloorPanel::InnerStrokeColor: return ColourRowOf<TSubAccess<R, CShadowProp, &R::GetInnerStroke, &R::SetInnerStroke>>();
    case FloorPanel::OuterStrokeColor: return ColourRowOf<TSubAccess<R, CShadowProp, &R::GetOuterStroke, &R::SetOuterStroke>>();
    default: return {};
    }
}


// The panel's own windows (not those of the dialogs it owns) by id.
void CollectFloorWindows(wxWindow* parent, std::vector<wxWindow*>& into)
{
    // Depth first, with a parent entered before its children; CreateSections relies on this order
    // when two windows have the same id. A top-level child is skipped together with all it
    // contains, which keeps the controls of the texture pickers out of the list.
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        into.push_back(child);
        CollectFloorWindows(child, into);
    }
}

// The colours LoadControls fills. A colour added to the panel needs an entry here as well as a
// case in FloorColourRow, or its button would keep the black it was made with.
constexpr FloorPanel::Control kFloorColourControls[] = {
    FloorPanel::FillColor,        FloorPanel::WallColor,        FloorPanel::InnerStrokeColor, FloorPanel::OuterStrokeColor,
    FloorPanel::TextureColor,     FloorPanel::WallTextureColor, FloorPanel::OutlineColor};

}  // namespace

// The caption and style given to the base are the same pair that CommitAngle passes for the angle,
// so that the messages of all number fields look alike.
template <class Record>
TFloorPropPanel<Record>::TFloorPropPanel() : Base(_("Quillmere"), wxOK | wxICON_ERROR)
{
    // A width shown on one side only (tool mode begun or ended over the
    // same record) differs though the records compare equal.
    this->m_comparesOwnMask = kHasSize;
}

// ---- building ------------------------------------------------------------------------

template <class Record>
template <class T>
T* TFloorPropPanel<Record>::Make(Control control) const
{
    // Null when the control has no window or its window is of another class, so a caller that is
    // not sure of the type has to test the result, as OnChoice does.
    return dynamic_cast<T*>(GetControl(control));
}

// Null for kControls, the value ControlOf returns for an unknown id, and for each control until
// CreateSections has filled the table in its last step.
template <class Record>
wxWindow* TFloorPropPanel<Record>::GetControl(Control control) const
{
    return control >= 0 && control < kControls ? m_controls[control] : nullptr;
}

// Turns a window id back into its Control, or kControls for an id outside the panel's block. In a
// record with a width the Size field takes the id right after FillColor, which moves the later ids
// up by one. With FillColor at offset f, offset f + 1 is the Size field and gives kControls, while
// f + 2 gives the control numbered f + 1.
template <class Record>
FloorPanel::Control TFloorPropPanel<Record>::ControlOf(wxWindowID id) const
{
    int offset = id - m_firstId;
    // Setting the offset to kControls makes the range test below fail, so the Size field is
    // reported as no Control; it is reached through m_sizeField instead.
    if (kHasSize && offset > int(FillColor))
        offset = offset == int(FillColor) + 1 ? int(kControls) : offset - 1;
    return offset >= 0 && offset < kControls ? Control(offset) : kControls;
}

// Returns the pane inside the section, not the section itself: the caller must create the
// section's controls as children of that pane, which is also where SectionRows looks for them. The
// Wall gets no check box because the record has no single switch for it; its three boxes have
// their own.
template <class Record>
wxWindow* TFloorPropPanel<Record>::AddSection(wxBoxSizer* top, Section section, Control control, const wxString& title)
{
    auto* sleak = new wxCollapsibleSleak(this, IdOf(control), title, wxDefaultPosition, wxDefaultSize,
                                         wxTAB_TRAVERSAL | wxNO_BORDER);
    sleak->ShowCheckBox(section != Wall);
    top->Add(sleak, 0, wxEXPAND | wxALL, kFloorBorder);
    m_sections[section] = sleak;
    return sleak->GetPane();
}

// The button is also kept in m_colours, so that SetAppTheme and SetAppColor reach it wherever it
// is nested. The handler is bound on the panel by id, and the event travels up to it from the pane
// or box.
template <class Record>
wxColourPickerInvalidCtrl* TFloorPropPanel<Record>::AddColour(wxWindow* parent, Control control)
{
    auto* button = new wxColourPickerInvalidCtrl(this->GetAppTheme(), this->GetAppColor(), parent, IdOf(control),
                                                 *wxBLACK, wxDefaultPosition, this->FromDIP(wxSize(55, 26)));
    m_colours.push_back(button);
    this->Bind(wxEVT_COLOURPICKER_CHANGED, &TFloorPropPanel::OnColour, this, IdOf(control));
    return button;
}

// The row is chosen by the control and carries the control's id, so m_numbers can later find the
// field by that id alone.
template <class Record>
wxComboSlider* TFloorPropPanel<Record>::AddNumber(wxWindow* parent, Control control, int width)
{
    return Base::AddNumber(parent, FloorNumberRow<Record>(control, IdOf(control)), width);
}

// Adds nothing for a record without a width, and m_sizeField then stays null; the methods that use
// the field test for this.
template <class Record>
void TFloorPropPanel<Record>::AddSizeRow(wxSizer* row)
{
    if constexpr (kHasSize) {
        // The id lies between those of FillColor and the next control, the gap that ControlOf
        // allows for. Changing one without the other would send events to the wrong controls.
        const wxWindowID id = m_firstId + int(FillColor) + 1;
        row->Add(new wxStaticText(this, wxID_STATIC, _("Size")), 0, wxTOP | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL,
                 kFloorBorder);
        m_sizeField = Base::AddNumber(this, FloorSizeRow<Record>(id), 73);
        row->Add(m_sizeField, 0, kFloorCentred, kFloorBorder);
    }
}

// The order of the items matters: OnChoice stores the index of the entry and LoadControls selects
// by the stored value. For the blend modes 0 is Multiply, 1 Additive and 2 Alpha, so inserting an
// entry in the middle would change the meaning of existing records.
template <class Record>
wxChoice* TFloorPropPanel<Record>::AddChoice(wxWindow* parent, Control control, int width,
                                             std::initializer_list<const char*> items)
{
    auto* choice = new wxChoice(parent, IdOf(control), wxDefaultPosition, wxSize(this->FromDIP(width), -1));
    for (const char* item : items)
        choice->Append(wxGetTranslation(wxString::FromUTF8(item)));
    this->Bind(wxEVT_CHOICE, &TFloorPropPanel::OnChoice, this, IdOf(control));
    return choice;
}

// Makes the controls from top to bottom, then the pickers, and last the table of controls. Until
// that last step GetControl returns null, so nothing before it may look a control up by its
// constant.
template <class Record>
void TFloorPropPanel<Record>::CreateSections(wxBoxSizer* top)
{
    // A first id set beforehand is kept; otherwise the block of ids starts four above the panel's
    // own id. This has to be settled before the first control is made, since the control ids are
    // counted from it.
    if (m_firstId == 0)
        m_firstId = this->GetId() + 4;
    auto label = [](wxWindow* parent, const wxString& text, wxWindowID id = wxID_STATIC) {
        return new wxStaticText(parent, id, text);
    };
    auto add = [](wxSizer* sizer, wxWindow* control) { sizer->Add(control, 0, kFloorCentred, kFloorBorder); };
    auto spacer = [](wxSizer* sizer) { sizer->Add(1, 5, 0, kFloorCentred, kFloorBorder); };
    auto sample = [this](wxWindow* parent, Control control) {
        auto* s = new CTextureSample(parent, IdOf(control), wxDefaultPosition, this->FromDIP(wxSize(55, 20)));
        this->Bind(wxEVT_BUTTON, &TFloorPropPanel::OnTextureSample, this, IdOf(control));
        return s;
    };
    // wxTRANSLATE only marks the words for the message catalogue; AddChoice translates them when
    // the choice is filled.
    const char* const blendModes[] = {wxTRANSLATE("Multiply"), wxTRANSLATE("Additive"), wxTRANSLATE("Alpha")};
    // With a list given, the label and the choice are added to it, so that they go on and off with
    // the box they belong to. The floor texture passes null because SectionRows gathers its rows
    // from the pane.
    auto blendRow = [&](wxWindow* parent, wxSizer* into, Control labelId, Control choiceId, std::vector<wxWindow*>* rows) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        wxStaticText* text = label(parent, _("Blend Mode"), IdOf(labelId));
        add(row, text);
        wxChoice* choice = AddChoice(parent, choiceId, 70, {blendModes[0], blendModes[1], blendModes[2]});
        add(row, choice);
        into->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM, kFloorBorder);
        if (rows)
            rows->insert(rows->end(), {text, choice});
    };

    // The floor's colour with Let Light Through.
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    add(colourRow, label(this, _("Color")));
    add(colourRow, AddColour(this, FillColor));
    AddSizeRow(colourRow);
    // The one stretching item of the row: it takes up the free width and pushes the light button
    // to the right edge.
    colourRow->Add(-1, 5, 1, kFloorCentred, kFloorBorder);
    // Loaded before the button is made, because the button takes its bitmap in the constructor. If
    // no image could be loaded, a blank one stands in.
    LoadLightImage();
    m_light = new wxBitmapToggleButton(this, IdOf(LetLightThrough),
                                       m_lightImage.IsOk() ? m_lightImage : BlankButtonBitmap(), wxDefaultPosition,
                                       wxDefaultSize, wxBU_EXACTFIT);
    m_light->SetToolTip(_("Let Light Through"));
    add(colourRow, m_light);
    top->Add(colourRow, 0, wxEXPAND | wxLEFT | wxRIGHT, kFloorBorder);
    this->Bind(wxEVT_TOGGLEBUTTON, &TFloorPropPanel::OnLetLightThrough, this, IdOf(LetLightThrough));

    // Merge Walls: kept, but neither shown nor offered.
    auto* mergeRow = new wxBoxSizer(wxHORIZONTAL);
    m_mergeWalls = new wxCheckBox(this, IdOf(MergeWalls), _("Merge Walls"), wxDefaultPosition, wxDefaultSize,
                                  wxCHK_3STATE);
    m_mergeWalls->Set3StateValue(wxCHK_UNCHECKED);
    m_mergeWalls->Disable();
    m_mergeWalls->Hide();
    add(mergeRow, m_mergeWalls);
    top->Add(mergeRow, 0, wxLEFT | wxRIGHT, kFloorBorder);
    this->Bind(wxEVT_CHECKBOX, &TFloorPropPanel::OnMergeWalls, this, IdOf(MergeWalls));

    // Texture.
    wxWindow* pane = AddSection(top, Texture, TextureSection, _("Texture"));
    auto* box = new wxBoxSizer(wxVERTICAL);
    // Five columns: label, field, gap, label, field. Texture and Color fill the first row, Scale
    // and Angle the second, so each spacer counts as a cell and removing one would shift all that
    // follows.
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    add(grid, label(pane, _("Texture")));
    m_textureSample = sample(pane, TextureSample);
    add(grid, m_textureSample);
    spacer(grid);
    add(grid, label(pane, _("Color")));
    add(grid, AddColour(pane, TextureColor));
    add(grid, label(pane, _("Scale")));
    add(grid, AddNumber(pane, TextureScale, 70));
    spacer(grid);
    add(grid, label(pane, _("Angle")));
    // The angle is no whole-number row and is not in m_numbers. Its range, suffix and two handlers
    // are therefore set by hand here, and GetNumberField, LoadControls and OnFieldKillFocus each
    // treat it separately.
    m_angle = new wxComboSlider(pane, IdOf(TextureAngle), wxEmptyString, wxDefaultPosition,
                                wxSize(this->FromDIP(73), -1));
    m_angle->SetRange(int(kTextureAngleMin), int(kTextureAngleMax));
    m_angle->SetSuffix(wxString(wxUniChar(0xB0)));
    this->Bind(wxEVT_TEXT, &TFloorPropPanel::OnAngleText, this, IdOf(TextureAngle));
    m_angle->Bind(wxEVT_KILL_FOCUS, &TFloorPropPanel::OnFieldKillFocus, this);
    add(grid, m_angle);
    box->Add(grid, 0, wxALL, kFloorBorder);
    blendRow(pane, box, TextureBlendLabel, TextureBlendMode, nullptr);
    pane->SetSizer(box);
    box->SetSizeHints(pane);

    // Wall: its colour and size, then the boxes Outline, Texture and Columns.
    pane = AddSection(top, Wall, WallSection, _("Wall"));
    box = new wxBoxSizer(wxVERTICAL);
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    add(first, label(pane, _("Color")));
    add(first, AddColour(pane, WallColor));
    add(first, label(pane, _("Size")));
    add(first, AddNumber(pane, WallSize, 73));
    box->Add(first, 0, wxEXPAND | wxALL, kFloorBorder);

    auto* outline = new wxStaticBoxSizer(wxVERTICAL, pane, _("Outline"));
    wxStaticBox* outlineBox = outline->GetStaticBox();
    // The check box is a child of the static box but stays out of m_outlineRows: those rows are
    // switched off when Show is off, and the user must still be able to switch it on again.
    m_outlineShow = new wxCheckBox(outlineBox, IdOf(OutlineShow), _("Show"), wxDefaultPosition, wxDefaultSize,
                                   wxCHK_3STATE);
    outline->Add(m_outlineShow, 0, 0, 0);
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    wxStaticText* outlineLabel = label(outlineBox, _("Color"));
    add(outlineRow, outlineLabel);
    wxColourPickerInvalidCtrl* outlineColour = AddColour(outlineBox, OutlineColor);
    add(outlineRow, outlineColour);
    outline->Add(outlineRow, 0, wxALL, kFloorBorder);
    m_outlineRows = {outlineLabel, outlineColour};
    box->Add(outline, 0, wxEXPAND | wxALL, kFloorBorder);

    auto* wallTexture = new wxStaticBoxSizer(new wxStaticBox(pane, IdOf(WallTextureBox), _("Texture")), wxVERTICAL);
    wxStaticBox* textureBox = wallTexture->GetStaticBox();
    m_wallTextureShow = new wxCheckBox(textureBox, IdOf(WallTextureShow), _("Show"), wxDefaultPosition,
                                       wxDefaultSize, wxCHK_3STATE);
    wallTexture->Add(m_wallTextureShow, 0, 0, 0);
    grid = new wxFlexGridSizer(5, 0, 0);
    m_wallSample = sample(textureBox, WallTextureSample);
    wxColourPickerInvalidCtrl* wallTextureColour = AddColour(textureBox, WallTextureColor);
    wxComboSlider* wallTextureScale = AddNumber(textureBox, WallTextureScale, 70);
    std::vector<wxWindow*> cells = {label(textureBox, _("Texture")), m_wallSample,
                                    label(textureBox, _("Color")),   wallTextureColour,
                                    label(textureBox, _("Scale")),   wallTextureScale};
    // The gap after the second cell completes the five columns: label, sample, gap, label, colour
    // make the first row, and the Scale label with its field starts the second.
    for (size_t i = 0; i < cells.size(); ++i) {
        add(grid, cells[i]);
        if (i == 1)
            spacer(grid);
    }
    wallTexture->Add(grid, 0, wxALL, kFloorBorder);
    // Copied before blendRow runs, which appends its label and choice to the member; the six cells
    // thus become eight rows that follow the box's Show.
    m_wallTextureRows = cells;
    blendRow(textureBox, wallTexture, WallTextureBlendLabel, WallTextureBlendMode, &m_wallTextureRows);
    box->Add(wallTexture, 0, wxEXPAND | wxALL, kFloorBorder);

    auto* columns = new wxStaticBoxSizer(new wxStaticBox(pane, IdOf(ColumnsBox), _("Columns")), wxVERTICAL);
    wxStaticBox* columnsBox = columns->GetStaticBox();
    m_columnsShow = new wxCheckBox(columnsBox, IdOf(ColumnsShow), _("Show"), wxDefaultPosition, wxDefaultSize,
                                   wxCHK_3STATE);
    columns->Add(m_columnsShow, 0, 0, 0);
    grid = new wxFlexGridSizer(2, 0, 0);
    wxStaticText* sizeLabel = label(columnsBox, _("Size"));
    wxComboSlider* columnSize = AddNumber(columnsBox, ColumnSize, 70);
    wxStaticText* positionLabel = label(columnsBox, _("Position"));
    wxChoice* position =
        AddChoice(columnsBox, ColumnPosition, 100, {wxTRANSLATE("Center"), wxTRANSLATE("Inside"), wxTRANSLATE("Outside")});
    wxStaticText* shapeLabel = label(columnsBox, _("Shape"));
    wxChoice* shape = AddChoice(columnsBox, ColumnShape, 100, {wxTRANSLATE("Square"), wxTRANSLATE("Circle")});
    // Entry 0 is only what shows until the first LoadControls, which selects the record's value or
    // no entry.
    position->SetSelection(0);
    shape->SetSelection(0);
    for (wxWindow* cell : std::initializer_list<wxWindow*>{sizeLabel, columnSize, positionLabel, position, shapeLabel, shape})
        add(grid, cell);
    columns->Add(grid, 0, wxALL, kFloorBorder);
    m_columnRows = {sizeLabel, columnSize, shapeLabel, shape};
    m_positionRows = {positionLabel, position};
    box->Add(columns, 0, wxEXPAND | wxALL, kFloorBorder);
    pane->SetSizer(box);
    box->SetSizeHints(pane);
    for (Control show : {OutlineShow, WallTextureShow, ColumnsShow})
        this->Bind(wxEVT_CHECKBOX, &TFloorPropPanel::OnBoxShow, this, IdOf(show));

    // Inner and Outer Stroke.
    const struct {
        Section section;
        Control header;
        const char* title;
    } strokes[] = {{InnerStroke, InnerStrokeSection, wxTRANSLATE("Inner Stroke")},
                   {OuterStroke, OuterStrokeSection, wxTRANSLATE("Outer Stroke")}};
    // The colour, spread and opacity of a stroke are reached as header + 1, + 2 and + 3, so these
    // constants must directly follow their section's constant in this order. Three gaps after the
    // colour fill up its row of five cells, so that Spread starts a new one.
    for (const auto& stroke : strokes) {
        pane = AddSection(top, stroke.section, stroke.header, wxGetTranslation(wxString::FromUTF8(stroke.title)));
        box = new wxBoxSizer(wxVERTICAL);
        grid = new wxFlexGridSizer(5, 0, 0);
        add(grid, label(pane, _("Color")));
        add(grid, AddColour(pane, Control(stroke.header + 1)));
        for (int i = 0; i < 3; ++i)
            spacer(grid);
        add(grid, label(pane, _("Spread")));
        add(grid, AddNumber(pane, Control(stroke.header + 2), 73));
        spacer(grid);
        add(grid, label(pane, _("Opacity")));
        add(grid, AddNumber(pane, Control(stroke.header + 3), 70));
        box->Add(grid, 0, wxALL, kFloorBorder);
        pane->SetSizer(box);
        box->SetSizeHints(pane);
    }
    // The Wall is left out, having no check box. The ids are read from the sections made above, so
    // this must come after all of them exist.
    for (Section section : {Texture, InnerStroke, OuterStroke})
        this->Bind(wxEVT_BUTTON, &TFloorPropPanel::OnSectionCheck, this, m_sections[section]->GetId());

    // The preview, the samples and their pickers.
    if (CItemPreviewStatic* preview = this->GetPreview())
        preview->SetBackgroundColor(0xFFFFFF);
    // One picker for each texture: OnTexturePicked receives the events of both and tells by the
    // picker which texture was meant.
    m_picker = this->CreateTexturePicker();
    m_wallPicker = this->CreateTexturePicker();
    for (CTextureSample* s : {m_textureSample, m_wallSample}) {
        s->SetFlag(true);
        s->SetTextureSets(this->m_textureSets);
    }
    this->Bind(TexturePickedEvent, &TFloorPropPanel::OnTexturePicked, this);

    // Done once all windows exist. Labels and other windows with ids outside the block map to
    // kControls and are passed over, as is the Size field.
    std::vector<wxWindow*> windows;
    CollectFloorWindows(this, windows);
    for (wxWindow* window : windows) {
        const Control control = ControlOf(window->GetId());
        // The control itself comes before the windows it is made of.
        if (control != kControls && !m_controls[size_t(control)])
            m_controls[size_t(control)] = window;
    }
}

// The image depends on the application colour and the icon size, so it is loaded again whenever
// one of them changes.
template <class Record>
void TFloorPropPanel<Record>::LoadLightImage()
{
    LoadDialogButtonBitmap(wxS("Light"), this->GetAppColor(), this->GetIconSize(), m_lightImage);
}

// ---- the pane's calls -----------------------------------------------------------------

template <class Record>
void TFloorPropPanel<Record>::CollapseUncheckedSections()
{
    // The Wall's header has no box, which reads unchecked: it collapses
    // every time.
    for (wxCollapsibleSleak* section : m_sections)
        if (section && section->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
            section->Collapse(true);
}

template <class Record>
void TFloorPropPanel<Record>::SetAppTheme(int theme)
{
    CPropertyPanel::SetAppTheme(theme);
    for (wxColourPickerInvalidCtrl* button : m_colours)
        button->SetAppTheme(theme);
}

// The base must take the new colour first, because LoadLightImage asks for it with GetAppColor.
// The button is null before the controls are made; it also keeps its present picture if the image
// is not usable.
template <class Record>
void TFloorPropPanel<Record>::SetAppColor(int color)
{
    CPropertyPanel::SetAppColor(color);
    for (wxColourPickerInvalidCtrl* button : m_colours)
        button->SetAppColor(color);
    LoadLightImage();
    if (m_light && m_lightImage.IsOk())
        ShowButtonImage(*m_light, m_lightImage);
}

// As with the colour, the base stores the size before the image is loaded, since LoadLightImage
// reads it back with GetIconSize.
template <class Record>
void TFloorPropPanel<Record>::SetIconSize(int size)
{
    CPropertyPanel::SetIconSize(size);
    LoadLightImage();
    if (m_light && m_lightImage.IsOk())
        ShowButtonImage(*m_light, m_lightImage);
}

// The angle field is answered from its member because m_numbers does not know it.
template <class Record>
wxComboSlider* TFloorPropPanel<Record>::GetNumberField(Control control) const
{
    return control == TextureAngle ? m_angle : m_numbers.Field(IdOf(control));
}

template <class Record>
wxComboSlider* TFloorPropPanel<Record>::GetNumberField(wxWindowID id) const
{
    return id == IdOf(TextureAngle) ? m_angle : m_numbers.Field(id);
}

template <class Record>
wxColourPickerInvalidCtrl* TFloorPropPanel<Record>::GetColourButton(Control control) const
{
    return dynamic_cast<wxColourPickerInvalidCtrl*>(GetControl(control));
}

// ---- switches and their rows ------------------------------------------------------------

template <class Record>
void TFloorPropPanel<Record>::EnableRows(const std::vector<wxWindow*>& rows, bool enable)
{
    for (wxWindow* row : rows)
        row->Enable(enable);
}

template <class Record>
void TFloorPropPanel<Record>::EnableColumnRows(bool show)
{
    // Position goes with Size and Shape.
    EnableRows(m_columnRows, show);
    EnableRows(m_positionRows, show);
}

// Reads the direct children of the pane at each call, so a control added to a section is switched
// with it without being listed anywhere. The section's check box is not among them, as it belongs
// to the header.
template <class Record>
std::vector<wxWindow*> TFloorPropPanel<Record>::SectionRows(Section section) const
{
    std::vector<wxWindow*> rows;
    for (wxWindow* child : m_sections[section]->GetPane()->GetChildren())
        rows.push_back(child);
    return rows;
}

// The return value means something for the whole selection only when valid comes back true; false
// means that the items differ. The Wall has no switch and always reports not valid.
template <class Record>
bool TFloorPropPanel<Record>::GetSectionShow(Section section, bool& valid) const
{
    const Record& r = this->m_properties;
    switch (section) {
    case Texture: valid = r.GetFloorTexture().IsValid(CTextureProp::kShow); return r.GetFloorTexture().GetShow();
    case InnerStroke: valid = r.GetInnerStroke().IsValid(CShadowProp::kShow); return r.GetInnerStroke().GetShow();
    case OuterStroke: valid = r.GetOuterStroke().IsValid(CShadowProp::kShow); return r.GetOuterStroke().GetShow();
    default: valid = false; return false;
    }
}

// The counterpart of GetSectionShow. The change goes through the record's setter, and a section
// without a switch is ignored.
template <class Record>
void TFloorPropPanel<Record>::SetSectionShow(Section section, bool show)
{
    Record& r = this->m_properties;
    auto set = [show](auto& sub) { sub.SetShow(show); };
    switch (section) {
    case Texture: EditSubRecord(r, &Record::GetFloorTexture, &Record::SetFloorTexture, set); break;
    case InnerStroke: EditSubRecord(r, &Record::GetInnerStroke, &Record::SetInnerStroke, set); break;
    case OuterStroke: EditSubRecord(r, &Record::GetOuterStroke, &Record::SetOuterStroke, set); break;
    default: break;
    }
}

// Switches off the editing controls but leaves the sections themselves enabled, so they can still
// be opened and read. The controls are looked up without a null test, so this needs CreateSections
// to have finished.
template <class Record>
void TFloorPropPanel<Record>::DisableAll()
{
    if (wxTextCtrl* name = this->GetNameField())
        name->Disable();
    for (Control control : {FillColor, LetLightThrough, MergeWalls, WallColor, WallSize})
        GetControl(control)->Disable();
    if (m_sizeField)
        m_sizeField->Disable();
    for (wxCheckBox* show : {m_outlineShow, m_wallTextureShow, m_columnsShow})
        show->Disable();
    EnableRows(m_outlineRows, false);
    EnableRows(m_wallTextureRows, false);
    EnableColumnRows(false);
    for (Section section : {Texture, InnerStroke, OuterStroke}) {
        m_sections[section]->EnableCheckBox(false);
        EnableRows(SectionRows(section), false);
    }
}

// ---- showing the record ----------------------------------------------------------------

template <class Record>
void TFloorPropPanel<Record>::AdjustShownRecord(Record& record, bool toolMode) const
{
    // Suppose the panel held 60 and a selection arrives with 100 that is not uniform: the record
    // leaves here with 60 and without its Size bit. In tool mode, or with a uniform width, it
    // passes unchanged.
    if constexpr (kHasSize) {
        // Items whose branches differ in width: no Size shows, and none is
        // sent unless the user types one. The record keeps the width the
        // panel held, as the masked assignment leaves it, so that the same
        // record shown again is no change.
        if (!toolMode && !record.GetUniformSize() && record.IsValid(Record::kSize)) {
            // The order matters: ExcludeSize comes last, so the Size ends up outside the mask
            // whatever SetSize does to it.
            record.SetSize(this->m_properties.GetSize());
            record.ExcludeSize();
        }
    }
}

template <class Record>
void TFloorPropPanel<Record>::PreparePreset(Record& preset)
{
    // A preset's width shows whatever the selection's widths were.
    if constexpr (kHasSize)
        preset.SetUniformSize(true);
}

// Fills the controls from the record and sets which rows are on. A value the selected items differ
// in is shown as empty, undetermined or invalid where the control can show that, and as off where
// it cannot.
template <class Record>
void TFloorPropPanel<Record>::LoadControls()
{
    CPropertyPanel::LoadControls();
    // The base may ask for a load before CreateSections has made the controls; the light button
    // serves as the sign that they exist.
    if (!m_light)
        return;
    // A width shown while it is not every item's is taken out (also where
    // tool mode ended with the same record).
    AdjustShownRecord(this->m_properties, this->m_toolMode);
    const Record& r = this->m_properties;
    const CWallBandProp& walls = r.GetWalls();
    // Set before the first control is written, because setting a text field raises the same event
    // as typing; OnAngleText would otherwise send the loaded value back as an edit.
    m_loading = true;
    if (wxTextCtrl* name = this->GetNameField())
        name->Enable(r.GetName().IsValid(CNameProp::kName));
    m_numbers.Load(r);
    const CTextureProp texture = r.GetFloorTexture();
    ShowTextureAngle(*m_angle, texture);
    // The record stores blocking and the button shows the opposite. A toggle has no third state,
    // so a selection that differs reads as off, just like one that blocks light.
    m_light->SetValue(r.IsValid(CItemProperties::kLightBlocking) && !r.GetLightBlocking());
    m_mergeWalls->Set3StateValue(r.IsValid(Record::kMergeWalls) ? (r.GetMergeWalls() ? wxCHK_CHECKED : wxCHK_UNCHECKED)
                                                                : wxCHK_UNDETERMINED);

    const CTextureProp wallTexture = walls.GetTexture();
    const bool wallTextureValid = wallTexture.IsValid(CTextureProp::kShow);
    m_wallTextureShow->Set3StateValue(BoxStateOf(wallTexture.GetShow(), wallTextureValid));
    // Rows are on only when all items agree that the texture shows; for a mixed Show the user has
    // to click the box first.
    EnableRows(m_wallTextureRows, wallTextureValid && wallTexture.GetShow());

    // A mixed outline keeps its colour on where m_mixedOutlineColourOn.
    const COutlineProp outline = walls.GetOutline();
    const bool outlineValid = outline.IsValid(COutlineProp::kShow);
    m_outlineShow->Set3StateValue(BoxStateOf(outline.GetShow(), outlineValid));
    EnableRows(m_outlineRows, outlineValid ? outline.GetShow() : m_mixedOutlineColourOn);

    for (Section section : {Texture, InnerStroke, OuterStroke}) {
        bool valid = false;
        const bool show = GetSectionShow(section, valid);
        int state = valid ? (show ? wxCollapsibleSleak::CHECK_CHECKED : wxCollapsibleSleak::CHECK_UNCHECKED)
                          : wxCollapsibleSleak::CHECK_UNDETERMINED;
        // The Texture's header is never undetermined: a mixed Show reads
        // off.
        if (section == Texture && state == wxCollapsibleSleak::CHECK_UNDETERMINED)
            state = wxCollapsibleSleak::CHECK_UNCHECKED;
        // The rows follow the state after the Texture's adjustment, so a mixed Show leaves them
        // off in all three sections.
        m_sections[section]->SetCheckState(state);
        EnableRows(SectionRows(section), state == wxCollapsibleSleak::CHECK_CHECKED);
    }

    const bool columnsValid = walls.IsValid(CWallBandProp::kShowNotches);
    m_columnsShow->Set3StateValue(BoxStateOf(walls.GetShowNotches(), columnsValid));
    EnableColumnRows(columnsValid && walls.GetShowNotches());

    // A mixed value selects no entry. OnChoice returns when nothing is selected, so this state is
    // never stored as a value.
    auto select = [this](Control control, bool valid, int value) {
        Make<wxChoice>(control)->SetSelection(valid ? value : wxNOT_FOUND);
    };
    select(TextureBlendMode, texture.IsValid(CTextureProp::kColorBlendMode), texture.GetColorBlendMode());
    select(WallTextureBlendMode, wallTexture.IsValid(CTextureProp::kColorBlendMode), wallTexture.GetColorBlendMode());
    select(ColumnPosition, walls.IsValid(CWallBandProp::kNotchPosition), walls.GetNotchPosition());
    select(ColumnShape, walls.IsValid(CWallBandProp::kNotchShape), walls.GetNotchShape());

    // ReadRow fails when the selected items differ in the colour; the button is then marked
    // invalid instead of showing the colour of one of them.
    for (Control control : kFloorColourControls) {
        uint32_t argb = 0;
        wxColourPickerInvalidCtrl* button = GetColourButton(control);
        if (ReadRow(FloorColourRow<Record>(control), r, argb))
            button->SetColour(PanelColourOf(argb));
        else
            button->SetInvalid();
    }
    this->ShowTextureSample(m_textureSample, texture);
    this->ShowTextureSample(m_wallSample, wallTexture);
    this->EndLoading();
}

// Switches on only what does not depend on the record. The rows below a Show box or a section
// header stay as they are, since LoadControls decides them from the record. Merge Walls is left
// off on purpose, as is the Name field, which is on only for a common name.
template <class Record>
void TFloorPropPanel<Record>::EnableUnlocked()
{
    for (Control control : {FillColor, LetLightThrough, WallColor, WallSize})
        GetControl(control)->Enable();
    if (m_sizeField)
        m_sizeField->Enable();
    for (wxCheckBox* show : {m_outlineShow, m_wallTextureShow, m_columnsShow})
        show->Enable();
    for (Section section : {Texture, InnerStroke, OuterStroke})
        m_sections[section]->EnableCheckBox(true);
}

// ---- the user's input --------------------------------------------------------------------

template <class Record>
void TFloorPropPanel<Record>::OnColour(wxColourPickerEvent& event)
{
    if (m_loading || this->m_locked)
        return;
    // Stored opaque: the transparency is the Opacity.
    WriteRow(FloorColourRow<Record>(ControlOf(event.GetId())), this->m_properties, PanelOpaqueArgb(event.GetColour()));
    this->NotifyChanged(CPropertyPanel::kEdit, false);
}

// One handler for the four choices, told apart by the id. The index of the entry is itself the
// stored value, and an id that belongs to none of them returns without sending anything.
template <class Record>
void TFloorPropPanel<Record>::OnChoice(wxCommandEvent& event)
{
    const Control control = ControlOf(event.GetId());
    auto* choice = Make<wxChoice>(control);
    if (m_loading || this->m_locked || !choice || choice->GetSelection() == wxNOT_FOUND)
        return;
    const int entry = choice->GetSelection();
    Record& r = this->m_properties;
    auto blend = [entry](CTextureProp& t) { t.SetColorBlendMode(entry); };
    switch (control) {
    case TextureBlendMode: EditSubRecord(r, &Record::GetFloorTexture, &Record::SetFloorTexture, blend); break;
    case WallTextureBlendMode: EditFloorWallSub(r, &CWallBandProp::GetTexture, &CWallBandProp::SetTexture, blend); break;
    case ColumnPosition: EditFloorWalls(r, [entry](CWallBandProp& w) { w.SetNotchPosition(entry); }); break;
    case ColumnShape: EditFloorWalls(r, [entry](CWallBandProp& w) { w.SetNotchShape(entry); }); break;
    default: return;
    }
    this->NotifyChanged(CPropertyPanel::kEdit, false);
}

// The button means light passes, the record means light is blocked, so the value is inverted here
// just as in LoadControls.
template <class Record>
void TFloorPropPanel<Record>::OnLetLightThrough(wxCommandEvent&)
{
    if (m_loading || this->m_locked)
        return;
    this->m_properties.SetLightBlocking(!m_light->GetValue());
    this->NotifyChanged(CPropertyPanel::kEdit, false);
}

template <class Record>
void TFloorPropPanel<Record>::OnMergeWalls(wxCommandEvent&)
{
    if (m_loading || this->m_locked)
        return;
    // An undetermined box counts as not checked and stores false for the whole selection.
    this->m_properties.SetMergeWalls(m_mergeWalls->Get3StateValue() == wxCHK_CHECKED);
    this->NotifyChanged(CPropertyPanel::kEdit, false);
}

// Stores the Show of the outline, the wall texture or the columns and switches the rows at once,
// without waiting for the record to be loaded again.
template <class Record>
void TFloorPropPanel<Record>::OnBoxShow(wxCommandEvent& event)
{
    if (m_loading || this->m_locked)
        return;
    Record& r = this->m_properties;
    const Control control = ControlOf(event.GetId());
    // Checked only in the checked state.
    const bool show = Make<wxCheckBox>(control)->Get3StateValue() == wxCHK_CHECKED;
    auto set = [show](auto& sub) { sub.SetShow(show); };
    switch (control) {
    case OutlineShow:
        EditFloorWallSub(r, &CWallBandProp::GetOutline, &CWallBandProp::SetOutline, set);
        EnableRows(m_outlineRows, show);
        break;
    case WallTextureShow:
        EditFloorWallSub(r, &CWallBandProp::GetTexture, &CWallBandProp::SetTexture, set);
        EnableRows(m_wallTextureRows, show);
        break;
    case ColumnsShow:
        EditFloorWalls(r, [show](CWallBandProp& w) { w.SetShowNotches(show); });
        EnableColumnRows(show);
        break;
    default: return;
    }
    this->NotifyChanged(CPropertyPanel::kEdit, false);
}

// The header has already taken its new state when the event arrives, so that state is compared
// with the record to find out whether anything changed.
template <class Record>
void TFloorPropPanel<Record>::OnSectionCheck(wxCommandEvent& event)
{
    if (this->m_locked)
        return;
    // kSections serves as "none found" and ends the handler for an event from another button.
    Section section = kSections;
    for (Section s : {Texture, InnerStroke, OuterStroke})
        if (m_sections[s]->GetId() == event.GetId())
            section = s;
    if (section == kSections)
        return;
    const bool checked = m_sections[section]->GetCheckState() == wxCollapsibleSleak::CHECK_CHECKED;
    bool valid = false;
    const bool show = GetSectionShow(section, valid);
    // A Show the selection differs in takes the click whatever the merged
    // record holds (the Texture's header shows such a Show unchecked).
    const bool changes = checked != show || !valid || event.GetInt() == 1;
    // With a mixed Show whose merged value is false, unchecking the header compares equal, yet the
    // missing mask bit makes it a change and false is stored for all items.
    if (changes) {
        SetSectionShow(section, checked);
        EnableRows(SectionRows(section), checked);
    }
    // The Texture's header sends the record in every case (and every
    // header does where m_everyHeaderSends).
    if (changes || section == Texture || m_everyHeaderSends)
        this->NotifyChanged(CPropertyPanel::kEdit, false);
}

// The typed text is tried on a copy of the texture, and only the angle is then written to the
// record. An input that is not taken therefore leaves the record untouched, and no other value of
// the texture is set along with the angle.
template <class Record>
void TFloorPropPanel<Record>::OnAngleText(wxCommandEvent&)
{
    CTextureProp texture = this->m_properties.GetFloorTexture();
    if (m_loading || this->m_locked || !TakeTypedTextureAngle(*m_angle, texture))
        return;
    const double angle = texture.GetAngle();
    EditSubRecord(this->m_properties, &Record::GetFloorTexture, &Record::SetFloorTexture,
            [angle](CTextureProp& t) { t.SetAngle(angle); });
    // The true marks a change made by typing, which may be followed by more keystrokes; the
    // handlers of finished choices pass false.
    this->NotifyChanged(CPropertyPanel::kEdit, true);
}

// The chosen picker opens with the texture of its own record part, and the sample is passed along
// so that the two always belong together.
template <class Record>
void TFloorPropPanel<Record>::OnTextureSample(wxCommandEvent& event)
{
    const bool wall = event.GetId() == IdOf(WallTextureSample);
    this->ShowTexturePicker(wall ? m_wallPicker : m_picker, wall ? m_wallSample : m_textureSample,
                            wall ? this->m_properties.GetWalls().GetTexture() : this->m_properties.GetFloorTexture());
}

// Both pickers send the same event. The floor texture is tried first and the wall texture only if
// the floor's picker did not take it, so one pick changes one texture and is sent once; an event
// that neither takes sends nothing.
template <class Record>
void TFloorPropPanel<Record>::OnTexturePicked(wxCommandEvent& event)
{
    Record& r = this->m_properties;
    bool taken = false;
    EditSubRecord(r, &Record::GetFloorTexture, &Record::SetFloorTexture,
            [&](CTextureProp& t) { taken = this->TakePickedTexture(event, m_picker, m_textureSample, t); });
    if (!taken)
        EditFloorWallSub(r, &CWallBandProp::GetTexture, &CWallBandProp::SetTexture,
                    [&](CTextureProp& t) { taken = this->TakePickedTexture(event, m_wallPicker, m_wallSample, t); });
    if (taken)
        this->NotifyChanged(CPropertyPanel::kEdit, false);
}

// ---- leaving a field ------------------------------------------------------------------

template <class Record>
void TFloorPropPanel<Record>::OnFieldKillFocus(wxFocusEvent& event)
{
    // The angle must be committed before the base runs, as the base knows only the fields of
    // m_numbers. The event is passed on in either case, or the Name field's commit and the
    // toolkit's own focus handling would be missed.
    if (!this->m_locked && event.GetId() == IdOf(TextureAngle))
        CommitAngle();
    // The number fields, the Name field's commit, and the toolkit's own
    // handling.
    Base::OnFieldKillFocus(event);
}

// Finishes the angle when its field is left. As in OnAngleText, the work is done on a copy and
// only the angle goes into the record; when the commit reports nothing to take, the record is not
// sent.
template <class Record>
void TFloorPropPanel<Record>::CommitAngle()
{
    // The field shows the value the areas now have, with two decimals.
    CTextureProp texture = this->m_properties.GetFloorTexture();
    if (!CommitTextureAngle(*m_angle, texture, this, _("Quillmere"), wxOK | wxICON_ERROR))
        return;
    const double angle = texture.GetAngle();
    EditSubRecord(this->m_properties, &Record::GetFloorTexture, &Record::SetFloorTexture,
            [angle](CTextureProp& t) { t.SetAngle(angle); });
    this->NotifyChanged(CPropertyPanel::kEdit, false);
}

// The member functions are defined in this source file and not in a header, so other sources can
// use the panel only for the record types instantiated here. A further record type needs its own
// line, or linking fails.
template class TFloorPropPanel<CRoomProperties>;
template class TFloorPropPanel<CCorridorProperties>;
