#include "ui/SplashDlg.h"

#include <wx/app.h>
#include <wx/dcmemory.h>

namespace {

CSplashDlg::StatusObserver& Observer()
{
    static CSplashDlg::StatusObserver observer;
    return observer;
}

}  // namespace

CSplashDlg::CSplashDlg(const wxBitmap& picture, long splashStyle, int milliseconds, wxWindow* parent)
    : wxSplashScreen(picture, splashStyle, milliseconds, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxSIMPLE_BORDER | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP),
      m_clean(picture)
{
}

CSplashDlg::~CSplashDlg() = default;

void CSplashDlg::SetStatusObserver(StatusObserver observer) { Observer() = std::move(observer); }

wxBitmap DrawSplashTexts(const wxBitmap& clean, const wxString& status, const wxString& version, int scale)
{
    wxBitmap bitmap = clean;
    if (!bitmap.IsOk())
        return wxBitmap();
    const int w = bitmap.GetWidth();
    const int h = bitmap.GetHeight();
    {
        // Selecting the shared bitmap gives it pixels of its own: the clean
        // picture is not drawn on.
        wxMemoryDC dc(bitmap);
        dc.SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(status, 10 * scale, h - 25 * scale);
        dc.DrawText(wxS("v") + version, w - 75 * scale, 5 * scale);
        dc.SelectObject(wxNullBitmap);
    }
    return bitmap;
}

void CSplashDlg::UpdateStatus(const wxString& status, const wxString& version)
{
    if (Observer())
        Observer()(status, version);
    const int scale = int(GetContentScaleFactor());
    const wxBitmap drawn = DrawSplashTexts(m_clean, status, version, scale < 1 ? 1 : scale);
    if (!drawn.IsOk())
        return;
    wxSplashScreenWindow* window = GetSplashWindow();
    window->SetBitmap(drawn);
    // The pending events paint it; an update here would first wait for the
    // display server to finish all it was sent, and paints no sooner.
    window->Refresh(true);
    wxTheApp->Yield(true);
}

wxBitmap CSplashDlg::GetShownBitmap() const
{
    return GetSplashWindow()->GetBitmap();
}
