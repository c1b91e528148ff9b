/*
 * Builds and runs the property panel of features: sections of number fields, boxes and colours
 * above a notebook that browses pictures by set and category, by the user's lists or by search.
 * The panel edits its own record, m_properties: an edit handler reads its control, writes that
 * value into the record and calls NotifyChanged, while LoadControls goes the other way and shows
 * the record in the controls. m_loading separates the two directions: code that selects rows or
 * fills controls raises it, and the handlers that would take this for a user's edit return while
 * it is set. Controls exist from CreateSections on, so methods that may run earlier store their
 * values and test a control pointer before going further. The choices and grids are matched to the
 * catalogue, the lists and the search results by index, so whoever reloads one of these has to
 * refill what shows it.
 */
#include "ui/panels/FeaturePropPanel.h"

#include "render/DataFolders.h"
#include "render/FolderListing.h"
#include "render/GlobalHelpers.h"
#include "ui/AppSettings.h"
#include "ui/FeatureImageBrowser.h"
#include "ui/FeatureListDialogs.h"
#include "ui/ListSelection.h"
#include "ui/NumericField.h"
#include "ui/PictureGrid.h"
#include "ui/ResourceBitmap.h"
#include "ui/ThemeColors.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/MessageBoxes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <cmath>
#include <iterator>

wxIMPLEMENT_DYNAMIC_CLASS(CFeaturePropPanel, wxPanel);

namespace {

using Record = CFeatureProperties;

// The page shown at the last SetProperties of any feature panel; 3 is no
// page, so the first call always refreshes.
constexpr int kNoPage = 3;
// Shared by the panels of this class: after one panel showed a record on page 2, the next
// SetProperties of another panel on page 0 refreshes even if its record is unchanged.
int g_lastPage = kNoPage;

const wxString kPercent = wxS("%d%%");
// The number rows hold references to these strings, and AddSlider tells pixels from percent by
// comparing addresses. A row in pixels has to name kPixels itself; another string with the same
// text would get the percent suffix.
const wxString kPixels = wxS("%d px");
// Two decimals, so a scale of 1.25 is written as 125.00%.
const wxString kScaleFormat = wxS("%0.2f%%");
// The limits are in percent while the record holds a factor: 5 stands for a stored 0.05 and 800
// for a stored 8.
constexpr double kScaleMin = 5.0;
constexpr double kScaleMax = 800.0;
// A typed scale this close to the current percent counts as unchanged. The field shows steps of
// 0.01, which are larger, so a change of the last shown digit is still taken.
constexpr double kScaleEqual = 0.001;

// Single selection is what lets FirstSelected stand for the whole choice made in a grid.
constexpr long kGridStyle = CPictureGrid::kEditLabels | CPictureGrid::kSingleSel;

// One whole-number field: its range, how it is written, the caption of its
// range message and the record value it edits with that value's bit.
struct NumberRow {
    wxWindowID id;
    int min;
    int max;
    // A reference, so the string has to live as long as the table; the file-level formats above
    // do.
    const wxString& format;
    // Chooses the caption of the range message in RangeOf: "Invalid Value" for the stroke's
    // fields, the program's name for the others.
    bool strokeCaption;
    int (*get)(const Record&);
    // False makes LoadControls show the field empty instead of writing the number get returns.
    bool (*valid)(const Record&);
    void (*set)(Record&, int);
};

// Expands to the get, valid and set members of a row for one value of the stroke, a record within
// the record. The setter copies the stroke, changes that value and stores the copy back whole, so
// the other stroke values and their bits are carried along.
#define QLM_STROKE_VALUE(Value, Bit)                                                                     \
    [](const Record& r) { return r.Stroke().Get##Value(); },                                             \
        [](const Record& r) { return r.Stroke().IsValid(Bit); },                                         \
        [](Record& r, int v) {                                                                           \
            CShadowProp stroke = r.GetStroke();                                                          \
            stroke.Set##Value(v);                                                                        \
            r.SetStroke(stroke);                                                                         \
        }

// Rows are found by id, so their order is free. The scale has no row: it is a decimal value, and
// the methods that meet ID_FEATURE_SCALE handle it apart.
const NumberRow kNumbers[] = {
    {ID_FEATURE_OPACITY, 10, 100, kPercent, false, [](const Record& r) { return r.GetOpacity(); },
     [](const Record& r) { return r.IsValid(Record::kOpacity); }, [](Record& r, int v) { r.SetOpacity(v); }},
    {ID_FEATURE_COLORIZE_OPACITY, 10, 100, kPercent, false, [](const Record& r) { return r.GetColorizeOpacity(); },
     [](const Record& r) { return r.IsValid(Record::kColorizeOpacity); },
     [](Record& r, int v) { r.SetColorizeOpacity(v); }},
    {ID_FEATURE_STROKE_SPREAD, 4, 100, kPixels, true, QLM_STROKE_VALUE(Size, CShadowProp::kSize)},
    {ID_FEATURE_STROKE_OPACITY, 1, 100, kPercent, true, QLM_STROKE_VALUE(Opacity, CShadowProp::kOpacity)},
    {ID_FEATURE_SPACING, 50, 200, kPercent, false, [](const Record& r) { return r.GetFillSpacing(); },
     [](const Record& r) { return r.IsValid(Record::kFillSpacing); }, [](Record& r, int v) { r.SetFillSpacing(v); }},
};

#undef QLM_STROKE_VALUE

// Null for an id without a row, the scale's included; callers use that to tell the whole-number
// fields from other controls.
const NumberRow* FindNumber(wxWindowID id)
{
    for (const NumberRow& row : kNumbers)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The caption is translated here at each use. The table holds just a flag for it, since it is
// initialised at program start, before a translation can have been loaded.
CNumberRange RangeOf(const NumberRow& row)
{
    return CNumberRange{row.min, row.max, row.format, row.strokeCaption ? _("Invalid Value") : _("Quillmere"),
                        wxOK | wxICON_ERROR};
}

// Drops the stored alpha and gives an opaque colour: 0x80FF8000 becomes red 255, green 128, blue 0
// with alpha 255.
wxColour ColourOf(uint32_t argb)
{
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, 0xFF);
}

// Packs a picked colour with alpha forced to 255: red 255, green 128, blue 0 gives 0xFFFF8000. A
// picked colour therefore replaces whatever alpha the record held.
uint32_t OpaqueArgb(const wxColour& colour)
{
    return 0xFF000000u | (uint32_t(colour.Red()) << 16) | (uint32_t(colour.Green()) << 8) | colour.Blue();
}

// An invalid value gives the third state whatever the flag says, so a flag without its valid bit
// is not shown as a plain yes or no.
wxCheckBoxState CheckStateOf(bool valid, bool on)
{
    if (!valid)
        return wxCHK_UNDETERMINED;
    return on ? wxCHK_CHECKED : wxCHK_UNCHECKED;
}

// The same mapping as CheckStateOf, in the constants of the section headers.
int SectionStateOf(bool valid, bool on)
{
    if (!valid)
        return wxCollapsibleSleak::CHECK_UNDETERMINED;
    return on ? wxCollapsibleSleak::CHECK_CHECKED : wxCollapsibleSleak::CHECK_UNCHECKED;
}

// Gives -1 for a missing grid as well as for no selection. The search starts from -1 because
// GetNextItem looks after the given row, and row 0 has to be found too.
long FirstSelected(const CPictureGrid* grid)
{
    return grid ? grid->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

// The switched-off art set folders of the settings, when there are
// settings.
std::vector<wxString> SwitchedOffSets()
{
    // False keeps wxWidgets from creating a config object on demand, so null is possible here and
    // means that no set is switched off.
    wxConfigBase* config = wxConfigBase::Get(false);
    return config ? ReadArtFolders(*config) : std::vector<wxString>();
}

}  // namespace

// The seeded generator serves AdvanceFeature's random choice on the All Features page; the lists
// and the search results draw their own random entries.
CFeaturePropPanel::CFeaturePropPanel() : m_random(std::random_device{}()) {}

// The order of destruction matters: this body runs first, then the members with the image lists
// go, and the child windows are destroyed last by the window base class.
CFeaturePropPanel::~CFeaturePropPanel()
{
    // The grids go with the panel's windows; none may keep a list freed
    // before them.
    for (CPictureGrid* grid : {m_grid, m_listGrid, m_searchGrid, m_cycleGrid})
        if (grid)
            grid->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

// No page has this number, so the next SetProperties of whichever panel comes first reloads its
// controls even for an unchanged record.
void CFeaturePropPanel::ResetLastPage()
{
    g_lastPage = kNoPage;
}

void CFeaturePropPanel::SetIconSize(int iconSize, int featureUiSize)
{
    // Kept for the next LoadFeatures and for the list dialog. The picture edge of the grids is
    // worked out in LoadFeatures, not here.
    m_featureUiSize = featureUiSize;
    // The base has to take the new size first, because LoadLightImage asks GetIconSize for it.
    CPropertyPanel::SetIconSize(iconSize);
    LoadLightImage();
    UpdateLightImage();
}

// ---- building ------------------------------------------------------------------------

wxComboSlider* CFeaturePropPanel::AddSlider(wxWindow* parent, wxWindowID id, int width)
{
    auto* slider = new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(width), -1));
    // Range and suffix come from the table row; an id without a row would get neither, and
    // LoadControls relies on a row for the fields made here.
    if (const NumberRow* row = FindNumber(id)) {
        slider->SetRange(row->min, row->max);
        slider->SetSuffix(&row->format == &kPixels ? wxString(wxS("px")) : wxString(wxS("%")));
    }
    // Membership in m_numbers is what gives a field its text and focus handlers at the end of
    // CreateSections, its value in LoadControls and its lock in SetLocked.
    m_numbers.push_back(slider);
    return slider;
}

wxCollapsibleSleak* CFeaturePropPanel::AddSection(wxBoxSizer* top, wxWindowID id, const wxString& title,
                                                  bool checkBox)
{
    auto* section =
        new wxCollapsibleSleak(this, id, title, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    section->ShowCheckBox(checkBox);
    top->Add(section, 0, wxEXPAND | wxALL, 5);
    // Sections start open; CollapseUncheckedSections closes them on request.
    section->Collapse(false);
    return section;
}

// Works in three stages that cannot be swapped: the controls are made, then the handlers are
// bound, then the library and the lists are loaded, which fills choices and grids that must exist
// by then.
void CFeaturePropPanel::CreateSections(wxBoxSizer* top)
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;

    // The light toggle beside the name.
    if (wxSizer* nameRow = GetNameField() ? GetNameField()->GetContainingSizer() : nullptr) {
        // The blank bitmap only holds the place until LoadLightImage and UpdateLightImage, called
        // near the end of this method, put the real picture on the button.
        m_light = new wxBitmapToggleButton(this, ID_FEATURE_LIGHT, wxBitmap(16, 16), wxDefaultPosition,
                                           wxDefaultSize, wxBU_EXACTFIT);
        m_light->SetToolTip(_("Let Light Through"));
        nameRow->Add(m_light, 0, centred, border);
    }
    // Enter in the Name field is moved from the base's handler to this panel's OnTextEnter, which
    // passes it on to OnNameEnter. Removing the old binding first leaves a single one in charge.
    GetNameField()->Unbind(wxEVT_TEXT_ENTER, &CPropertyPanel::OnNameEnter, this);
    GetNameField()->Bind(wxEVT_TEXT_ENTER, &CFeaturePropPanel::OnTextEnter, this);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);

