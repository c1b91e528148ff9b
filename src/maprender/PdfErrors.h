// The error callback handed to the PDF library when a PDF document is
// created. It runs inside the library's C code, so it must not throw: it
// records the first error in the state given as the callback's user data
// and returns; the writer looks at the state after each call, and on an
// error removes the partial file and reports.
#pragma once

#include <wx/string.h>

struct CPdfErrorState {
    bool failed = false;
    unsigned long error = 0;
    unsigned long detail = 0;
    // "PDF error 0x1017 (detail 0)".
    wxString Describe() const;
};

// The library's error callback: (error number, detail number, user data).
// userData is a CPdfErrorState or null (then only standard output hears of
// the error).
void PdfErrorHandler(unsigned long error, unsigned long detail, void* userData);

// Ends a PDF file that the writer was writing: on an error the partial file
// is removed and the message (naming the file) returned; empty when the
// file is good.
wxString FinishPdfFile(const CPdfErrorState& state, const wxString& path);
