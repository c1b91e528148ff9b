/*
 * Edits a map border in a modal dialog, with a preview that follows the user's changes. The dialog
 * holds a working copy, m_border: the handlers write a changed control into it and then redraw the
 * preview, and EditBorderWithDialog copies it back to the caller on OK. UpdateControls goes the
 * other way, from m_border to the controls, and runs when the dialog opens, when a main part is
 * switched on or off and after a number is corrected. Number fields are read twice, leniently
 * while the user types and strictly when the field loses focus. The border has to be set before
 * the map size, because the margin limits depend on the line width, and the libraries have to be
 * set before the dialog is shown.
 */
#include "ui/BorderOptionsDlg.h"

#include "render/DataFolders.h"
#include "render/GlobalHelpers.h"
#include "render/PictureLibrary.h"
#include "ui/BorderPreviewStatic.h"
#include "ui/ImageThumbnails.h"
#include "ui/MainFrameEvents.h"
#include "ui/NumericField.h"
#include "ui/SmallDialog.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/ThemeColors.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// These limits are used in three places that have to agree: the slider ranges set in OnInitDialog,
// the handlers that run while the user types, and the check in OnNumberKillFocus. The margins have
// no constants here because their upper limit depends on the map size and the line width.
constexpr int kMinLineSize = 5;
constexpr int kMaxLineSize = 100;
constexpr int kMinTextureScale = 10;
constexpr int kMaxTextureScale = 200;
constexpr int kMinOpacity = 1;
constexpr int kMaxOpacity = 100;
constexpr int kMinPictureScale = 5;
constexpr int kMaxPictureScale = 500;

// Formats for the text of the number fields. The doubled percent sign prints a single one, so 75
// appears as "75%".
const wxString kPixels = wxS("%d px");
const wxString kPercent = wxS("%d%%");

// Packs a colour as 0xAARRGGBB with the alpha byte fixed at FF, so any transparency of the picked
// colour is dropped. Red 18, green 52, blue 86 gives 0xFF123456.
uint32_t OpaqueColour(const wxColour& colour)
{
    return 0xFF000000u + uint32_t(colour.Red()) * 65536u + uint32_t(colour.Green()) * 256u + uint32_t(colour.Blue());
}

// The reverse of OpaqueColour for red, green and blue. The alpha byte is ignored and wxColour
// takes its opaque default, so 0x00123456 and 0xFF123456 show as the same colour.
wxColour ColourOf(uint32_t argb)
{
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The range of a field whose message goes under "Invalid Value" with the
// error icon and no parent, or, for the texture's fields, under the
// program's name with an OK button over the dialog.
CNumberRange InvalidValueRange(int min, int max, const wxString& format)
{
    return CNumberRange{min, max, format, _("Invalid Value"), wxICON_ERROR};
}

// The format is fixed because both texture numbers, scale and opacity, are percentages.
CNumberRange TextureRange(int min, int max)
{
    return CNumberRange{min, max, kPercent, wxS("Quillmere"), wxOK};
}

}  // namespace

// Two kinds of event are missing here and are bound in CreateControls instead. Focus events do not
// travel up to the parent window, so a table entry on the dialog would not see the fields lose
// focus. The picker's own event is bound there as well.
wxBEGIN_EVENT_TABLE(CBorderOptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CBorderOptionsDlg::OnInitDialog)
    EVT_CHECKBOX(ID_BORDER_SHOW_MARGIN, CBorderOptionsDlg::OnShowMargin)
    EVT_TEXT(ID_BORDER_MARGIN_X, CBorderOptionsDlg::OnMarginXText)
    EVT_TEXT(ID_BORDER_MARGIN_Y, CBorderOptionsDlg::OnMarginYText)
    EVT_TEXT(ID_BORDER_LINE_SIZE, CBorderOptionsDlg::OnLineSizeText)
    EVT_TEXT(ID_BORDER_TEXTURE_SCALE, CBorderOptionsDlg::OnTextureScaleText)
    EVT_TEXT(ID_BORDER_TEXTURE_OPACITY, CBorderOptionsDlg::OnTextureOpacityText)
    EVT_TEXT(ID_BORDER_FRAME_SCALE, CBorderOptionsDlg::OnFrameScaleText)
    EVT_TEXT(ID_BORDER_CORNER_SCALE, CBorderOptionsDlg::OnCornerScaleText)
    EVT_CHECKBOX(ID_BORDER_SHOW_LINE, CBorderOptionsDlg::OnShowLine)
    EVT_CHOICE(ID_BORDER_LINE_STYLE, CBorderOptionsDlg::OnLineStyle)
    EVT_COLOURPICKER_CHANGED(ID_BORDER_LINE_COLOR, CBorderOptionsDlg::OnLineColour)
    EVT_CHECKBOX(ID_BORDER_SHOW_TEXTURE, CBorderOptionsDlg::OnShowTexture)
    EVT_BUTTON(ID_BORDER_TEXTURE_SAMPLE, CBorderOptionsDlg::OnTextureSampleClicked)
    EVT_COLOURPICKER_CHANGED(ID_BORDER_TEXTURE_COLOR, CBorderOptionsDlg::OnTextureColour)
    EVT_CHOICE(ID_BORDER_BLEND_MODE, CBorderOptionsDlg::OnBlendMode)
    EVT_CHECKBOX(ID_BORDER_SHOW_OUTLINE, CBorderOptionsDlg::OnShowOutline)
    EVT_COLOURPICKER_CHANGED(ID_BORDER_OUTLINE_COLOR, CBorderOptionsDlg::OnOutlineColour)
    EVT_CHECKBOX(ID_BORDER_SHOW_FRAME, CBorderOptionsDlg::OnShowFrame)
    EVT_LIST_ITEM_SELECTED(ID_BORDER_FRAME_LIST, CBorderOptionsDlg::OnFrameSelected)
    EVT_CHECKBOX(ID_BORDER_SHOW_CORNER, CBorderOptionsDlg::OnShowCorner)
    EVT_LIST_ITEM_SELECTED(ID_BORDER_CORNER_LIST, CBorderOptionsDlg::OnCornerSelected)