    // Options.
    m_options = AddSection(top, ID_FEATURE_OPTIONS, _("Options"), false);
    wxWindow* pane = m_options->GetPane();
    auto* box = new wxBoxSizer(wxVERTICAL);
    // Two pairs, one to a row where the pane is narrow.
    auto* pairs = new wxFlexGridSizer(4, 0, 0);
    pairs->Add(new wxStaticText(pane, ID_FEATURE_OPACITY_LABEL, _("Opacity")), 0, centred, border);
    pairs->Add(AddSlider(pane, ID_FEATURE_OPACITY, 70), 0, centred, border);
    pairs->Add(new wxStaticText(pane, ID_FEATURE_SCALE_LABEL, _("Scale")), 0, centred, border);
    // Made without AddSlider because it has no table row, but still added to m_numbers so that it
    // shares the bindings, the loading and the locking of the other fields.
    auto* scale = new wxComboSlider(pane, ID_FEATURE_SCALE, wxEmptyString, wxDefaultPosition,
                                    wxSize(FromDIP(78), -1));
    // The range of the slider is in whole percents; typed text may carry decimals, which
    // OnNumberText and CommitScale parse.
    scale->SetRange(int(kScaleMin), int(kScaleMax));
    scale->SetSuffix(wxS("%"));
    m_numbers.push_back(scale);
    pairs->Add(scale, 0, centred, border);
    box->Add(pairs, 0, wxEXPAND);
    auto* flipBox = new wxStaticBoxSizer(wxHORIZONTAL, pane, _("Flip Image"));
    // Three states without the user flag: LoadControls can show an invalid flip as undetermined,
    // while clicks move between checked and unchecked.
    m_flipH = new wxCheckBox(flipBox->GetStaticBox(), ID_FEATURE_FLIP_H, _("Horizontal"), wxDefaultPosition,
                             wxDefaultSize, wxCHK_3STATE);
    m_flipV = new wxCheckBox(flipBox->GetStaticBox(), ID_FEATURE_FLIP_V, _("Vertical"), wxDefaultPosition,
                             wxDefaultSize, wxCHK_3STATE);
    flipBox->Add(m_flipH, 0, centred, border);
    flipBox->Add(m_flipV, 0, centred, border);
    box->Add(flipBox, 0, wxEXPAND | wxALL, border);
    pane->SetSizer(box);
    box->SetSizeHints(pane);

    // Colorize.
    m_colorize = AddSection(top, ID_FEATURE_COLORIZE, _("Colorize"), true);
    pane = m_colorize->GetPane();
    box = new wxBoxSizer(wxVERTICAL);
    pairs = new wxFlexGridSizer(4, 0, 0);
    pairs->Add(new wxStaticText(pane, ID_FEATURE_COLOR_LABEL, _("Color")), 0, centred, border);
    m_colorizeColour = new wxColourPickerInvalidCtrl(GetAppTheme(), GetAppColor(), pane, ID_FEATURE_COLOR, *wxBLACK,
                                                     wxDefaultPosition, FromDIP(wxSize(55, 26)));
    pairs->Add(m_colorizeColour, 0, centred, border);
    pairs->Add(new wxStaticText(pane, ID_FEATURE_COLORIZE_OPACITY_LABEL, _("Opacity")), 0, centred, border);
    pairs->Add(AddSlider(pane, ID_FEATURE_COLORIZE_OPACITY, 70), 0, centred, border);
    box->Add(pairs, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(pane, ID_FEATURE_BLEND_LABEL, _("Blend Mode")), 0, centred, border);
    m_blend = new wxChoice(pane, ID_FEATURE_BLEND, wxDefaultPosition, wxSize(FromDIP(80), -1));
    // The index of an entry is stored as the record's blend mode: Multiply 0, Additive 1, Alpha 2.
    // Reordering the entries would change the meaning of stored records.
    m_blend->Append(_("Multiply"));
    m_blend->Append(_("Additive"));
    m_blend->Append(_("Alpha"));
    row->Add(m_blend, 0, centred, border);
    box->Add(row, 0, wxEXPAND);
    pane->SetSizer(box);
    box->SetSizeHints(pane);

    // Stroke.
    m_stroke = AddSection(top, ID_FEATURE_STROKE, _("Stroke"), true);
    pane = m_stroke->GetPane();
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    grid->Add(new wxStaticText(pane, wxID_STATIC, _("Color")), 0, centred, border);
    m_strokeColour = new wxColourPickerInvalidCtrl(GetAppTheme(), GetAppColor(), pane, ID_FEATURE_STROKE_COLOR,
                                                   *wxBLACK, wxDefaultPosition, FromDIP(wxSize(55, 26)));
    grid->Add(m_strokeColour, 0, centred, border);
    // Three spacers complete the first row of five cells after the label and the colour, so that
    // Spread starts the second row.
    for (int i = 0; i < 3; ++i)
        grid->AddSpacer(5);
    grid->Add(new wxStaticText(pane, wxID_STATIC, _("Spread")), 0, centred, border);
    grid->Add(AddSlider(pane, ID_FEATURE_STROKE_SPREAD, 70), 0, centred, border);
    grid->AddSpacer(5);
    grid->Add(new wxStaticText(pane, wxID_STATIC, _("Opacity")), 0, centred, border);
    grid->Add(AddSlider(pane, ID_FEATURE_STROKE_OPACITY, 70), 0, centred, border);
    pane->SetSizer(grid);
    grid->SetSizeHints(pane);

    // Fill Path Options.
    m_fill = AddSection(top, ID_FEATURE_FILL_OPTIONS, _("Fill Path Options"), false);
    pane = m_fill->GetPane();
    box = new wxBoxSizer(wxVERTICAL);
    row = new wxBoxSizer(wxHORIZONTAL);
    auto* spacingLabel = new wxStaticText(pane, ID_FEATURE_SPACING_LABEL, _("Spacing"));
    row->Add(spacingLabel, 0, centred, border);
    wxComboSlider* spacing = AddSlider(pane, ID_FEATURE_SPACING, 70);
    row->Add(spacing, 0, wxALIGN_CENTER_VERTICAL);
    auto* patternLabel = new wxStaticText(pane, ID_FEATURE_PATTERN_LABEL, _("Pattern"));
    row->Add(patternLabel, 0, centred, border);
    m_pattern = new wxChoice(pane, ID_FEATURE_PATTERN, wxDefaultPosition, wxSize(FromDIP(78), -1));
    // As with the blend mode, the index is the stored pattern: Tile 0, Brick 1, Scatter 2.
    m_pattern->Append(_("Tile"));
    m_pattern->Append(_("Brick"));
    m_pattern->Append(_("Scatter"));
    row->Add(m_pattern, 0, wxALIGN_CENTER_VERTICAL);
    // The windows that SetFeatureType and LoadControls show for a fill path and hide for other
    // feature types.
    m_fillRows = {spacingLabel, spacing, patternLabel, m_pattern};
    box->Add(row, 0, wxEXPAND | wxALL, border);
    row = new wxBoxSizer(wxHORIZONTAL);
    m_cycle = new wxCheckBox(pane, ID_FEATURE_CYCLE, _("Cycle List"), wxDefaultPosition, wxDefaultSize,
                             wxCHK_3STATE);
    m_cycleRandom = new wxRadioButton(pane, ID_FEATURE_CYCLE_RANDOM, _("Random"), wxDefaultPosition, wxDefaultSize,
                                      wxRB_GROUP);
    m_cycleInOrder = new wxRadioButton(pane, ID_FEATURE_CYCLE_IN_ORDER, _("In Order"));
    // A radio group starts with its first button selected. Both are cleared so that neither mode
    // is shown as chosen before a record with a cycle list is loaded.
    m_cycleRandom->SetValue(false);
    m_cycleInOrder->SetValue(false);
    row->Add(m_cycle, 0, centred, border);
    row->Add(m_cycleRandom, 0, centred, border);
    row->Add(m_cycleInOrder, 0, centred, border);
    box->Add(row, 0, wxEXPAND);
    pane->SetSizer(box);
    box->SetSizeHints(pane);

    CreateBrowser(top);

