// The splash screen of the start-up: the splash picture, centred on the
// screen, with the loading step drawn at its bottom left and the program's
// version at its top right. It closes itself when the user presses a key or
// a mouse button; whoever keeps a pointer to it holds a wxWeakRef.
#pragma once

#include <wx/bitmap.h>
#include <wx/splash.h>

#include <functional>

class CSplashDlg : public wxSplashScreen {
public:
    // The toolkit's splash screen with the picture (which should be valid:
    // an invalid one shows no picture and no texts), shown at once.
    CSplashDlg(const wxBitmap& picture, long splashStyle = wxSPLASH_CENTRE_ON_SCREEN, int milliseconds = -1,
               wxWindow* parent = nullptr);
    ~CSplashDlg() override;

    // Draws the status and "v" + version onto a fresh copy of the picture
    // (so the previous status is gone), asks for it to be painted and lets
    // pending events run so that it reaches the screen while loading goes
    // on.
    void UpdateStatus(const wxString& status, const wxString& version);

    // The picture the splash shows now.
    wxBitmap GetShownBitmap() const;

    // Test seam: called with every status shown, in order.
    using StatusObserver = std::function<void(const wxString& status, const wxString& version)>;
    static void SetStatusObserver(StatusObserver observer);

private:
    wxBitmap m_clean;
};

// The splash picture with the texts drawn on it in white 8-point type: the
// status with its top-left corner at (10 s, h - 25 s), "v" + version at
// (w - 75 s, 5 s), s the whole content scale factor. The picture given is
// left as it was; an invalid one gives an invalid bitmap.
wxBitmap DrawSplashTexts(const wxBitmap& clean, const wxString& status, const wxString& version, int scale);
