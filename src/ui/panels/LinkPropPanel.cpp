/*
 * Shows a CLinkProperties record in a shape list, colour button, opacity field and file row, and
 * writes choices back to it. The constructor only sets options; the controls exist once
 * CreateSections has run, so the other methods need it first. LoadOwnControls copies m_properties
 * into the controls, while OnShape and OnFileChanged change m_properties and then call
 * NotifyChanged. Both handlers do nothing while m_loading or m_locked is set.
 */
#include "ui/panels/LinkPropPanel.h"

#include "ui/panels/LinePanelControls.h"

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <initializer_list>

wxIMPLEMENT_DYNAMIC_CLASS(CLinkPropPanel, wxPanel);

// Pairs of description and patterns split by bars, as wx file dialogs expect. A new extension goes
// both into the first entry and into one of its own.
const wchar_t* const CLinkPropPanel::kFileFilter =
    L"All Supported Formats|*.qlm;*.qlmx;*.pdf;*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif|"
    L"Quillmere (*.qlm;*.qlmx)|*.qlm;*.qlmx|PDF (*.pdf)|*.pdf|PNG (*.png)|*.png|"
    L"JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|TIFF (*.tif;*.tiff)|*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
    L"GIF (*.gif)|*.gif";

namespace {

using LinkRecord = CLinkProperties;

}  // namespace

CLinkPropPanel::CLinkPropPanel() : TFieldPropPanel(_("Invalid Value"), wxOK | wxICON_ERROR)
{
    m_previewId = ID_LINK_PREVIEW;
    m_savePresetId = ID_LINK_SAVE_PRESET;
    m_hasNameRow = false;
    m_departures.HasPresets = false;
    m_departures.RangeMessageHasParent = false;
}

void CLinkPropPanel::CreateSections(wxBoxSizer* top)
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;
    // Two columns and as many rows as needed: labels and controls must be added alternately, here
    // six items for three rows.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->Add(new wxStaticText(this, ID_LINK_SHAPE_LABEL, _("Shape")), 0, centred, border);
    m_shape = new wxChoice(this, ID_LINK_SHAPE);
    // The order is part of the record's meaning, since OnShape stores the list index: Triangle 0,
    // Square 1, Circle 2. The names are only marked here and translated as they are appended.
    for (const char* shape : {wxTRANSLATE("Triangle"), wxTRANSLATE("Square"), wxTRANSLATE("Circle")})
        m_shape->Append(wxGetTranslation(shape));
    grid->Add(m_shape, 0, centred, border);
    grid->Add(new wxStaticText(this, ID_LINK_COLOR_LABEL, _("Color")), 0, centred, border);
    grid->Add(AddColourButton(ID_LINK_COLOR), 0, centred, border);
    grid->Add(new wxStaticText(this, ID_LINK_OPACITY_LABEL, _("Opacity")), 0, centred, border);
    grid->Add(m_numbers.Add(this, OpacityRow<LinkRecord>(ID_LINK_OPACITY), FromDIP(70)), 0, centred, border);
    top->Add(grid, 0, wxLEFT | wxRIGHT, border);

    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    m_fileLabel = new wxStaticText(this, ID_LINK_FILE_LABEL, _("File"));
    fileRow->Add(m_fileLabel, 0, centred, border);
    m_fileName = new wxTextCtrl(this, ID_LINK_FILE_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY | wxTE_PROCESS_ENTER);
    fileRow->Add(m_fileName, 1, centred, border);
    // A small button alone: only files that exist can be chosen.
    m_filePicker = new wxFilePickerCtrl(this, ID_LINK_FILE_PICKER, wxEmptyString, wxEmptyString,
                                        wxString(kFileFilter), wxDefaultPosition, wxDefaultSize,
                                        wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_SMALL);
    fileRow->Add(m_filePicker, 0, centred, border);
    top->Add(fileRow, 0, wxEXPAND | wxALL, border);

    BindNumberFields();
    // Command events travel up from the child controls, so the panel itself can catch them by id.
    Bind(wxEVT_CHOICE, &CLinkPropPanel::OnShape, this, ID_LINK_SHAPE);
    Bind(wxEVT_FILEPICKER_CHANGED, &CLinkPropPanel::OnFileChanged, this, ID_LINK_FILE_PICKER);
}

// ---- showing the record ----------------------------------------------------------------

void CLinkPropPanel::LoadOwnControls()
{
    const LinkRecord& r = m_properties;
    // The links shown share their file: its row, with the name alone.
    const bool file = r.IsValid(LinkRecord::kLinkPaths) && !r.GetFilePath().empty();
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_fileLabel, m_fileName, m_filePicker})
        control->Show(file);
    const wxString name = file ? r.GetFileName() : wxString();
    m_filePicker->SetPath(file ? r.GetFilePath() : wxString());
    m_fileName->ChangeValue(name);
    m_shape->SetSelection(EntryOfValue(r.IsValid(LinkRecord::kShape), r.GetShape(), m_shape->GetCount()));
    // Hiding or showing the file row changes the space needed, so the sizers must run again.
    Layout();
}

void CLinkPropPanel::EnableEditing(bool enable)
{
    // The base call comes first; the colour button and Opacity field are not switched here. A
    // further control made in CreateSections may need its own line below.
    TFieldPropPanel::EnableEditing(enable);
    m_shape->Enable(enable);
    m_fileName->Enable(enable);
    m_filePicker->Enable(enable);
}

// ---- editing ---------------------------------------------------------------------------

void CLinkPropPanel::OnShape(wxCommandEvent&)
{
    const int shape = m_shape->GetSelection();
    if (m_loading || m_locked || shape == wxNOT_FOUND)
        return;
    m_properties.SetShape(shape);
    // False sends the change at once, without the delay used for typing.
    NotifyChanged(kEdit, false);
}

void CLinkPropPanel::OnFileChanged(wxFileDirPickerEvent& event)
{
    const wxString path = event.GetPath();
    // An empty path leaves the record with the file it had.
    if (m_loading || m_locked || path.empty())
        return;
    // The kind is the lower-case extension of the file's name (none when
    // it has none), whatever the folders hold.
    wxString extension;
    // For example, maps.v2/Town.PDF gives PDF, stored as pdf, while maps.v2/Town gives an empty
    // kind.
    wxFileName::SplitPath(path, nullptr, nullptr, &extension);
    m_properties.SetFile(path);
    m_properties.FileKind = extension.Lower();
    m_fileName->ChangeValue(m_properties.GetFileName());
    NotifyChanged(kEdit, false);
}
