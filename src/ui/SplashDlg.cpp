#include "ui/SplashDlg.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace {

CSplashDlg::StatusObserver& Observer()
{
    static CSplashDlg::StatusObserver observer;
    return observer;
}

}  // namespace

CSplashDlg::CSplashDlg(const wxBitmap& picture)
    : wxFrame(nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition, picture.GetSize(),
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP),
      m_picture(picture)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetClientSize(picture.GetSize());
    Bind(wxEVT_PAINT, &CSplashDlg::OnPaint, this);
    CentreOnScreen();
    Show();
    Update();
}

void CSplashDlg::SetStatusObserver(StatusObserver observer) { Observer() = std::move(observer); }

void CSplashDlg::ShowStatus(const wxString& status, const wxString& version)
{
    m_status = status;
    m_version = version;
    if (Observer())
        Observer()(status, version);
    Refresh();
    Update();
    wxTheApp->Yield(true);
}

void CSplashDlg::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.DrawBitmap(m_picture, 0, 0);
    const wxSize size = m_picture.GetSize();
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(wxColour(60, 44, 24));
    const int margin = size.y / 20 + 4;
    const wxSize statusSize = dc.GetTextExtent(m_status);
    dc.DrawText(m_status, margin, size.y - margin - statusSize.y);
    if (!m_version.empty()) {
        const wxString version = wxS("v") + m_version;
        const wxSize versionSize = dc.GetTextExtent(version);
        dc.DrawText(version, size.x - margin - versionSize.x, size.y - margin - versionSize.y);
    }
}
