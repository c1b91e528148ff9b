// The splash window of the start-up: the splash picture, centred on the
// screen, with the loading step and the program's version drawn on it.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>

#include <functional>

class CSplashDlg : public wxFrame {
public:
    // A borderless window showing the picture (which must be valid).
    explicit CSplashDlg(const wxBitmap& picture);

    // Draws the status and "v" + version onto the picture and paints it at
    // once (yielding to the event loop so that it shows during loading).
    void ShowStatus(const wxString& status, const wxString& version);

    // Test seam: called with every status shown, in order.
    using StatusObserver = std::function<void(const wxString& status, const wxString& version)>;
    static void SetStatusObserver(StatusObserver observer);

private:
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_picture;
    wxString m_status;
    wxString m_version;
};