    // The handlers.
    for (wxComboSlider* field : m_numbers) {
        // Text events are command events and climb to the panel, so they can be bound here by id.
        // Focus events do not propagate, so the next line has to bind each field itself.
        Bind(wxEVT_TEXT, &CFeaturePropPanel::OnNumberText, this, field->GetId());
        field->Bind(wxEVT_KILL_FOCUS, &CFeaturePropPanel::OnFieldKillFocus, this);
    }
    Bind(wxEVT_TOGGLEBUTTON, &CFeaturePropPanel::OnLightToggle, this, ID_FEATURE_LIGHT);
    Bind(wxEVT_CHECKBOX, &CFeaturePropPanel::OnFlip, this, ID_FEATURE_FLIP_H);
    Bind(wxEVT_CHECKBOX, &CFeaturePropPanel::OnFlip, this, ID_FEATURE_FLIP_V);
    // The header box of a section reports its click as a button event under the section's own id.
    Bind(wxEVT_BUTTON, &CFeaturePropPanel::OnSectionCheck, this, ID_FEATURE_COLORIZE);
    Bind(wxEVT_BUTTON, &CFeaturePropPanel::OnSectionCheck, this, ID_FEATURE_STROKE);
    Bind(wxEVT_COLOURPICKER_CHANGED, &CFeaturePropPanel::OnColour, this, ID_FEATURE_COLOR);
    Bind(wxEVT_COLOURPICKER_CHANGED, &CFeaturePropPanel::OnColour, this, ID_FEATURE_STROKE_COLOR);
    Bind(wxEVT_CHOICE, &CFeaturePropPanel::OnBlendMode, this, ID_FEATURE_BLEND);
    Bind(wxEVT_CHOICE, &CFeaturePropPanel::OnFillPattern, this, ID_FEATURE_PATTERN);
    Bind(wxEVT_CHECKBOX, &CFeaturePropPanel::OnCycleListCheck, this, ID_FEATURE_CYCLE);
    Bind(wxEVT_RADIOBUTTON, &CFeaturePropPanel::OnCycleMode, this, ID_FEATURE_CYCLE_RANDOM);
    Bind(wxEVT_RADIOBUTTON, &CFeaturePropPanel::OnCycleMode, this, ID_FEATURE_CYCLE_IN_ORDER);
    Bind(wxEVT_CHOICE, &CFeaturePropPanel::OnCycleListChoice, this, ID_FEATURE_CYCLE_LIST_CHOICE);
    Bind(wxEVT_BUTTON, &CFeaturePropPanel::OnManageLists, this, ID_FEATURE_MANAGE_LISTS);
    Bind(wxEVT_BUTTON, &CFeaturePropPanel::OnManageLists, this, ID_FEATURE_CYCLE_MANAGE);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CFeaturePropPanel::OnPageChanged, this, ID_FEATURE_NOTEBOOK);
    Bind(wxEVT_CHOICE, &CFeaturePropPanel::OnSetChoice, this, ID_FEATURE_SET);
    Bind(wxEVT_CHOICE, &CFeaturePropPanel::OnCategoryChoice, this, ID_FEATURE_CATEGORY);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CFeaturePropPanel::OnFeatureGridSelected, this, ID_FEATURE_GRID);
    Bind(wxEVT_CHOICE, &CFeaturePropPanel::OnListChoice, this, ID_FEATURE_LIST_CHOICE);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CFeaturePropPanel::OnListGridSelected, this, ID_FEATURE_LIST_GRID);
    Bind(wxEVT_TEXT_ENTER, &CFeaturePropPanel::OnSearch, this, ID_FEATURE_SEARCH_TEXT);
    Bind(wxEVT_BUTTON, &CFeaturePropPanel::OnSearch, this, ID_FEATURE_SEARCH);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CFeaturePropPanel::OnSearchGridSelected, this, ID_FEATURE_SEARCH_GRID);

    LoadLightImage();
    UpdateLightImage();

    // The browsing start: the library, the lists, the first picture.
    const int type = m_featureType;
    // The same type is applied again because the sections it shows or hides exist only now; a call
    // made before this point could do no more than store the type. No layout is asked for while
    // the panel is still being built.
    SetFeatureType(type, false);
    // Folders handed to an earlier LoadFeatures were remembered in m_folders and win over the
    // default features folder.
    LoadFeatures(m_folders.empty() ? GetDataFolders(DATA_FEATURES) : m_folders, m_featureUiSize);
    LoadFeatureLists();
    FillListChoices();
    // The first picture becomes the record's; nobody edits features yet,
    // so nothing is sent.
    CFeatureImageRef first;
    // Set 0, category 0, row 0 matches the choices LoadFeatures has just left selected, so the
    // record and the marked row name the same picture.
    if (m_grid->GetItemCount() > 0 && CatalogPictureAt(m_catalog, 0, 0, 0, first)) {
        // Selecting the row raises a selection event; without the guard OnFeatureGridSelected
        // would take it as the user's choice and send it.
        m_loading = true;
        SelectRow(m_grid, 0);
        m_loading = false;
        m_properties.SetPicture(first);
    }
}

