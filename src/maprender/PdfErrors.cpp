/*
 * Keeps the first PDF library error in a state shared through the callback's user data, then turns
 * it into a message when the file is finished.
 */
#include "maprender/PdfErrors.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <cstdio>

wxString CPdfErrorState::Describe() const
{
    return wxString::Format(wxS("PDF error 0x%04lX (detail %lu)"), error, detail);
}

void PdfErrorHandler(unsigned long error, unsigned long detail, void* userData)
{
    std::printf("ERROR: error_no=%04lX, detail_no=%lu\n", error, detail);
    auto* state = static_cast<CPdfErrorState*>(userData);
    // Later errors are still printed but never overwrite the first one's numbers.
    if (state && !state->failed) {
        state->failed = true;
        state->error = error;
        state->detail = detail;
    }
}

wxString FinishPdfFile(const CPdfErrorState& state, const wxString& path)
{
    if (!state.failed)
        return wxString();
    // The error may have come before any file existed.
    if (wxFileExists(path))
        wxRemoveFile(path);
    return wxString::Format(_("Could not write the PDF file \"%s\": %s."), path, state.Describe());
}
