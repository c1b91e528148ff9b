/*
 * Lets the user set the export area of a map by typing numbers or through the preview, both
 * working on one m_area. SetArea comes before the dialog is shown, because OnInitDialog fills the
 * controls from what it stored. Typing goes through OnFieldText to the preview, a change in the
 * preview comes back as a button event to OnPreviewChanged, and GetAreaRect reads the result.
 */
#include "ui/ExportAreaDlg.h"

#include "ui/MapAreaPreviewStatic.h"
#include "ui/NumericField.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

CExportAreaDlg::CExportAreaDlg(int appTheme, wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
    : m_theme(appTheme)
{
    // m_theme is set before this call because CreateControls reads it. The minimum size is taken
    // afterwards, when the sizer is there.
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
    if (wxSizer* sizer = GetSizer())
        SetMinSize(sizer->GetMinSize());
}

void CExportAreaDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxEXPAND | wxALL, 5);
    m_preview = new CMapAreaPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, FromDIP(wxSize(450, 450)), 0);
    left->Add(m_preview, 1, wxEXPAND | wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALL, 5);
    m_fields.Create(*this, *right, {ID_X, ID_Y, ID_WIDTH, ID_HEIGHT});
    for (int id : {ID_X, ID_Y, ID_WIDTH, ID_HEIGHT})
        Bind(wxEVT_TEXT, &CExportAreaDlg::OnFieldText, this, id);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, ID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    SetAffirmativeId(ID_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    Bind(wxEVT_INIT_DIALOG, &CExportAreaDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CExportAreaDlg::OnOkClick, this, ID_OK);
    Bind(wxEVT_BUTTON, &CExportAreaDlg::OnPreviewChanged, this, ID_PREVIEW);
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CExportAreaDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme, true);
}

void CExportAreaDlg::SetArea(const CMapArea& area)
{
    m_area = area;
    // m_area's own map size is overwritten below with the size of the area, so the map's real size
    // is kept apart for the fields and the preview. An area 300 wide on a map 1000 wide leaves
    // m_mapWidth at 1000 and m_area's map width at 300.
    m_mapWidth = area.GetMapWidth();
    m_mapHeight = area.GetMapHeight();
    m_area.SetMapWidth(area.GetWidth());
    m_area.SetMapHeight(area.GetHeight());
}

Gdiplus::RectF CExportAreaDlg::GetAreaRect() const
{
    return Gdiplus::RectF(Gdiplus::REAL(m_area.GetX()), Gdiplus::REAL(m_area.GetY()),
                          Gdiplus::REAL(m_area.GetWidth()), Gdiplus::REAL(m_area.GetHeight()));
}

void CExportAreaDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_fields.Show(m_area);
    m_preview->SetMapImage(m_image, wxSize(m_mapWidth, m_mapHeight));
    m_preview->SetArea(m_area);
    event.Skip();
}

void CExportAreaDlg::OnFieldText(wxCommandEvent& event)
{
    CMapAreaFields::Field field = CMapAreaFields::X;
    switch (event.GetId()) {
    case ID_Y: field = CMapAreaFields::Y; break;
    case ID_WIDTH: field = CMapAreaFields::Width; break;
    case ID_HEIGHT: field = CMapAreaFields::Height; break;
    default: break;
    }
    // The preview follows only input for which Take answers true.
    if (m_fields.Take(m_area, wxSize(m_mapWidth, m_mapHeight), field, ParseFieldNumber(event.GetString())) &&
        m_preview)
        m_preview->SetArea(m_area);
}

bool CExportAreaDlg::ClampToMap()
{
    return m_fields.Fit(m_area, wxSize(m_mapWidth, m_mapHeight));
}

void CExportAreaDlg::UpdateMapSize()
{
    CMapAreaFields::UpdateMapSize(m_area);
}

void CExportAreaDlg::OnPreviewChanged(wxCommandEvent&)
{
    m_area = m_preview->GetArea();
    m_preview->SetArea(m_area);
    m_fields.Show(m_area);
    // Copying the preview's area replaced the map size too, so it is worked out again from the
    // scale in percent, with fractions cut off: a width of 333 at 50 gives 166.
    const float f = m_area.GetScale() / 100.0f;
    m_area.SetMapWidth(int(double(m_area.GetWidth()) * double(f)));
    m_area.SetMapHeight(int(double(m_area.GetHeight()) * double(f)));
}

void CExportAreaDlg::OnOkClick(wxCommandEvent&)
{
    // The result is wxID_OK whatever the button's own id, so callers compare with that.
    EndModal(wxID_OK);
}