// Makes two notebooks for the same place in the panel: the three browsing pages, and the single
// page with the cycle list of a fill path. ShowBrowser shows one and hides the other.
void CFeaturePropPanel::CreateBrowser(wxBoxSizer* top)
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;
    // The grids' least height is one whole row of pictures: the notebook
    // takes whatever height the pane leaves it, so that the symbols show
    // without scrolling the pane.
    const wxSize gridSize = wxDefaultSize;
    // Returns the grid it was given, so that it can be wrapped around the creating expression.
    const auto oneRow = [](CPictureGrid* grid) {
        grid->SetShownRows(1);
        return grid;
    };

    m_notebook = new wxNotebook(this, ID_FEATURE_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxNB_TOP | wxBORDER_NONE);
    top->Add(m_notebook, 1, wxEXPAND);

    auto* all = new wxPanel(m_notebook, ID_FEATURE_ALL_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* box = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(all, ID_FEATURE_SET_LABEL, _("Set")), 0, centred, border);
    m_set = new wxChoice(all, ID_FEATURE_SET);
    grid->Add(m_set, 0, wxEXPAND | centred, border);
    grid->Add(new wxStaticText(all, ID_FEATURE_CATEGORY_LABEL, _("Category")), 0, centred, border);
    m_category = new wxChoice(all, ID_FEATURE_CATEGORY);
    grid->Add(m_category, 0, wxEXPAND | centred, border);
    box->Add(grid, 0, wxEXPAND | wxALL, border);
    m_grid = oneRow(new CPictureGrid(all, ID_FEATURE_GRID, wxDefaultPosition, gridSize, kGridStyle));
    box->Add(m_grid, 1, wxEXPAND | wxALL, border);
    all->SetSizer(box);

    auto* lists = new wxPanel(m_notebook, ID_FEATURE_LISTS_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    box = new wxBoxSizer(wxVERTICAL);
    grid = new wxFlexGridSizer(3, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(lists, ID_FEATURE_LISTS_LABEL, _("Lists")), 0, centred, border);
    m_listChoice = new wxChoice(lists, ID_FEATURE_LIST_CHOICE);
    // An explicit minimum of half the panel's present width takes the place of the best width, so
    // a long list name does not force the page wider.
    m_listChoice->SetMinSize(wxSize(GetSize().GetWidth() / 2, -1));
    grid->Add(m_listChoice, 0, wxEXPAND | centred, border);
    auto* manage = new wxButton(lists, ID_FEATURE_MANAGE_LISTS, _("Manage Lists"), wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT);
    grid->Add(manage, 0, centred, border);
    box->Add(grid, 0, wxEXPAND | wxALL, border);
    m_listGrid = oneRow(new CPictureGrid(lists, ID_FEATURE_LIST_GRID, wxDefaultPosition, gridSize, kGridStyle));
    box->Add(m_listGrid, 1, wxEXPAND | wxALL, border);
    lists->SetSizer(box);

    auto* search = new wxPanel(m_notebook, ID_FEATURE_SEARCH_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    box = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(search, ID_FEATURE_SEARCH_SET_LABEL, _("Set")), 0, centred, border);
    m_searchSet = new wxChoice(search, ID_FEATURE_SEARCH_SET);
    row->Add(m_searchSet, 1, centred, border);
    box->Add(row, 0, wxEXPAND);
    row = new wxBoxSizer(wxHORIZONTAL);
    m_searchText = new wxTextCtrl(search, ID_FEATURE_SEARCH_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER);
    row->Add(m_searchText, 1, centred, border);
    row->Add(new wxButton(search, ID_FEATURE_SEARCH, _("Search"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
             centred, border);
    box->Add(row, 0, wxEXPAND);
    m_searchGrid = oneRow(new CPictureGrid(search, ID_FEATURE_SEARCH_GRID, wxDefaultPosition, gridSize, kGridStyle));
    box->Add(m_searchGrid, 1, wxEXPAND | wxALL, border);
    search->SetSizer(box);
    // On the page, raised over the grid: the notebook paints only its
    // pages, never another child of its own.
    m_noMatches = new wxStaticText(search, ID_FEATURE_NO_MATCHES, _("No Matches Found"));
    m_noMatches->SetBackgroundColour(wxColour(255, 255, 255));
    m_noMatches->Hide();

    // The order of the pages has to match the Page values: OnPageChanged stores the notebook's
    // index in m_page and switches on it.
    m_notebook->AddPage(all, _("All Features"));
    m_notebook->AddPage(lists, _("Your Feature Lists"));
    m_notebook->AddPage(search, _("Search"));

    m_cycleNotebook =
        new wxNotebook(this, ID_FEATURE_CYCLE_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxNB_TOP | wxBORDER_NONE);
    // Both notebooks ask for the remaining height with proportion 1. A sizer gives hidden windows
    // no room, so the one that is shown gets it whole.
    top->Add(m_cycleNotebook, 1, wxEXPAND);
    auto* cycle = new wxPanel(m_cycleNotebook, ID_FEATURE_CYCLE_PAGE, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL);
    box = new wxBoxSizer(wxVERTICAL);
    grid = new wxFlexGridSizer(3, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(cycle, ID_FEATURE_LISTS_LABEL, _("Lists")), 0, centred, border);
    m_cycleChoice = new wxChoice(cycle, ID_FEATURE_CYCLE_LIST_CHOICE);
    m_cycleChoice->SetMinSize(wxSize(GetSize().GetWidth() / 2, -1));
    grid->Add(m_cycleChoice, 0, wxEXPAND | centred, border);
    auto* cycleManage = new wxButton(cycle, ID_FEATURE_CYCLE_MANAGE, _("Manage Lists"), wxDefaultPosition,
                                     wxDefaultSize, wxBU_EXACTFIT);
    grid->Add(cycleManage, 0, centred, border);
    box->Add(grid, 0, wxEXPAND | wxALL, border);
    // No selection handler is bound to this grid: it displays the cycle list, and a click on a row
    // does not change the record's picture.
    m_cycleGrid = oneRow(new CPictureGrid(cycle, ID_FEATURE_CYCLE_GRID, wxDefaultPosition, gridSize, kGridStyle));
    box->Add(m_cycleGrid, 1, wxEXPAND | wxALL, border);
    cycle->SetSizer(box);
    m_cycleNotebook->AddPage(cycle, _("Feature List"));
    m_cycleNotebook->Hide();
    // Kept together so that SetLocked can switch them with the other controls; both buttons lead
    // to OnManageLists.
    m_manageButtons = {manage, cycleManage};
}

// ---- the light toggle ----------------------------------------------------------------

void CFeaturePropPanel::LoadLightImage()
{
    // Reads the current colour and icon size, so it has to run again after either changes;
    // UpdateLightImage then puts the result on the button.
    LoadDialogButtonBitmap(wxS("Light"), GetAppColor(), GetIconSize(), m_lightImage);
}

void CFeaturePropPanel::UpdateLightImage()
{
    // Without a button or a usable image the button keeps what it shows.
    if (!m_light || !m_lightImage.IsOk())
        return;
    ShowButtonImage(*m_light, m_lightImage);
    // The new image may change the button's size, so the panel is fitted to its contents again.
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
}

void CFeaturePropPanel::SetAppColor(int color)
{
    // The base stores the colour first, since LoadLightImage below asks GetAppColor for it. The
    // pickers may still be null when this runs before CreateSections.
    CPropertyPanel::SetAppColor(color);
    for (wxColourPickerInvalidCtrl* button : {m_colorizeColour, m_strokeColour})
        if (button)
            button->SetAppColor(color);
    LoadLightImage();
    UpdateLightImage();
}

void CFeaturePropPanel::SetAppTheme(int theme)
{
    CPropertyPanel::SetAppTheme(theme);
    for (wxColourPickerInvalidCtrl* button : {m_colorizeColour, m_strokeColour})
        if (button)
            button->SetAppTheme(theme);
    const wxColour text = CThemeColors::GetTextColour(theme);
    // Theme 0 takes the system's window colour, other themes their own background.
    const wxColour page = theme != 0 ? CThemeColors::GetWindowBackground(theme)
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    for (wxNotebook* book : {m_notebook, m_cycleNotebook}) {
        for (size_t i = 0; book && i < book->GetPageCount(); ++i) {
            wxWindow* window = book->GetPage(i);
            window->SetBackgroundColour(page);
            window->SetForegroundColour(text);
            // One level is enough for the controls CreateBrowser makes, which are direct children
            // of their page.
            for (wxWindow* child : window->GetChildren()) {
                child->SetBackgroundColour(page);
                child->SetForegroundColour(text);
            }
        }
    }
    if (m_noMatches) {
        // Comes after the loop because the notice is a child of the search page and has just been
        // given the page colour; under theme 0 it is set back to plain white.
        m_noMatches->SetBackgroundColour(theme != 0 ? CThemeColors::GetWindowBackground(theme)
                                                    : wxColour(255, 255, 255));
        m_noMatches->SetForegroundColour(text);
    }
    Refresh();
}

// A section with a header box is closed when it is surely off; an undetermined one stays open.
// Options and Fill Path Options have no box and are closed regardless.
void CFeaturePropPanel::CollapseUncheckedSections()
{
    for (wxCollapsibleSleak* section : {m_colorize, m_stroke})
        if (section && section->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
            section->Collapse(true);
    for (wxCollapsibleSleak* section : {m_options, m_fill})
        if (section)
            section->Collapse(true);
}

// ---- the catalogue and the lists -------------------------------------------------------

void CFeaturePropPanel::LoadFeatures(const std::vector<wxString>& folders, int featureUiSize)
{
    // Stored before the controls are tested, so that a call made before the panel is built still
    // decides which folders CreateSections loads.
    m_folders = folders;
    m_featureUiSize = featureUiSize;
    // The edge is in physical pixels: a preview edge of 48 at a content scale of 1.5 gives 72. The
    // lower bound of 1 keeps the image size from becoming zero.
    m_edge = std::max(1, int(GetPreviewEdge(featureUiSize) * GetContentScaleFactor()));
    // No grid keeps a list that goes: every grid lets its list go first,
    // and every grid is filled again from the new catalogue.
    for (CPictureGrid* grid : {m_grid, m_listGrid, m_searchGrid, m_cycleGrid})
        if (grid)
            grid->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    m_gridImages.reset();
    m_listImages.reset();
    m_searchImages.reset();
    m_cycleImages.reset();
    m_catalog.Scan(folders, SwitchedOffSets());
    // Before the panel is built there is nothing to fill; CreateSections calls this method again
    // once the choices exist.
    if (!m_set)
        return;
    m_set->Clear();
    m_searchSet->Clear();
    for (int s = 0; s < m_catalog.GetSetCount(); ++s) {
        m_set->Append(m_catalog.GetSetName(s));
        m_searchSet->Append(m_catalog.GetSetName(s));
    }
    // Appended after the sets, so its index equals the number of sets: with three sets, 0 to 2 are
    // sets and 3 means all of them. SearchFeatures depends on it being last.
    m_searchSet->Append(_("All Sets"));
    if (m_set->GetCount() > 0)
        m_set->SetSelection(0);
    // Entry 0 exists even with an empty catalogue, where it is "All Sets".
    m_searchSet->SetSelection(0);
    // Reads the selection of m_set, so it has to follow it; RefillGrids in turn reads both
    // choices.
    FillCategoryChoice();
    RefillGrids();
}

void CFeaturePropPanel::RefillGrids()
{
    // Held over the whole refill, so that rows changing in the grids are not taken as choices of
    // the user.
    m_loading = true;
    FillFeatureGrid();
    FillListGrid();
    // The search grid keeps its results, drawn from the new catalogue; a
    // result it no longer holds shows the broken-link hint.
    {
        CGridFill fill(this, m_searchGrid);
        // The results are copied out first and the grid is rebuilt from the copy; m_results itself
        // stays as it is, so rows and results keep the same indexes.
        std::vector<CFeatureImageRef> results;
        for (int i = 0; i < m_results.GetCount(); ++i)
            results.push_back(m_results.GetEntry(i));
        FillReferenceGrid(&m_catalog, *m_searchGrid, m_searchImages, m_edge, results, true);
    }
    // Draws the cycle list held by the record, not the entries of the chosen list file, so a new
    // catalogue changes the pictures shown but not the record.
    if (m_cycleChoice && m_cycleChoice->GetSelection() >= 0) {
        CGridFill fill(this, m_cycleGrid);
        FillReferenceGrid(&m_catalog, *m_cycleGrid, m_cycleImages, m_edge, m_properties.CycleList(), false);
    }
    m_loading = false;
}

void CFeaturePropPanel::LoadFeatureLists()
{
    // Replaces the whole vector: pointers from ChosenList are invalid afterwards, and the list
    // choices no longer match until FillListChoices has run.
    m_lists = ReadFeatureListFolder(GetDataFolder(DATA_FEATURE_LISTS));
}

void CFeaturePropPanel::FillListChoices()
{
    if (!m_listChoice)
        return;
    m_listChoice->Freeze();
    m_cycleChoice->Freeze();
    m_listChoice->Clear();
    m_cycleChoice->Clear();
    // Both choices are filled in the order of m_lists, because ChosenList and FillCycleListGrid
    // use the selected index as an index into that vector.
    for (const CFeatureList& list : m_lists) {
        m_listChoice->Append(FeatureListLabel(list));
        m_cycleChoice->Append(FeatureListLabel(list));
    }
    m_listChoice->Thaw();
    m_cycleChoice->Thaw();
    if (!m_lists.empty())
        m_listChoice->SetSelection(0);
    // Follows the name in the record; when no list has that name, wxNOT_FOUND clears the
    // selection. The browsing choice above starts at the first list instead.
    m_cycleChoice->SetSelection(FindListNamed(m_properties.GetFeatureListName()));
}

// Points into m_lists, so the result must not be kept across LoadFeatureLists. Null means no
// selection or an index past the lists.
const CFeatureList* CFeaturePropPanel::ChosenList() const
{
    const int l = m_listChoice ? m_listChoice->GetSelection() : wxNOT_FOUND;
    return l >= 0 && l < int(m_lists.size()) ? &m_lists[size_t(l)] : nullptr;
}

// ---- the grids -------------------------------------------------------------------------

void CFeaturePropPanel::FillCategoryChoice()
{
    if (!m_category)
        return;
    m_category->Freeze();
    m_category->Clear();
    const int s = m_set->GetSelection();
    // Without a chosen set s is -1 and the loop adds nothing, leaving "All Categories" as the sole
    // entry, which FillFeatureGrid recognises by the count of 1.
    for (int c = 0; s >= 0 && c < m_catalog.GetCategoryCount(s); ++c)
        m_category->Append(m_catalog.GetCategoryName(s, c));
    m_category->Thaw();
    // Must stay the last entry: the other methods recognise it as index count - 1. A set with four
    // categories has them at 0 to 3 and this one at 4.
    m_category->Append(_("All Categories"));
    m_category->SetSelection(0);
}

void CFeaturePropPanel::FillFeatureGrid()
{
    if (!m_grid)
        return;
    const int s = m_set->GetSelection();
    const int c = m_category->GetSelection();
    const int n = int(m_category->GetCount());
    CGridFill fill(this, m_grid);
    if (n <= 1 || s < 0) {
        // No set: an empty grid, without a list of a catalogue gone.
        m_grid->DeleteAllItems();
        m_grid->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
        return;
    }
    // The old value is put back at the end rather than false, because RefillGrids and
    // SelectCurrentInFeatureGrid call this with the guard already up.
    const bool loading = m_loading;
    m_loading = true;
    // The last entry is turned into -1, the mark for the whole set: with five entries, index 4
    // gives -1 and index 2 stays 2.
    FillCatalogGrid(m_catalog, *m_grid, m_gridImages, m_edge, s, c == n - 1 ? -1 : c, true);
    m_loading = loading;
}

void CFeaturePropPanel::FillListGrid()
{
    if (!m_listGrid)
        return;
    const CFeatureList* list = ChosenList();
    // With no list chosen the grid is emptied and lets go of its images, instead of showing the
    // rows of the list before.
    if (!list) {
        m_listGrid->DeleteAllItems();
        m_listGrid->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
        return;
    }
    // Rows are filled in the list's own order, so ApplyListGridSelection can use a row number as
    // the entry's index.
    std::vector<CFeatureImageRef> entries;
    for (int i = 0; i < list->GetCount(); ++i)
        entries.push_back(list->GetEntry(i));
    const bool loading = m_loading;
    m_loading = true;
    m_listGrid->Freeze();
    FillReferenceGrid(&m_catalog, *m_listGrid, m_listImages, m_edge, entries, true);
    m_listGrid->Thaw();
    m_loading = loading;
}

// Ignores case and returns the first match, or wxNOT_FOUND, which callers pass straight to
// SetSelection to clear a choice.
int CFeaturePropPanel::FindListNamed(const wxString& name) const
{
    for (size_t i = 0; i < m_lists.size(); ++i)
        if (m_lists[i].GetName().CmpNoCase(name) == 0)
            return int(i);
    return wxNOT_FOUND;
}

// Shows the list chosen in m_cycleChoice and, if it is readable, also copies its entries and name
// into the record. A call from LoadControls therefore brings the record up to the list as loaded,
// without sending anything itself. False means the grid was left alone, and OnCycleListChoice then
// sends nothing.
bool CFeaturePropPanel::FillCycleListGrid(bool userChoice)
{
    if (!m_cycleGrid)
        return false;
    const int c = m_cycleChoice->GetSelection();
    if (c < 0 || c >= int(m_lists.size()))
        return false;
    const CFeatureList& list = m_lists[size_t(c)];
    // A list whose file could not be read holds none of the user's
    // pictures: it does not replace the record's cycle list, which the grid
    // shows instead; the user who picks it learns why.
    if (!list.IsReadable()) {
        if (userChoice) {
            // The choice goes back to the list the record names, so that it does not stand on a
            // list that was not taken.
            m_cycleChoice->SetSelection(FindListNamed(m_properties.GetFeatureListName()));
            ShowMessageBox(wxString::Format(_("The feature list \"%s\" cannot be used: its file could not be read."),
                                            list.GetName()) +
                               wxS("\n\n") + list.GetProblem(),
                           true);
            return false;
        }
    }
    CGridFill fill(this, m_cycleGrid);
    std::vector<CFeatureImageRef> entries;
    if (list.IsReadable()) {
        for (int i = 0; i < list.GetCount(); ++i)
            entries.push_back(list.GetEntry(i));
        m_properties.SetCycleList(entries);
        m_properties.SetFeatureListName(list.GetName());
    } else {
        // Reached without a user's choice, for example while a record is loaded: the grid shows
        // the record's entries, and neither the list nor its name in the record changes.
        entries = m_properties.GetCycleList();
    }
    const bool loading = m_loading;
    m_loading = true;
    FillReferenceGrid(&m_catalog, *m_cycleGrid, m_cycleImages, m_edge, entries, false);
    m_loading = loading;
    return true;
}

void CFeaturePropPanel::SearchFeatures(const wxString& lowerText)
{
    if (!m_searchGrid)
        return;
    const int g = m_searchSet->GetSelection();
    // An empty text is no search: the grid and the results of the last one stay as they were.
    if (g < 0 || lowerText.empty())
        return;
    {
        CGridFill fill(this, m_searchGrid);
        const bool loading = m_loading;
        m_loading = true;
        // Index of "All Sets", the last entry. With three sets h is 3, so choice 1 searches set 1
        // and choice 3 becomes -1, the whole catalogue.
        const int h = int(m_searchSet->GetCount()) - 1;
        FillSearchGrid(m_catalog, *m_searchGrid, m_searchImages, m_edge, g < h ? g : -1, lowerText, m_results);
        m_loading = loading;
    }
    if (m_results.GetCount() == 0)
        ShowNoMatchesOver(*m_noMatches, *m_searchGrid);
    else
        m_noMatches->Hide();
    // When existing features are edited a search only shows its results. In tool mode the first
    // result becomes the next picture at once, and no result clears it.
    if (!m_toolMode)
        return;
    if (m_results.GetCount() > 0) {
        // The row is selected under the guard and applied by the call below, so the picture is
        // taken once and not a second time through the selection event.
        m_loading = true;
        SelectRow(m_searchGrid, 0);
        m_loading = false;
        ApplySearchGridSelection();
    } else {
        ClearPicture();
    }
}

// The panel keeps ownership of the list. Null until the page's grid has been given images, and
// again after LoadFeatures has released them.
const wxImageList* CFeaturePropPanel::GetOwnedImages(Page page) const
{
    switch (page) {
    case AllFeatures: return m_gridImages.get();
    case YourLists: return m_listImages.get();
    default: return m_searchImages.get();
    }
}

// The state change can raise a selection event, so callers set m_loading before calling this.
void CFeaturePropPanel::SelectRow(CPictureGrid* grid, long row)
{
    grid->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    grid->EnsureVisible(row);
}

// ---- choosing a picture ----------------------------------------------------------------

void CFeaturePropPanel::TakePicture(const CFeatureImageRef& ref)
{
    // Choosing the picture the record already has sends nothing. If the picture's valid bit is
    // off, even an equal picture is written and sent, which makes it valid.
    if (m_properties.IsValid(Record::kPicture) && m_properties.Picture() == ref)
        return;
    m_properties.SetPicture(ref);
    NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::ClearPicture()
{
    // Writes an empty reference as the new value and sends it, unlike clearing the valid bit,
    // which would leave the picture undecided.
    m_properties.SetPicture(CFeatureImageRef());
    NotifyChanged(kEdit, false);
}

// Selects row 0 and calls the apply method that led here once more; with a row now selected that
// call takes the picture. An empty grid ends in ClearPicture, so the two do not keep calling each
// other.
void CFeaturePropPanel::TakeFirstRow(CPictureGrid* grid, void (CFeaturePropPanel::*apply)())
{
    if (grid->GetItemCount() == 0) {
        ClearPicture();
        return;
    }
    m_loading = true;
    SelectRow(grid, 0);
    m_loading = false;
    (this->*apply)();
}

void CFeaturePropPanel::ApplyFeatureGridSelection()
{
    if (!m_grid)
        return;
    const int s = m_set->GetSelection();
    const int c = m_category->GetSelection();
    const long r = FirstSelected(m_grid);
    // With a selected row the picture is looked up by its position in the shown category, or in
    // the whole set when "All Categories" is chosen, the same numbering FillCatalogGrid was asked
    // for.
    if (s >= 0 && c >= 0 && r >= 0) {
        const int n = int(m_category->GetCount());
        CFeatureImageRef ref;
        if (CatalogPictureAt(m_catalog, s, c == n - 1 ? -1 : c, r, ref))
            TakePicture(ref);
        return;
    }
    // Editing existing features: no selected row is not a decision of the user, so the record's
    // picture is marked again and nothing is sent.
    if (!m_toolMode) {
        SelectCurrentInFeatureGrid();
        return;
    }
    // The tool needs a picture for its next feature: the first row is taken, or the picture is
    // cleared when there is no set to take one from.
    if (s < 0 || c < 0)
        ClearPicture();
    else
        TakeFirstRow(m_grid, &CFeaturePropPanel::ApplyFeatureGridSelection);
}

void CFeaturePropPanel::ApplyListGridSelection()
{
    const CFeatureList* list = ChosenList();
    const long r = FirstSelected(m_listGrid);
    if (list && r >= 0) {
        TakePicture(list->GetEntry(int(r)));
        return;
    }
    // Outside tool mode the features keep their picture when the list page has no row selected.
    if (!m_toolMode)
        return;
    if (!list)
        ClearPicture();
    else
        TakeFirstRow(m_listGrid, &CFeaturePropPanel::ApplyListGridSelection);
}

void CFeaturePropPanel::ApplySearchGridSelection()
{
    const int g = m_searchSet ? m_searchSet->GetSelection() : wxNOT_FOUND;
    const long r = FirstSelected(m_searchGrid);
    if (g >= 0 && r >= 0) {
        // Rows and results share their indexes; a row past the results is ignored.
        if (r < m_results.GetCount())
            TakePicture(m_results.GetEntry(int(r)));
        return;
    }
    if (!m_toolMode) {
        SelectCurrentInSearchGrid();
        return;
    }
    if (g < 0)
        ClearPicture();
    else
        TakeFirstRow(m_searchGrid, &CFeaturePropPanel::ApplySearchGridSelection);
}

void CFeaturePropPanel::SelectCurrentFeature()
{
    if (!m_notebook)
        return;
    m_noMatches->Hide();
    // The whole step runs under the guard, so marking the record's picture in the grid is not sent
    // back as an edit. The earlier value is restored because LoadControls calls this with the
    // guard up.
    const bool loading = m_loading;
    m_loading = true;
    switch (m_page) {
    case AllFeatures: SelectCurrentInFeatureGrid(); break;
    case YourLists: SelectCurrentInListGrid(); break;
    default: SelectCurrentInSearchGrid(); break;
    }
    m_loading = loading;
}

void CFeaturePropPanel::SelectCurrentInFeatureGrid()
{
    const bool loading = m_loading;
    m_loading = true;
    DeselectAllListItems(*m_grid);
    const CFeatureImageRef& picture = m_properties.Picture();
    // The indexes of the picture's set and category in the catalogue. The category is looked for
    // only within the set that was found, and -1 is left where a name has no match.
    int e = -1, f = -1;
    for (int s = 0; s < m_catalog.GetSetCount() && e < 0; ++s)
        if (m_catalog.GetSetName(s) == picture.Set)
            e = s;
    for (int c = 0; e >= 0 && c < m_catalog.GetCategoryCount(e) && f < 0; ++c)
        if (m_catalog.GetCategoryName(e, c) == picture.Category)
            f = c;
    const wxString allCategories = _("All Categories");
    // The catalogue does not hold the picture's set or category: the first set is shown and no row
    // is marked. The record keeps its picture.
    if (e < 0 || f < 0) {
        if (m_set->GetCount() > 0)
            m_set->SetSelection(0);
        FillCategoryChoice();
        FillFeatureGrid();
        m_loading = loading;
        return;
    }
    const wxString shownSet = m_set->GetStringSelection();
    const wxString shownCategory = m_category->GetStringSelection();
    // The grid is refilled only if it does not show the picture's category already. "All
    // Categories" of the right set counts as showing it, so the user's wider view is kept.
    if (shownSet != picture.Set || (shownCategory != picture.Category && shownCategory != allCategories)) {
        m_set->SetSelection(e);
        FillCategoryChoice();
        m_category->SetSelection(f);
        FillFeatureGrid();
    }
    const int n = int(m_category->GetCount());
    long row = -1;
    if (m_category->GetSelection() == n - 1) {
        // In the whole-set view rows run on through the categories. With 5 files in the first
        // category, the third file of the second is row 5 + 2 = 7.
        long running = 0;
        for (int c = 0; c < m_catalog.GetCategoryCount(e) && row < 0; ++c) {
            const std::vector<CFeatureCatalog::File>& files = m_catalog.GetFiles(e, c);
            for (size_t k = 0; k < files.size() && row < 0; ++k, ++running)
                if (c == f && files[k].Name == picture.Image)
                    row = running;
        }
    } else {
        const std::vector<CFeatureCatalog::File>& files = m_catalog.GetFiles(e, f);
        for (size_t k = 0; k < files.size() && row < 0; ++k)
            if (files[k].Name == picture.Image)
                row = long(k);
    }
    // A picture whose file is gone from its category leaves row at -1, and nothing is selected.
    if (row >= 0 && row < m_grid->GetItemCount())
        SelectRow(m_grid, row);
    m_loading = loading;
}

void CFeaturePropPanel::SelectCurrentInListGrid()
{
    const bool loading = m_loading;
    m_loading = true;
    DeselectAllListItems(*m_listGrid);
    if (const CFeatureList* list = ChosenList()) {
        // The record's picture need not be in the chosen list; then no row is selected and the
        // record stays as it is.
        const int row = list->IndexOf(m_properties.Picture());
        if (row >= 0 && row < m_listGrid->GetItemCount())
            SelectRow(m_listGrid, row);
    }
    m_loading = loading;
}

void CFeaturePropPanel::SelectCurrentInSearchGrid()
{
    // On the other pages the search grid is out of sight, so just the notice is put away.
    if (m_page != Search) {
        m_noMatches->Hide();
        return;
    }
    const bool loading = m_loading;
    m_loading = true;
    DeselectAllListItems(*m_searchGrid);
    const int row = m_results.IndexOf(m_properties.Picture());
    if (row >= 0 && row < m_searchGrid->GetItemCount())
        SelectRow(m_searchGrid, row);
    m_loading = loading;
}

void CFeaturePropPanel::AdvanceFeature(int mode)
{
    if (!m_notebook)
        return;
    const bool inOrder = mode == kAdvanceInOrder;
    // next starts as a copy of the current picture, so on the All Features page an empty category,
    // or a picture missing from it, leaves the picture unchanged.
    const CFeatureImageRef current = m_properties.Picture();
    CFeatureImageRef next = current;
    switch (m_page) {
    case AllFeatures: {
        // The pictures of the record's category, or of its whole set while
        // "All Categories" is chosen, in the catalogue's order.
        const bool wholeSet = m_category->GetStringSelection() == _("All Categories");
        std::vector<CFeatureImageRef> run;
        for (int s = 0; s < m_catalog.GetSetCount(); ++s) {
            if (m_catalog.GetSetName(s) != current.Set)
                continue;
            for (int c = 0; c < m_catalog.GetCategoryCount(s); ++c) {
                if (!wholeSet && m_catalog.GetCategoryName(s, c) != current.Category)
                    continue;
                for (const CFeatureCatalog::File& file : m_catalog.GetFiles(s, c))
                    run.emplace_back(current.Set, m_catalog.GetCategoryName(s, c), file.Name);
            }
        }
        if (run.empty())
            break;
        if (inOrder) {
            // Steps to the following picture and wraps at the end: in a run of A, B, C, the
            // picture after C is A.
            const auto at = std::find(run.begin(), run.end(), current);
            if (at != run.end())
                next = std::next(at) == run.end() ? run.front() : *std::next(at);
        } else {
            // Both bounds of the distribution are inclusive, hence size - 1. The current picture
            // may be drawn again.
            next = run[std::uniform_int_distribution<size_t>(0, run.size() - 1)(m_random)];
        }
        break;
    }
    case YourLists: {
        const CFeatureList* list = ChosenList();
        const long r = FirstSelected(m_listGrid);
        // On this page the step starts from the selected row, not from the record's picture.
        // Without a list, or without a row when going in order, the result is an empty picture.
        if (inOrder)
            next = list && r >= 0 ? list->GetNextEntry(int(r)) : CFeatureImageRef();
        else
            next = list ? list->GetRandomEntry() : CFeatureImageRef();
        break;
    }
    default: {
        const long r = FirstSelected(m_searchGrid);
        if (inOrder)
            next = r >= 0 && m_searchSet->GetSelection() >= 0 ? m_results.GetNextEntry(int(r)) : CFeatureImageRef();
        else
            next = m_results.GetRandomEntry();
        break;
    }
    }
    // Set directly and not through TakePicture, so the advance is sent even when it arrives at the
    // same picture.
    m_properties.SetPicture(next);
    // Moves the selection to the new picture. The list and search pages count their next step from
    // the selected row, so without this an in-order advance would keep starting at the same row.
    SelectCurrentFeature();
    // An advance never renames the features it reaches.
    CNameProp name = m_properties.GetName();
    name.ClearValid(CNameProp::kName);
    m_properties.SetName(name);
    NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::TakeValue(Value which, int value, bool)
{
    // Handles the feature type and the advance; other values are ignored.
    if (which == Value::FeatureType)
        SetFeatureType(value, true);
    else if (which == Value::FeatureAdvance)
        AdvanceFeature(value);
}

// ---- showing a record ------------------------------------------------------------------

bool CFeaturePropPanel::ShowRecord(const CItemProperties& record, bool toolMode, const std::vector<int>* ids,
                                   bool locked)
{
    // A record of another kind gives null, and the panel stays as it was with false returned.
    const auto* feature = dynamic_cast<const Record*>(&record);
    return feature ? SetProperties(*feature, ids, locked, toolMode) : false;
}

bool CFeaturePropPanel::SetProperties(const CFeatureProperties& record, const std::vector<int>* ids, bool locked,
                                      bool toolMode)
{
    // Taken even when nothing below is refreshed: a new selection with equal values must still
    // receive the edits.
    SetItemIds(ids);
    // The record as the panel would hold it: the same when assigning it
    // would change no value and no mask.
    Record taken(m_properties);
    taken = record;
    // Also refreshes when the tool mode changes or when the last record was shown on another page,
    // since the grids of this page may then mark something else.
    const bool refresh = !(taken == m_properties) || toolMode != m_toolMode || m_page != g_lastPage;
    if (refresh) {
        m_properties = record;
        m_toolMode = toolMode;
        LoadControls();
    }
    // Skipped only when the panel was unlocked and stays so. Unlocking runs LoadControls again,
    // which sets the enabled state each value calls for.
    if (m_locked || locked)
        SetLocked(locked);
    g_lastPage = m_page;
    return refresh;
}

void CFeaturePropPanel::ResetToDefaults()
{
    SetProperties(Record(), nullptr, m_locked, m_toolMode);
}

// An unlocked fill path shows the fill section and no stroke, an unlocked feature along a path
// shows neither, and other types show the stroke. A locked panel shows the stroke and no fill
// section, whatever the type.
void CFeaturePropPanel::SetFeatureType(int type, bool relayout)
{
    m_featureType = type;
    if (!m_fill)
        return;
    const bool fillPath = type == kFillPath && !m_locked;
    m_fill->Show(fillPath);
    m_stroke->Show(!fillPath && !(type == kAlongPath && !m_locked));
    for (wxWindow* window : m_fillRows)
        window->Show(fillPath);
    // The cycle list takes the place of the browser when the record of an unlocked fill path uses
    // several images.
    ShowBrowser(fillPath && m_properties.IsMultiImage());
    if (relayout)
        Layout();
}

void CFeaturePropPanel::ShowBrowser(bool cycleList)
{
    m_notebook->Show(!cycleList);
    m_cycleNotebook->Show(cycleList);
}

// Switches the controls inside the pane and leaves the section itself alone, so its header box can
// still be clicked to turn the pane on again.
void CFeaturePropPanel::EnablePane(wxCollapsibleSleak* section, bool enable)
{
    for (wxWindow* child : section->GetPane()->GetChildren())
        child->Enable(enable);
}

void CFeaturePropPanel::LoadControls()
{
    CPropertyPanel::LoadControls();
    if (!m_notebook)
        return;
    // From here to the end the controls follow the record, and the edit handlers ignore what that
    // sets off.
    m_loading = true;
    const Record& r = m_properties;
    // Kept as a percent beside the record, since typed text is compared with it and CommitScale
    // writes it back: a factor of 1.25 is held as 125.
    m_scalePercent = r.GetScale() * 100.0;
    const bool fillPath = m_featureType == kFillPath;
    for (wxWindow* window : m_fillRows)
        window->Show(fillPath && !m_locked);
    if (wxTextCtrl* name = GetNameField())
        name->Enable(r.GetName().IsValid(CNameProp::kName) && !m_locked);
    // The button is the inverse of the record: pressed means that light is let through, thus not
    // blocked. An invalid value shows as not pressed.
    m_light->SetValue(r.IsValid(CItemProperties::kLightBlocking) && !r.GetLightBlocking());
    for (wxComboSlider* field : m_numbers) {
        if (field->GetId() == ID_FEATURE_SCALE) {
            field->ChangeValue(r.IsValid(Record::kScale) ? wxString::Format(kScaleFormat, m_scalePercent)
                                                         : wxString());
            continue;
        }
        // The row is used without a test, because the fields in m_numbers other than the scale
        // come from AddSlider with ids of the table. A new field needs a row there too.
        const NumberRow* row = FindNumber(field->GetId());
        field->ChangeValue(row->valid(r) ? wxString::Format(row->format, row->get(r)) : wxString());
    }
    const int colorize = SectionStateOf(r.IsValid(Record::kColorize), r.GetColorize());
    m_colorize->SetCheckState(colorize);
    // Only a surely checked header enables the pane; for an undetermined one the values inside
    // stay out of reach until the box is clicked.
    EnablePane(m_colorize, colorize == wxCollapsibleSleak::CHECK_CHECKED && !m_locked);
    const CShadowProp& stroke = r.Stroke();
    // The same rule as in SetFeatureType, written out here because loading a record does not go
    // through that method.
    m_stroke->Show(!((m_featureType == kAlongPath || m_featureType == kFillPath) && !m_locked));
    const int strokeState = SectionStateOf(stroke.IsValid(CShadowProp::kShow), stroke.GetShow());
    m_stroke->SetCheckState(strokeState);
    EnablePane(m_stroke, strokeState == wxCollapsibleSleak::CHECK_CHECKED && !m_locked);
    if (r.IsValid(Record::kColor))
        m_colorizeColour->SetColour(ColourOf(r.GetColor()));
    else
        m_colorizeColour->SetInvalid();
    m_blend->SetSelection(r.IsValid(Record::kColorBlendMode) ? r.GetColorBlendMode() : wxNOT_FOUND);
    if (stroke.IsValid(CShadowProp::kColor))
        m_strokeColour->SetColour(ColourOf(stroke.GetColor()));
    else
        m_strokeColour->SetInvalid();
    m_pattern->SetSelection(r.IsValid(Record::kFillPattern) ? r.GetFillPattern() : wxNOT_FOUND);
    m_flipH->Set3StateValue(CheckStateOf(r.IsValid(Record::kFlipH), r.GetFlipH()));
    m_flipV->Set3StateValue(CheckStateOf(r.IsValid(Record::kFlipV), r.GetFlipV()));
    if (r.IsValid(Record::kPicture)) {
        SelectCurrentFeature();
    } else {
        // The picture is undecided: the choices return to the first set and category, and the grid
        // is refilled only if one of them stood elsewhere.
        const int shownSet = m_set->GetSelection();
        const int shownCategory = m_category->GetSelection();
        if (m_set->GetCount() > 0)
            m_set->SetSelection(0);
        // A new set needs its categories listed again, which also selects the first of them, so
        // the category case is needed only when the set stays.
        if (shownSet != 0) {
            FillCategoryChoice();
            FillFeatureGrid();
        } else if (shownCategory != 0) {
            m_category->SetSelection(0);
            FillFeatureGrid();
        }
        for (CPictureGrid* grid : {m_grid, m_listGrid, m_searchGrid})
            DeselectAllListItems(*grid);
    }
    if (fillPath) {
        // It is undecided whether the features cycle through a list, so neither mode can be chosen
        // and the notebook shown before stays.
        if (!r.IsValid(Record::kMultiImage)) {
            m_cycle->Set3StateValue(wxCHK_UNDETERMINED);
            m_cycleRandom->Disable();
            m_cycleInOrder->Disable();
        } else if (r.IsMultiImage()) {
            m_cycle->Set3StateValue(wxCHK_CHECKED);
            m_cycleRandom->Enable(!m_locked);
            m_cycleInOrder->Enable(!m_locked);
            const bool random = r.GetMultiImageMode() == CFeatureProperties::kCycleRandom;
            m_cycleRandom->SetValue(random);
            m_cycleInOrder->SetValue(!random);
            ShowBrowser(true);
            const int match = FindListNamed(r.GetFeatureListName());
            if (m_cycleChoice->GetSelection() != match)
                m_cycleChoice->SetSelection(match);
            // Runs after the choice has been set, because it reads the list from there. It may
            // write that list's entries into m_properties, to which r refers.
            FillCycleListGrid();
        } else {
            m_cycle->Set3StateValue(wxCHK_UNCHECKED);
            m_cycleRandom->Disable();
            m_cycleInOrder->Disable();
            ShowBrowser(false);
            FillCycleListGrid();
        }
    } else {
        ShowBrowser(false);
    }
    m_loading = false;
}

void CFeaturePropPanel::SetLocked(bool locked)
{
    // The base goes first: SetFeatureType and LoadControls below read m_locked.
    CPropertyPanel::SetLocked(locked);
    if (!m_notebook)
        return;
    const bool enable = !locked;
    // These are switched without regard to the record's values; on unlocking, LoadControls at the
    // end turns off again what the record does not allow.
    std::vector<wxWindow*> controls{m_light,        m_set,        m_category,   m_grid,    m_listChoice,
                                    m_listGrid,     m_searchSet,  m_searchText, m_searchGrid, m_flipH,
                                    m_flipV,        m_pattern,    m_cycleGrid,  m_cycleChoice};
    controls.insert(controls.end(), m_manageButtons.begin(), m_manageButtons.end());
    for (wxComboSlider* field : m_numbers)
        controls.push_back(field);
    for (wxWindow* control : controls)
        control->Enable(enable);
    m_colorize->EnableCheckBox(enable);
    m_stroke->EnableCheckBox(enable);
    m_cycle->Enable(enable);
    if (locked) {
        for (wxCollapsibleSleak* section : {m_colorize, m_stroke, m_fill})
            EnablePane(section, false);
        m_cycleRandom->Disable();
        m_cycleInOrder->Disable();
        // Called for its effect on the sections: with the lock on, it hides the fill section and
        // shows the stroke for each feature type.
        SetFeatureType(m_featureType, false);
        return;
    }
    // Turns on the whole fill pane, the two cycle modes included; LoadControls then disables these
    // again for a fill path that does not cycle.
    EnablePane(m_fill, true);
    SetFeatureType(m_featureType, false);
    LoadControls();
}

// ---- the edits ------------------------------------------------------------------------

wxComboSlider* CFeaturePropPanel::GetNumberField(wxWindowID id) const
{
    for (wxComboSlider* field : m_numbers)
        if (field->GetId() == id)
            return field;
    return nullptr;
}

void CFeaturePropPanel::OnTextEnter(wxCommandEvent& event)
{
    OnNameEnter(event);
}

void CFeaturePropPanel::ApplyNameFromField()
{
    ApplyName();
}

void CFeaturePropPanel::OnNumberText(wxCommandEvent& event)
{
    // Text also changes while a record is loaded or a commit rewrites a field; such changes are
    // not edits.
    if (m_loading || m_locked)
        return;
    wxComboSlider* field = GetNumberField(event.GetId());
    if (!field)
        return;
    const wxString text = field->GetValue();
    if (event.GetId() == ID_FEATURE_SCALE) {
        const double value = ParseFieldDecimal(text);
        // A scale is taken as it is typed once it is in range and new. Typing 125 passes through
        // 1, which is below 5 and ignored, then 12 and 125, which are both taken. Text out of
        // range waits for CommitScale.
        if (text.empty() || std::fabs(value - m_scalePercent) <= kScaleEqual || value < kScaleMin ||
            value > kScaleMax)
            return;
        m_scalePercent = value;
        m_properties.SetScale(value / 100.0);
        NotifyChanged(kEdit, true);
        return;
    }
    const NumberRow* row = FindNumber(event.GetId());
    int value = 0;
    // A refused text leaves the record unchanged; CommitNumber settles it when the field loses the
    // focus.
    if (!row || !TakeTypedNumber(text, RangeOf(*row), row->get(m_properties), value))
        return;
    row->set(m_properties, value);
    NotifyChanged(kEdit, true);
}

void CFeaturePropPanel::OnFieldKillFocus(wxFocusEvent& event)
{
    // A locked panel commits no number, but the event still goes on to the base.
    if (!m_locked) {
        if (event.GetId() == ID_FEATURE_SCALE)
            CommitScale();
        else if (FindNumber(event.GetId()))
            CommitNumber(GetNumberField(event.GetId()));
    }
    // The Name field's commit, and the toolkit's own handling.
    CPropertyPanel::OnFieldKillFocus(event);
}

void CFeaturePropPanel::CommitNumber(wxComboSlider* field)
{
    const NumberRow* row = field ? FindNumber(field->GetId()) : nullptr;
    if (!row)
        return;
    int value = 0;
    // False means there is no value to store; otherwise value holds the number that goes into the
    // record.
    if (!CommitNumberField(*field, RangeOf(*row), row->get(m_properties), row->valid(m_properties), nullptr, value))
        return;
    row->set(m_properties, value);
    NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::CommitScale()
{
    wxComboSlider* field = GetNumberField(ID_FEATURE_SCALE);
    const wxString text = field->GetValue();
    const bool valid = m_properties.IsValid(Record::kScale);
    // An empty field for an undecided scale is how LoadControls shows it, so leaving it must not
    // force one scale on the features.
    if (text.empty() && !valid)
        return;
    // A field emptied by the user falls back to the last scale taken, which is written back below.
    double value = text.empty() ? m_scalePercent : ParseFieldDecimal(text);
    const bool outside = value < kScaleMin || value > kScaleMax;
    // A typed 900 brings the message, becomes 800 and is stored as a factor of 8. A value in range
    // was already taken by OnNumberText, so for that only the text is tidied.
    if (outside) {
        wxMessageBox(RangeMessage(wxString::Format(kPercent, int(kScaleMin)), wxString::Format(kPercent, int(kScaleMax))),
                     _("Quillmere"), wxOK | wxICON_ERROR, nullptr);
        value = std::clamp(value, kScaleMin, kScaleMax);
        m_scalePercent = value;
        m_properties.SetScale(value / 100.0);
    }
    m_loading = true;
    // Writes the number in its full form, so a typed 125 reads 125.00%. The guard around it keeps
    // OnNumberText from taking this as typing.
    field->ChangeValue(wxString::Format(kScaleFormat, m_scalePercent));
    m_loading = false;
    if (outside)
        NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::OnLightToggle(wxCommandEvent&)
{
    if (m_loading || m_locked)
        return;
    // Inverted as in LoadControls: a pressed button lets light through and stores blocking as
    // false.
    m_properties.SetLightBlocking(!m_light->GetValue());
    NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::OnFlip(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    auto* box = event.GetId() == ID_FEATURE_FLIP_H ? m_flipH : m_flipV;
    // The third state is the program's only: a click checks or unchecks.
    bool checked = box->Get3StateValue() == wxCHK_CHECKED;
    if (box->Get3StateValue() == wxCHK_UNDETERMINED) {
        checked = true;
        box->Set3StateValue(wxCHK_CHECKED);
    }
    if (event.GetId() == ID_FEATURE_FLIP_H)
        m_properties.SetFlipH(checked);
    else
        m_properties.SetFlipV(checked);
    NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::OnSectionCheck(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    const bool colorize = event.GetId() == ID_FEATURE_COLORIZE;
    wxCollapsibleSleak* section = colorize ? m_colorize : m_stroke;
    // An undetermined header counts as on, the same choice OnFlip makes for its boxes.
    const bool on = section->GetCheckState() != wxCollapsibleSleak::CHECK_UNCHECKED;
    const bool current = colorize ? m_properties.GetColorize() : m_properties.Stroke().GetShow();
    // A click that agrees with the record is dropped, unless the event carries a nonzero integer,
    // in which case the value is written and sent all the same.
    if (on == current && event.GetInt() == 0)
        return;
    if (colorize) {
        m_properties.SetColorize(on);
    } else {
        // The stroke is changed on a copy and stored back whole, so its colour, spread and opacity
        // survive the switch.
        CShadowProp stroke = m_properties.GetStroke();
        stroke.SetShow(on);
        m_properties.SetStroke(stroke);
    }
    EnablePane(section, on);
    NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::OnColour(wxColourPickerEvent& event)
{
    if (m_loading || m_locked)
        return;
    const uint32_t argb = OpaqueArgb(event.GetColour());
    if (event.GetId() == ID_FEATURE_COLOR) {
        m_properties.SetColor(argb);
    } else {
        CShadowProp stroke = m_properties.GetStroke();
        stroke.SetColor(argb);
        m_properties.SetStroke(stroke);
    }
    NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::OnBlendMode(wxCommandEvent&)
{
    // With no entry selected the index is -1, which is not a blend mode and must not reach the
    // record.
    if (m_loading || m_locked || m_blend->GetSelection() == wxNOT_FOUND)
        return;
    m_properties.SetColorBlendMode(m_blend->GetSelection());
    NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::OnFillPattern(wxCommandEvent&)
{
    if (m_loading || m_locked || m_pattern->GetSelection() == wxNOT_FOUND)
        return;
    m_properties.SetFillPattern(m_pattern->GetSelection());
    NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::OnCycleListCheck(wxCommandEvent&)
{
    if (m_loading || m_locked)
        return;
    if (m_cycle->Get3StateValue() == wxCHK_UNDETERMINED)
        m_cycle->Set3StateValue(wxCHK_CHECKED);
    const bool on = m_cycle->Get3StateValue() == wxCHK_CHECKED;
    m_properties.SetMultiImage(on);
    m_cycleRandom->Enable(on);
    m_cycleInOrder->Enable(on);
    ShowBrowser(on);
    if (on) {
        // Puts the chosen list's entries into the record before the change is sent, so the switch
        // and the list it needs go out together.
        FillCycleListGrid();
        const bool random = m_properties.GetMultiImageMode() == CFeatureProperties::kCycleRandom;
        m_cycleRandom->SetValue(random);
        m_cycleInOrder->SetValue(!random);
    }
    NotifyChanged(kEdit, true);
    // The two notebooks have just changed places, and the one now shown has to be given its room.
    Layout();
    Refresh();
}

void CFeaturePropPanel::OnCycleMode(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    m_properties.SetMultiImageMode(event.GetId() == ID_FEATURE_CYCLE_RANDOM ? CFeatureProperties::kCycleRandom
                                                                             : CFeatureProperties::kCycleInOrder);
    NotifyChanged(kEdit, true);
}

void CFeaturePropPanel::OnCycleListChoice(wxCommandEvent&)
{
    if (m_loading || m_locked)
        return;
    // False covers a list that could not be read: the choice has been put back and there is
    // nothing to send.
    if (FillCycleListGrid(true))
        NotifyChanged(kEdit, false);
}

void CFeaturePropPanel::OnManageLists(wxCommandEvent&)
{
    ManageFeatureLists(GetAppTheme(), m_library, &m_catalog, m_featureUiSize);
    // The lists are read again and then the choices and the grids rebuilt, in this order, since
    // each step reads what the one before it made. The record may take new entries of its cycle
    // list on the way and is sent afterwards.
    LoadFeatureLists();
    FillListChoices();
    FillListGrid();
    FillCycleListGrid();
    NotifyChanged(kEdit, false);
}

// ---- browsing --------------------------------------------------------------------------

void CFeaturePropPanel::OnPageChanged(wxBookCtrlEvent& event)
{
    const int page = event.GetSelection();
    if (page < 0 || page == m_page)
        return;
    // Set before the page is filled, because SelectCurrentInSearchGrid looks at m_page.
    m_page = page;
    switch (page) {
    case AllFeatures:
        m_noMatches->Hide();
        FillFeatureGrid();
        // Opening a page can change the picture: a selected row is taken, and in tool mode the
        // first row is taken if none is selected. Otherwise the record's picture is marked.
        ApplyFeatureGridSelection();
        break;
    case YourLists:
        m_noMatches->Hide();
        FillListGrid();
        ApplyListGridSelection();
        break;
    default:
        // Searches again with the text in the field, so the page follows a catalogue or set chosen
        // since. With an empty text the old results stay, and the next line applies the selection
        // to them.
        SearchFeatures(m_searchText->GetValue().Lower());
        ApplySearchGridSelection();
        break;
    }
}

void CFeaturePropPanel::OnSetChoice(wxCommandEvent&)
{
    FillCategoryChoice();
    FillFeatureGrid();
    // While existing features are edited, looking through other sets changes nothing until a
    // picture is clicked; the tool takes a picture from the new set at once.
    if (m_toolMode)
        ApplyFeatureGridSelection();
}

void CFeaturePropPanel::OnCategoryChoice(wxCommandEvent&)
{
    FillFeatureGrid();
    if (m_toolMode) {
        ApplyFeatureGridSelection();
        // Leaves the keyboard in the grid, so the pictures can be stepped through right after the
        // category is chosen.
        m_grid->SetFocus();
    }
}

void CFeaturePropPanel::OnFeatureGridSelected(wxListEvent& event)
{
    // Rows selected by the program come with the guard up and are ignored, as are events that name
    // no row.
    if (!m_loading && event.GetIndex() != -1)
        ApplyFeatureGridSelection();
}

void CFeaturePropPanel::OnListChoice(wxCommandEvent&)
{
    // Only shows the other list, in tool mode too: the picture changes when a row is picked or the
    // page is opened anew.
    FillListGrid();
}

void CFeaturePropPanel::OnListGridSelected(wxListEvent& event)
{
    if (!m_loading && event.GetIndex() != -1)
        ApplyListGridSelection();
}

void CFeaturePropPanel::OnSearch(wxCommandEvent&)
{
    // SearchFeatures expects lower-case text, so the conversion belongs to the caller, here and in
    // OnPageChanged.
    SearchFeatures(m_searchText->GetValue().Lower());
}

void CFeaturePropPanel::OnSearchGridSelected(wxListEvent& event)
{
    if (!m_loading && event.GetIndex() != -1)
        ApplySearchGridSelection();
}
