// The PDF error callback and the end of a PDF file written with it.
#include "maprender/PdfErrors.h"

#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

TEST(PdfErrors, TheCallbackRecordsTheFirstErrorAndTheWriterRemovesThePartialFile)
{
    CPdfErrorState state;
    PdfErrorHandler(0x1017, 3, &state);
    PdfErrorHandler(0x1020, 0, &state);
    EXPECT_TRUE(state.failed);
    EXPECT_EQ(state.error, 0x1017u);
    EXPECT_EQ(state.detail, 3u);
    PdfErrorHandler(0x1017, 0, nullptr);  // no state: only the report

    const wxString path = wxFileName::CreateTempFileName(wxS("qlm-pdf"));
    {
        wxFile file(path, wxFile::write);
        file.Write(wxS("%PDF-1.4 partial"));
    }
    EXPECT_TRUE(FinishPdfFile(CPdfErrorState(), path).empty());
    EXPECT_TRUE(wxFileExists(path));
    const wxString message = FinishPdfFile(state, path);
    EXPECT_TRUE(message.Contains(path));
    EXPECT_FALSE(wxFileExists(path));
}

}  // namespace
