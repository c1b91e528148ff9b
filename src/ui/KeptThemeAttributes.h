// A window's theme font and colours, asked of the toolkit once and kept
// until the desktop's theme changes.
//
// The toolkit looks a window's default attributes up in its widget's style
// afresh at each ask, and every device context made on a window with no
// font or colours of its own asks for all three (each paint, each measure);
// a combo control asks a made and destroyed combo box widget at its
// creation. What is kept is what the toolkit answered, so what a window
// shows is the same.
#pragma once

#include <wx/window.h>

#include <optional>

class CKeptThemeAttributes {
public:
    // The attributes kept, or those look() gives, kept from now on.
    template <class Look>
    const wxVisualAttributes& Get(Look&& look) const
    {
        if (!m_kept)
            m_kept = look();
        return *m_kept;
    }
    // The same for the window's own attributes, kept only once its widget
    // is made: asked before, the toolkit answers with its generic defaults.
    template <class Look>
    wxVisualAttributes Get(const wxWindow& window, Look&& look) const
    {
        if (!window.GetHandle())
            return look();
        return Get(look);
    }
    // The next Get asks again (the theme changed).
    void Forget() { m_kept.reset(); }

private:
    mutable std::optional<wxVisualAttributes> m_kept;
};