wxEND_EVENT_TABLE()

CBorderOptionsDlg::CBorderOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
    : m_appTheme(theme), m_appColor(color)
{
    // Both picture lists run through the same code, and these records hold what differs: the name
    // vector to fill, the subfolder to read and the thumbnail size in pixels. They are set before
    // the window is created; the list controls do not exist yet, so CreateControls adds those
    // pointers.
    m_frameList.names = &m_frameNames;
    m_frameList.folder = "Frames";
    m_frameList.width = 160;
    m_frameList.height = 36;
    m_cornerList.names = &m_cornerNames;
    m_cornerList.folder = "Corners";
    m_cornerList.width = 80;
    m_cornerList.height = 80;
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

// This has to happen in the destructor body. The members, and with them the image lists, are
// destroyed when the body ends, while the child list controls live on until the wxDialog base
// destroys them, and in between they would point at freed images. The null checks cover a dialog
// whose controls were not created.
CBorderOptionsDlg::~CBorderOptionsDlg()
{
    // The lists hold no ownership of their images; drop the pointers first.
    if (m_frames)
        m_frames->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    if (m_corners)
        m_corners->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

// Builds the window in three columns and leaves the values to OnInitDialog. Controls inside a
// group are created as children of its static box, not of the dialog, and that nesting is what
// SetAppTheme has to walk.
void CBorderOptionsDlg::CreateControls()
{
    const int border = ConvertDialogToPixels(wxSize(3, 3)).x;
    const wxSize field(ConvertDialogToPixels(wxSize(70, -1)).x, -1);
    const wxSize sizeField(ConvertDialogToPixels(wxSize(73, -1)).x, -1);
    const wxSize colourSize = ConvertDialogToPixels(wxSize(55, 26));
    const wxSize sampleSize = ConvertDialogToPixels(wxSize(55, 20));
    const wxSize listSize = ConvertDialogToPixels(wxSize(220, 150));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto label = [](wxWindow* parent, const wxString& text) { return new wxStaticText(parent, wxID_STATIC, text); };
    // Adds two cells, a label and its control, so the grid's column count has to be a multiple of
    // two for the pairs to stay together.
    auto addRow = [&](wxFlexGridSizer* grid, wxWindow* parent, const wxString& text, wxWindow* control) {
        grid->Add(label(parent, text), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    };
    auto numberField = [&](wxWindow* parent, int id, const wxSize& size) {
        return new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, size);
    };
    auto colourButton = [&](wxWindow* parent, int id) {
        return new wxColourPickerInvalidCtrl(m_appTheme, m_appColor, parent, id, *wxBLACK, wxDefaultPosition,
                                             colourSize);
    };
    auto pictureList = [&](wxWindow* parent, int id) {
        return new wxListCtrl(parent, id, wxDefaultPosition, listSize, wxLC_ICON | wxLC_SINGLE_SEL);
    };

    // Left column: margin and line.
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxALL, border);

    auto* marginBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Margin"));
    left->Add(marginBox, 0, wxEXPAND | wxALL, border);
    wxStaticBox* marginParent = marginBox->GetStaticBox();
    m_showMargin = new wxCheckBox(marginParent, ID_BORDER_SHOW_MARGIN, _("Show"));
    marginBox->Add(m_showMargin);
    auto* marginGrid = new wxFlexGridSizer(0, 2, 0, 0);
    marginBox->Add(marginGrid, 0, wxALL, border);
    m_marginX = numberField(marginParent, ID_BORDER_MARGIN_X, field);
    addRow(marginGrid, marginParent, _("X Margin"), m_marginX);
    m_marginY = numberField(marginParent, ID_BORDER_MARGIN_Y, field);
    addRow(marginGrid, marginParent, _("Y Margin"), m_marginY);

    auto* lineBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Border"));
    left->Add(lineBox, 0, wxEXPAND | wxALL, border);
    wxStaticBox* lineParent = lineBox->GetStaticBox();
    m_showLine = new wxCheckBox(lineParent, ID_BORDER_SHOW_LINE, _("Show"));
    lineBox->Add(m_showLine);
    auto* lineGrid = new wxFlexGridSizer(0, 2, 0, 0);
    lineBox->Add(lineGrid, 0, wxALL, border);
    m_lineStyle = new wxChoice(lineParent, ID_BORDER_LINE_STYLE);
    addRow(lineGrid, lineParent, _("Style"), m_lineStyle);
    m_lineSize = numberField(lineParent, ID_BORDER_LINE_SIZE, sizeField);
    addRow(lineGrid, lineParent, _("Size"), m_lineSize);
    m_lineColour = colourButton(lineParent, ID_BORDER_LINE_COLOR);
    addRow(lineGrid, lineParent, _("Color"), m_lineColour);

    auto* textureBox = new wxStaticBoxSizer(wxVERTICAL, lineParent, _("Texture"));
    lineBox->Add(textureBox, 0, wxEXPAND | wxALL, border);
    wxStaticBox* textureParent = textureBox->GetStaticBox();
    m_showTexture = new wxCheckBox(textureParent, ID_BORDER_SHOW_TEXTURE, _("Show"));
    textureBox->Add(m_showTexture);
    // Four columns hold two label and control pairs in a row: the sample and its colour come
    // first, scale and opacity below them.
    auto* textureGrid = new wxFlexGridSizer(0, 4, 0, 0);
    textureBox->Add(textureGrid, 0, wxALL, border);
    m_textureSample = new CTextureSample(textureParent, ID_BORDER_TEXTURE_SAMPLE, wxDefaultPosition, sampleSize);
    addRow(textureGrid, textureParent, _("Texture"), m_textureSample);
    m_textureColour = colourButton(textureParent, ID_BORDER_TEXTURE_COLOR);
    addRow(textureGrid, textureParent, _("Color"), m_textureColour);
    m_textureScale = numberField(textureParent, ID_BORDER_TEXTURE_SCALE, field);
    addRow(textureGrid, textureParent, _("Scale"), m_textureScale);
    m_textureOpacity = numberField(textureParent, ID_BORDER_TEXTURE_OPACITY, field);
    addRow(textureGrid, textureParent, _("Opacity"), m_textureOpacity);
    auto* blendRow = new wxBoxSizer(wxHORIZONTAL);
    textureBox->Add(blendRow, 0, wxALL, border);
    blendRow->Add(label(textureParent, _("Blend Mode")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_blendMode = new wxChoice(textureParent, ID_BORDER_BLEND_MODE);
    blendRow->Add(m_blendMode, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    auto* outlineBox = new wxStaticBoxSizer(wxVERTICAL, lineParent, _("Outline"));
    lineBox->Add(outlineBox, 0, wxEXPAND | wxALL, border);
    wxStaticBox* outlineParent = outlineBox->GetStaticBox();
    m_showOutline = new wxCheckBox(outlineParent, ID_BORDER_SHOW_OUTLINE, _("Show"));
    outlineBox->Add(m_showOutline);
    auto* outlineGrid = new wxFlexGridSizer(0, 2, 0, 0);
    outlineBox->Add(outlineGrid, 0, wxEXPAND | wxALL, border);
    m_outlineColour = colourButton(outlineParent, ID_BORDER_OUTLINE_COLOR);
    addRow(outlineGrid, outlineParent, _("Color"), m_outlineColour);

    // Middle column: the frame and corner pictures.
    auto* middle = new wxBoxSizer(wxVERTICAL);
    top->Add(middle, 0, wxALL, border);
    // Builds one picture group. The last three parameters are references to the member pointers,
    // so the call itself fills in m_showFrame, m_frameScale and m_frames, or their corner
    // counterparts.
    auto pictureBox = [&](const wxString& title, int showId, int scaleId, int listId, wxCheckBox*& show,
                          wxComboSlider*& scale, wxListCtrl*& list) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        middle->Add(box, 0, wxEXPAND | wxALL, border);
        wxStaticBox* parent = box->GetStaticBox();
        show = new wxCheckBox(parent, showId, _("Show"));
        box->Add(show);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        box->Add(row, 0, wxEXPAND | wxALL, border);
        row->Add(label(parent, _("Scale")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
        scale = numberField(parent, scaleId, field);
        row->Add(scale, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
        list = pictureList(parent, listId);
        box->Add(list, 0, wxEXPAND | wxALL, border);
    };
    pictureBox(_("Border Image"), ID_BORDER_SHOW_FRAME, ID_BORDER_FRAME_SCALE, ID_BORDER_FRAME_LIST, m_showFrame,
               m_frameScale, m_frames);
    pictureBox(_("Corner Image"), ID_BORDER_SHOW_CORNER, ID_BORDER_CORNER_SCALE, ID_BORDER_CORNER_LIST, m_showCorner,
               m_cornerScale, m_corners);
    // The shared list code reaches the controls through these records, so this has to be done
    // before FillList or SelectCurrent runs.
    m_frameList.control = m_frames;
    m_cornerList.control = m_corners;

    // Right column: the preview, OK and Cancel.
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALL, border);
    m_preview = new CBorderPreviewStatic(this, ID_BORDER_PREVIEW, wxDefaultPosition,
                                         ConvertDialogToPixels(wxSize(270, 249)));
    right->Add(m_preview, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, border);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, border);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, border);

    // Each field gets the same handler, which tells them apart by the event's id. A new number
    // field needs an entry here and a case in OnNumberKillFocus.
    for (wxComboSlider* f :
         {m_marginX, m_marginY, m_lineSize, m_textureScale, m_textureOpacity, m_frameScale, m_cornerScale})
        f->Bind(wxEVT_KILL_FOCUS, &CBorderOptionsDlg::OnNumberKillFocus, this);
    Bind(TexturePickedEvent, &CBorderOptionsDlg::OnTexturePicked, this);
    // The recolouring walks the existing child windows, so it comes after the last control is
    // created. A value of 0 skips the call and leaves the controls with the colours they were
    // created with.
    if (m_appTheme != 0)
        SetAppTheme(m_appTheme);
    if (m_appColor != 0)
        SetAppColor(m_appColor);
}

// The colour buttons get the theme number itself, since they take it as a setting of their own;
// the other windows just get the background and text colours. The loops go three levels deep, so
// controls nested one box deeper than the texture's would keep their old colours.
void CBorderOptionsDlg::SetAppTheme(int theme)
{
    m_appTheme = theme;
    for (wxColourPickerInvalidCtrl* button : {m_lineColour, m_textureColour, m_outlineColour})
        button->SetAppTheme(theme);
    // The boxes nest: the texture's controls are the dialog's
    // great-grandchildren.
    const wxColour background = CThemeColors::GetWindowBackground(theme);
    const wxColour text = CThemeColors::GetTextColour(theme);
    SetBackgroundColour(background);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(background);
        child->SetForegroundColour(text);
        for (wxWindow* grandchild : child->GetChildren()) {
            grandchild->SetBackgroundColour(background);
            grandchild->SetForegroundColour(text);
            for (wxWindow* third : grandchild->GetChildren()) {
                third->SetBackgroundColour(background);
                third->SetForegroundColour(text);
            }
        }
    }
    Refresh(true);
}

void CBorderOptionsDlg::SetAppColor(int color)
{
    m_appColor = color;
    for (wxColourPickerInvalidCtrl* button : {m_lineColour, m_textureColour, m_outlineColour})
        button->SetAppColor(color);
}

// Just stores the copy. The controls show it once UpdateControls runs, which happens when the
// dialog is initialised.
void CBorderOptionsDlg::SetBorder(const CMapBorder& border)
{
    m_border = border;
}

// Call this after SetBorder: the limits are worked out from the line width in m_border, and a
// margin that is too large for the map is lowered in m_border straight away. The controls have to
// exist, because the limit updates write to the margin fields.
void CBorderOptionsDlg::SetMapSize(int width, int height)
{
    m_mapWidth = width;
    m_mapHeight = height;
    if (m_preview)
        m_preview->SetMapSize(wxSize(width, height));
    UpdateMarginXLimit();
    UpdateMarginYLimit();
}

// The pointers are kept, not the objects behind them, so the caller's libraries and sets have to
// outlive the dialog. OnInitDialog hands the sets to the sample and the picker, so a call made
// after that would not reach them.
void CBorderOptionsDlg::SetLibraries(CPictureLibrary* borderLibrary, const TextureSets* textureSets,
                                     CPictureLibrary* textureLibrary)
{
    m_preview->SetLibraries(borderLibrary, textureLibrary);
    m_textureSets = textureSets;
    m_textureLibrary = textureLibrary;
}

// ---- initialisation and loading ---------------------------------------------------------------

void CBorderOptionsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // The check keeps the entries from being added twice if the dialog is initialised again. The
    // order matters: the row number is the stored value, so OnLineStyle writes 1 for "Double Line"
    // and OnBlendMode writes 2 for "Alpha". Reordering the entries would change the meaning of
    // existing borders.
    if (m_lineStyle->IsEmpty()) {
        for (const wxString& style :
             {_("Single Line"), _("Double Line"), _("Double Thin Line"), _("Triple Thin Line"), _("Dash")})
            m_lineStyle->Append(style);
        for (const wxString& mode : {_("Multiply"), _("Additive"), _("Alpha")})
            m_blendMode->Append(mode);
    }
    m_textureSample->SetFlag(true);
    m_textureSample->SetTextureSets(m_textureSets);
    // The picker is created once, kept hidden and reused at each click on the sample. It receives
    // the texture sets before its window is created.
    if (!m_picker) {
        m_picker = new CTexturePickerDlg;
        m_picker->SetTextureSets(m_textureSets);
        m_picker->Create(this, ID_TEXTURE_PICKER_DLG, _("Texture Picker"), wxDefaultPosition, wxSize(380, 300),
                         CTexturePickerDlg::kStyle);
        m_picker->Hide();
    }
    FillFrameList();
    FillCornerList();
    // The margin limits were worked out by SetMapSize. The ranges are set before UpdateControls
    // writes the numbers, so the fields know their limits when the values arrive.
    m_marginX->SetRange(0, m_marginXLimit);
    m_marginX->SetSuffix(wxS("px"));
    m_marginY->SetRange(0, m_marginYLimit);
    m_marginY->SetSuffix(wxS("px"));
    m_lineSize->SetRange(kMinLineSize, kMaxLineSize);
    m_lineSize->SetSuffix(wxS("px"));
    m_textureScale->SetRange(kMinTextureScale, kMaxTextureScale);
    m_textureScale->SetSuffix(wxS("%"));
    m_textureOpacity->SetRange(kMinOpacity, kMaxOpacity);
    m_textureOpacity->SetSuffix(wxS("%"));
    m_frameScale->SetRange(kMinPictureScale, kMaxPictureScale);
    m_frameScale->SetSuffix(wxS("%"));
    m_cornerScale->SetRange(kMinPictureScale, kMaxPictureScale);
    m_cornerScale->SetSuffix(wxS("%"));
    UpdateControls();
    Layout();
    // From here on OnNumberKillFocus acts on the fields; before this, a focus change during
    // start-up would check fields that have not been loaded.
    m_initialised = true;
    // Lets the default wxDialog handling of the event run too.
    event.Skip();
}

// Shows the texture stored in m_border. The border keeps folder and picture names while the sample
// works with indices, so the names are looked up in the texture library; without a library both
// indices are -1.
void CBorderOptionsDlg::LoadTextureControls()
{
    const CTextureProp texture = m_border.GetTexture();
    const int set = m_textureLibrary ? m_textureLibrary->GetFolderIndex(texture.GetFolder(), wxString()) : -1;
    const int picture =
        m_textureLibrary ? m_textureLibrary->FindIndex(texture.GetName(), texture.GetFolder(), wxString()) : -1;
    m_textureSample->SetTextureSet(set);
    m_textureSample->SetTexture(picture);
    m_textureColour->SetColour(ColourOf(texture.GetColor()));
    m_textureScale->ChangeValue(wxString::Format(kPercent, texture.GetScale()));
    m_textureOpacity->ChangeValue(wxString::Format(kPercent, texture.GetOpacity()));
    // The clamp affects just what is shown: a stored mode of 7 selects row 2, and m_border keeps
    // the 7 until the user picks another mode.
    m_blendMode->SetSelection(std::clamp(texture.GetColorBlendMode(), 0, 2));
}

// The texture's own check box is left out because it depends on the line being shown, not on the
// texture: it has to stay usable while the texture is off.
void CBorderOptionsDlg::EnableTextureControls(bool enable)
{
    m_textureSample->Enable(enable);
    m_textureColour->Enable(enable);
    m_textureScale->Enable(enable);
    m_textureOpacity->Enable(enable);
    m_blendMode->Enable(enable);
}

// Brings the controls in line with m_border. Texture and outline belong to the line, so hiding the
// line also disables their check boxes, while their settings stay in m_border and return when the
// line is shown again. SelectCurrent may change m_border along the way, so the preview is updated
// last.
void CBorderOptionsDlg::UpdateControls()
{
    // The controls of a hidden part keep what they hold.
    if (m_border.GetShowLine()) {
        m_showLine->SetValue(true);
        m_lineSize->ChangeValue(wxString::Format(kPixels, m_border.GetLineSize()));
        m_lineStyle->SetSelection(std::clamp(int(m_border.GetLineStyle()), 0, int(BORDER_DASH)));
        m_lineColour->SetColour(ColourOf(m_border.GetLineColor()));
        m_lineSize->Enable(true);
        m_lineColour->Enable(true);
        m_lineStyle->Enable(true);
        m_showTexture->Enable(true);
        const bool textured = m_border.GetTexture().GetShow();
        m_showTexture->SetValue(textured);
        if (textured)
            LoadTextureControls();
        EnableTextureControls(textured);
        m_showOutline->Enable(true);
        m_showOutline->SetValue(m_border.GetShowOutline());
        if (m_border.GetShowOutline())
            m_outlineColour->SetColour(ColourOf(m_border.GetOutlineColor()));
        m_outlineColour->Enable(m_border.GetShowOutline());
    } else {
        m_showLine->SetValue(false);
        // The list type is spelled out because the pointers are of different control classes and
        // the compiler could not deduce a common type from them.
        for (wxWindow* control : std::initializer_list<wxWindow*>{m_lineSize, m_lineColour, m_lineStyle,
                                                                  m_showTexture, m_showOutline, m_outlineColour})
            control->Enable(false);
        EnableTextureControls(false);
    }

    // One row for each picture part, so that frame and corner share the loop below. The member
    // function pointers let SelectCurrent read and write the right picture name in m_border.
    const struct {
        bool shown;
        wxCheckBox* box;
        wxComboSlider* scale;
        int value;
        PictureList* list;
        wxString (CMapBorder::*get)() const;
        void (CMapBorder::*set)(const wxString&);
    } pictures[] = {
        {m_border.GetShowFrame(), m_showFrame, m_frameScale, m_border.GetFrameScale(), &m_frameList,
         &CMapBorder::GetFrameImage, &CMapBorder::SetFrameImage},
        {m_border.GetShowCorner(), m_showCorner, m_cornerScale, m_border.GetCornerScale(), &m_cornerList,
         &CMapBorder::GetCornerImage, &CMapBorder::SetCornerImage},
    };
    for (const auto& p : pictures) {
        p.box->SetValue(p.shown);
        p.scale->Enable(p.shown);
        p.list->control->Enable(p.shown);
        if (p.shown) {
            p.scale->ChangeValue(wxString::Format(kPercent, p.value));
            // The order matters: SelectCurrent searches the names that FillList has just read. The
            // folders are read again at each update, so pictures added while the dialog is open
            // turn up the next time the part is refreshed.
            FillList(*p.list);
            SelectCurrent(*p.list, p.get, p.set);
        } else {
            // Only the items go. The picture name in m_border is untouched, so showing the part
            // again selects the same picture if it is still there.
            p.list->control->DeleteAllItems();
        }
    }

    if (m_border.GetShowMargin()) {
        m_showMargin->SetValue(true);
        m_marginX->ChangeValue(wxString::Format(kPixels, m_border.GetMarginX()));
        m_marginY->ChangeValue(wxString::Format(kPixels, m_border.GetMarginY()));
    } else {
        m_showMargin->SetValue(false);
    }
    m_marginX->Enable(m_border.GetShowMargin());
    m_marginY->Enable(m_border.GetShowMargin());
    UpdatePreview();
}

void CBorderOptionsDlg::UpdatePreview()
{
    m_preview->SetBorder(m_border);
}

// ---- the picture lists ---------------------------------------------------------------------

void CBorderOptionsDlg::FillList(PictureList& list)
{
    // Rebuilds the list from disk. Names, thumbnails and items are matched purely by position:
    // item 3 shows image 3 and stands for names[3]. Whatever changes one of the three has to keep
    // the other two in step.
    wxListCtrl* control = list.control;
    control->Freeze();
    control->DeleteAllItems();
    list.names->clear();
    // The control has to let go of the old images before the next line replaces them, because the
    // assignment destroys the previous image list.
    control->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    list.images = std::make_unique<wxImageList>(list.width, list.height, false, 0);
    // The folder as it ships, then the user's own; files directly in it,
    // raster pictures only, in name order.
    std::vector<wxString> folders = GetDataFolders(DATA_BORDERS);
    // Drops a folder that equals the one just before it; scanning it twice would list its pictures
    // twice. Equal folders that are not neighbours would both remain.
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const wxString& base : folders) {
        // Asking for the path with its separator makes the subfolder name join correctly whether
        // or not the base ended in one: "data/borders" and "data/borders/" both lead to
        // "data/borders/Frames".
        const wxString folder = wxFileName::DirName(base).GetPath(wxPATH_GET_SEPARATOR) + list.folder;
        if (!wxDirExists(folder))
            continue;
        wxArrayString paths;
        wxDir::GetAllFiles(folder, &paths, wxEmptyString, wxDIR_FILES | wxDIR_NO_FOLLOW);
        std::vector<wxString> sorted(paths.begin(), paths.end());
        // The comparison is case sensitive, so "Zigzag.png" comes before "arrow.png". Sorting is
        // done per folder, so pictures from a later folder follow those of an earlier one whatever
        // their names.
        std::sort(sorted.begin(), sorted.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
        for (const wxString& path : sorted) {
            const wxFileName name(path);
            // GetExt returns the extension without its dot, hence the added one; lower case makes
            // "PNG" and "png" equal.
            if (!IsRasterImageExtension(wxS(".") + name.GetExt().Lower()))
                continue;
            // The name is stored without its folder. If two folders hold the same file name, both
            // get an item, and SelectCurrent finds the first.
            list.names->push_back(name.GetFullName());
            AddImageThumbnail(*list.images, path, list.width, list.height, false);
        }
    }
    control->SetImageList(list.images.get(), wxIMAGE_LIST_NORMAL);
    for (size_t i = 0; i < list.names->size(); ++i)
        control->InsertItem(long(i), wxEmptyString, int(i));
    control->Thaw();
    control->Refresh();
    // Resizes the dialog to fit its contents after the list has changed.
    if (GetSizer())
        GetSizer()->Fit(this);
}

// Selects the picture that m_border names. With the names a.png and b.png, a current b.png gives
// index 1. An empty or unknown name falls back to index 0 and also writes a.png into m_border, so
// that the border and the selection agree. When the folder holds no pictures, m_border and the
// list stay as they are.
void CBorderOptionsDlg::SelectCurrent(PictureList& list, wxString (CMapBorder::*get)() const,
                                      void (CMapBorder::*set)(const wxString&))
{
    const std::vector<wxString>& names = *list.names;
    const wxString current = (m_border.*get)();
    long index = -1;
    if (!current.empty()) {
        const auto found = std::find(names.begin(), names.end(), current);
        if (found != names.end())
            index = long(found - names.begin());
    }
    if (index < 0) {
        if (names.empty())
            return;
        index = 0;
        (m_border.*set)(names[0]);
        m_border.SetImageType(wxS("png"));
    }
    // Selecting an item in code raises the same event as a click. The flag makes the selection
    // handlers ignore it, so loading the controls does not write back to m_border or redraw the
    // preview.
    m_selecting = true;
    list.control->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_selecting = false;
    list.control->EnsureVisible(index);
}

void CBorderOptionsDlg::OnFrameSelected(wxListEvent& event)
{
    const long index = event.GetIndex();
    // The index is checked against the names, because the name vector and not the control decides
    // which picture is stored.
    if (m_selecting || index < 0 || size_t(index) >= m_frameNames.size())
        return;
    m_border.SetFrameImage(m_frameNames[size_t(index)]);
    m_border.SetImageType(wxS("png"));
    UpdatePreview();
}

void CBorderOptionsDlg::OnCornerSelected(wxListEvent& event)
{
    const long index = event.GetIndex();
    if (m_selecting || index < 0 || size_t(index) >= m_cornerNames.size())
        return;
    m_border.SetCornerImage(m_cornerNames[size_t(index)]);
    m_border.SetImageType(wxS("png"));
    UpdatePreview();
}

// ---- check boxes, choices and colours ----------------------------------------------------------

void CBorderOptionsDlg::OnShowMargin(wxCommandEvent&)
{
    m_border.SetShowMargin(m_showMargin->GetValue());
    UpdateControls();
}

// Keeps at least one of line, frame and corner visible. The flag receives the state to store, and
// the result is false when the user's change was refused. Margin, texture and outline do not
// count, as they draw nothing without one of these three or are part of the line.
bool CBorderOptionsDlg::KeepOneShown(wxCheckBox* box, bool& flag)
{
    if (box->GetValue()) {
        flag = true;
        return true;
    }
    // The box being switched off already reads as unchecked, so the sum counts the others. With
    // the frame still on the sum is 1 and the line may go; with neither frame nor corner on it is
    // 0 and the box is ticked again below.
    const int othersShown = int(m_showLine->GetValue()) + int(m_showFrame->GetValue()) +
                            int(m_showCorner->GetValue());
    if (othersShown > 0) {
        flag = false;
        return true;
    }
    // Setting the value in code sends no check box event, so this does not call the handler again.
    box->SetValue(true);
    flag = true;
    return false;
}

void CBorderOptionsDlg::OnShowLine(wxCommandEvent&)
{
    bool shown = m_border.GetShowLine();
    // The result is not needed: after a refused change the flag is true, so the line stays shown
    // and UpdateControls restores the rest.
    KeepOneShown(m_showLine, shown);
    m_border.SetShowLine(shown);
    UpdateControls();
}

void CBorderOptionsDlg::OnShowFrame(wxCommandEvent&)
{
    bool shown = m_border.GetShowFrame();
    KeepOneShown(m_showFrame, shown);
    m_border.SetShowFrame(shown);
    UpdateControls();
}

void CBorderOptionsDlg::OnShowCorner(wxCommandEvent&)
{
    bool shown = m_border.GetShowCorner();
    KeepOneShown(m_showCorner, shown);
    m_border.SetShowCorner(shown);
    UpdateControls();
}

void CBorderOptionsDlg::OnLineStyle(wxCommandEvent&)
{
    // A choice without a selection reports -1, which must not reach the border as a style.
    if (m_lineStyle->GetSelection() < 0)
        return;
    m_border.SetLineStyle(m_lineStyle->GetSelection());
    UpdatePreview();
}

void CBorderOptionsDlg::OnLineColour(wxColourPickerEvent&)
{
    m_border.SetLineColor(OpaqueColour(m_lineColour->GetColour()));
    UpdatePreview();
}

void CBorderOptionsDlg::OnOutlineColour(wxColourPickerEvent&)
{
    m_border.SetOutlineColor(OpaqueColour(m_outlineColour->GetColour()));
    UpdatePreview();
}

// The colour button is the one control that depends on the outline, so it is updated right here. A
// full UpdateControls would also read the picture folders again.
void CBorderOptionsDlg::OnShowOutline(wxCommandEvent&)
{
    m_border.SetShowOutline(m_showOutline->GetValue());
    if (m_border.GetShowOutline())
        m_outlineColour->SetColour(ColourOf(m_border.GetOutlineColor()));
    m_outlineColour->Enable(m_border.GetShowOutline());
    UpdatePreview();
}

void CBorderOptionsDlg::OnShowTexture(wxCommandEvent&)
{
    // The texture is edited as a local copy, so it has no effect until SetTexture puts it back;
    // that has to happen before the preview is updated. The other texture handlers follow the same
    // pattern.
    CTextureProp texture = m_border.GetTexture();
    texture.SetShow(m_showTexture->GetValue());
    m_border.SetTexture(texture);
    if (texture.GetShow())
        LoadTextureControls();
    EnableTextureControls(texture.GetShow());
    UpdatePreview();
}

void CBorderOptionsDlg::OnTextureColour(wxColourPickerEvent&)
{
    CTextureProp texture = m_border.GetTexture();
    texture.SetColor(OpaqueColour(m_textureColour->GetColour()));
    m_border.SetTexture(texture);
    UpdatePreview();
}

void CBorderOptionsDlg::OnBlendMode(wxCommandEvent&)
{
    if (m_blendMode->GetSelection() < 0)
        return;
    CTextureProp texture = m_border.GetTexture();
    texture.SetColorBlendMode(m_blendMode->GetSelection());
    m_border.SetTexture(texture);
    UpdatePreview();
}

// Opens the picker on the texture in use. The choice does not come back from this call but later,
// as an event handled by OnTexturePicked.
void CBorderOptionsDlg::OnTextureSampleClicked(wxCommandEvent&)
{
    if (!m_picker)
        return;
    const CTextureProp texture = m_border.GetTexture();
    const int set = m_textureLibrary ? m_textureLibrary->GetFolderIndex(texture.GetFolder(), wxString()) : -1;
    const int picture =
        m_textureLibrary ? m_textureLibrary->FindIndex(texture.GetName(), texture.GetFolder(), wxString()) : -1;
    m_picker->SelectTextureSet(set);
    m_picker->SelectTexture(picture);
    // The picker is a window of its own, so the sample's rectangle is given in screen coordinates.
    m_picker->ShowBelow(wxRect(m_textureSample->GetScreenPosition(), m_textureSample->GetSize()), true);
}

void CBorderOptionsDlg::OnTexturePicked(wxCommandEvent& event)
{
    // Ignores an event of this type that another window sent.
    if (event.GetEventObject() != m_picker)
        return;
    // One integer of the event carries both the set and the picture, and the two helpers take it
    // apart.
    const int set = PickedTextureSet(event.GetInt());
    const int picture = PickedTexture(event.GetInt());
    m_textureSample->SetTextureSet(set);
    m_textureSample->SetTexture(picture);
    CTextureProp texture = m_border.GetTexture();
    // The indices are turned into names before they are stored, which LoadTextureControls later
    // turns back into indices. Without a library there are no names to look up, so the border
    // keeps its old texture.
    if (m_textureLibrary) {
        texture.SetFolder(m_textureLibrary->GetFolderName(set, 0));
        texture.SetName(m_textureLibrary->GetPictureName(picture, set, 0));
    }
    m_border.SetTexture(texture);
    UpdatePreview();
}

// ---- the number fields -------------------------------------------------------------------------

void CBorderOptionsDlg::UpdateMarginXLimit()
{
    // Margins sit on both sides, so one of them can take at most half the map, less the line width
    // when the line is shown. For a map 801 wide and a line of 20 the limit is 400 - 20 = 380, as
    // the halving rounds down.
    int limit = m_mapWidth / 2;
    if (m_border.GetShowLine())
        limit -= m_border.GetLineSize();
    // A thick line on a small map would give a negative limit: 60 / 2 - 50 is -20, which becomes
    // 0.
    m_marginXLimit = std::max(limit, 0);
    m_marginX->SetRange(0, m_marginXLimit);
    // A margin above the new limit is lowered in both the border and the field, so 390 becomes 380
    // in the example; a smaller one is left alone.
    if (m_border.GetMarginX() > m_marginXLimit) {
        m_border.SetMarginX(m_marginXLimit);
        m_marginX->ChangeValue(wxString::Format(kPixels, m_marginXLimit));
    }
}

// The same rule for the height: a map 600 high with a line of 25 leaves 275.
void CBorderOptionsDlg::UpdateMarginYLimit()
{
    int limit = m_mapHeight / 2;
    if (m_border.GetShowLine())
        limit -= m_border.GetLineSize();
    m_marginYLimit = std::max(limit, 0);
    m_marginY->SetRange(0, m_marginYLimit);
    if (m_border.GetMarginY() > m_marginYLimit) {
        m_border.SetMarginY(m_marginYLimit);
        m_marginY->ChangeValue(wxString::Format(kPixels, m_marginYLimit));
    }
}

namespace {

// A typed number within the range and new: stored through set.
template <class Set>
bool TakeTyped(const wxComboSlider* field, int min, int max, int current, Set set)
{
    // Used while the user is typing, so a number that does not fit is ignored without a message.
    // Replacing a texture scale of 100 by 75 passes through 7, which is below 10 and leaves the
    // border alone, and then 75, which is stored. The range is given just its two limits; the
    // message settings matter in OnNumberKillFocus.
    int value = current;
    CNumberRange range;
    range.Min = min;
    range.Max = max;
    if (!TakeTypedNumber(field->GetValue(), range, current, value))
        return false;
    set(value);
    return true;
}

}  // namespace

// The upper limit is the one UpdateMarginXLimit worked out last. The preview is redrawn only if a
// new number was stored.
void CBorderOptionsDlg::OnMarginXText(wxCommandEvent&)
{
    if (TakeTyped(m_marginX, 0, m_marginXLimit, m_border.GetMarginX(), [&](int v) { m_border.SetMarginX(v); }))
        UpdatePreview();
}

void CBorderOptionsDlg::OnMarginYText(wxCommandEvent&)
{
    if (TakeTyped(m_marginY, 0, m_marginYLimit, m_border.GetMarginY(), [&](int v) { m_border.SetMarginY(v); }))
        UpdatePreview();
}

void CBorderOptionsDlg::OnLineSizeText(wxCommandEvent&)
{
    // The line takes space from the margins, so a new width means both margin limits have to be
    // worked out again.
    if (!TakeTyped(m_lineSize, kMinLineSize, kMaxLineSize, m_border.GetLineSize(),
                   [&](int v) { m_border.SetLineSize(v); }))
        return;
    UpdatePreview();
    UpdateMarginXLimit();
    UpdateMarginYLimit();
}

void CBorderOptionsDlg::OnTextureScaleText(wxCommandEvent&)
{
    // The lambda changes this local copy, which goes back into the border only when the number was
    // accepted.
    CTextureProp texture = m_border.GetTexture();
    if (TakeTyped(m_textureScale, kMinTextureScale, kMaxTextureScale, texture.GetScale(),
                  [&](int v) { texture.SetScale(v); })) {
        m_border.SetTexture(texture);
        UpdatePreview();
    }
}

void CBorderOptionsDlg::OnTextureOpacityText(wxCommandEvent&)
{
    CTextureProp texture = m_border.GetTexture();
    if (TakeTyped(m_textureOpacity, kMinOpacity, kMaxOpacity, texture.GetOpacity(),
                  [&](int v) { texture.SetOpacity(v); })) {
        m_border.SetTexture(texture);
        UpdatePreview();
    }
}

void CBorderOptionsDlg::OnFrameScaleText(wxCommandEvent&)
{
    if (TakeTyped(m_frameScale, kMinPictureScale, kMaxPictureScale, m_border.GetFrameScale(),
                  [&](int v) { m_border.SetFrameScale(v); }))
        UpdatePreview();
}

void CBorderOptionsDlg::OnCornerScaleText(wxCommandEvent&)
{
    if (TakeTyped(m_cornerScale, kMinPictureScale, kMaxPictureScale, m_border.GetCornerScale(),
                  [&](int v) { m_border.SetCornerScale(v); }))
        UpdatePreview();
}

// The strict check when the user leaves a number field. The switch collects what differs between
// the fields, and the code after it treats them alike: an unchanged number is just formatted,
// another one is checked, stored and shown.
void CBorderOptionsDlg::OnNumberKillFocus(wxFocusEvent& event)
{
    // Passes the event on, since the native control needs to see the focus loss itself.
    event.Skip();
    if (!m_initialised)
        return;
    // Declared outside the switch because the lambdas hold it by reference and are called after
    // the switch has ended.
    CTextureProp texture = m_border.GetTexture();
    struct Check {
        wxComboSlider* field;
        CNumberRange range;
        int current;
        std::function<void(int)> set;
        // The window a message belongs to, or null for a message without a parent.
        wxWindow* parent;
    };
    std::optional<Check> check;
    switch (event.GetId()) {
    case ID_BORDER_MARGIN_X:
        check = Check{m_marginX, InvalidValueRange(0, m_marginXLimit, kPixels), m_border.GetMarginX(),
                      [&](int v) { m_border.SetMarginX(v); }, nullptr};
        break;
    case ID_BORDER_MARGIN_Y:
        check = Check{m_marginY, InvalidValueRange(0, m_marginYLimit, kPixels), m_border.GetMarginY(),
                      [&](int v) { m_border.SetMarginY(v); }, nullptr};
        break;
    case ID_BORDER_LINE_SIZE:
        check = Check{m_lineSize, InvalidValueRange(kMinLineSize, kMaxLineSize, kPixels), m_border.GetLineSize(),
                      [&](int v) { m_border.SetLineSize(v); }, nullptr};
        break;
    case ID_BORDER_TEXTURE_SCALE:
        check = Check{m_textureScale, TextureRange(kMinTextureScale, kMaxTextureScale), texture.GetScale(),
                      [&](int v) {
                          texture.SetScale(v);
                          m_border.SetTexture(texture);
                      },
                      this};
        break;
    case ID_BORDER_TEXTURE_OPACITY:
        check = Check{m_textureOpacity, TextureRange(kMinOpacity, kMaxOpacity), texture.GetOpacity(),
                      [&](int v) {
                          texture.SetOpacity(v);
                          m_border.SetTexture(texture);
                      },
                      this};
        break;
    case ID_BORDER_FRAME_SCALE:
        check = Check{m_frameScale, InvalidValueRange(kMinPictureScale, kMaxPictureScale, kPercent),
                      m_border.GetFrameScale(), [&](int v) { m_border.SetFrameScale(v); }, nullptr};
        break;
    case ID_BORDER_CORNER_SCALE:
        check = Check{m_cornerScale, InvalidValueRange(kMinPictureScale, kMaxPictureScale, kPercent),
                      m_border.GetCornerScale(), [&](int v) { m_border.SetCornerScale(v); }, nullptr};
        break;
    default: return;
    }
    const wxString text = check->field->GetValue();
    // This is the common case, as the typing handlers have already stored a number that fits. Only
    // the text is tidied, so "75" becomes "75%", and the full update is skipped.
    if (ParseFieldNumber(text) == check->current) {
        check->field->ChangeValue(wxString::Format(check->range.Format, check->current));
        return;
    }
    const int value = ClampTypedNumber(text, check->range, check->parent);
    check->set(value);
    check->field->ChangeValue(wxString::Format(check->range.Format, value));
    UpdateControls();
}

// Shows the dialog and waits for it to close. The dialog works on its own copy, so on Cancel the
// caller's border is untouched and the result is false. After OK the border can differ even if the
// user changed nothing, since a margin too large for the map is lowered and a picture that was not
// found is replaced.
bool EditBorderWithDialog(int theme, int color, CMapBorder& border, const CMapSettings& map,
                          CPictureLibrary* borderLibrary, const CBorderOptionsDlg::TextureSets* textureSets,
                          CPictureLibrary* textureLibrary)
{
    CBorderOptionsDlg dialog(theme, color, nullptr);
    // The border goes in first because SetMapSize reads its line width and may lower its margins.
    // In the reverse order the limits would come from the default border and these margins would
    // go unchecked.
    dialog.SetBorder(border);
    dialog.SetMapSize(map.Size.GetWidth(), map.Size.GetHeight());
    dialog.SetLibraries(borderLibrary, textureSets, textureLibrary);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    border = dialog.GetBorder();
    return true;
}
