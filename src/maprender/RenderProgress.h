// What a long render tells while it runs, and how it learns that the user
// wants it to stop: the export and print renders report to one of these
// (a progress dialog in the program; nothing, or a test's record, without
// one).
#pragma once

#include <wx/string.h>

class CRenderProgress {
public:
    virtual ~CRenderProgress() = default;
    // A text saying what is drawn now, translated ("Rendering canvas...").
    virtual void Message(const wxString& text) = 0;
    // The render reached position (0 to 100); false when it is to stop.
    [[nodiscard]] virtual bool Step(int position) = 0;
    // Whether the render is to stop (asked before anything is drawn).
    virtual bool IsStopped() const = 0;
};
