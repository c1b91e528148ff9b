// The answers a user gives to File > Export Map... and to File > Print...
// with the "Print to File" printer, for the first-use tests that export or
// print a map through the program's frame.
#pragma once

#include <gtest/gtest.h>

#include "ui/ExportSettingsDlg.h"
#include "ui/PrintLayoutDlg.h"

#include <wx/filedlg.h>

#include <functional>

#include "app/FirstUseFixture.h"

namespace qlmtest::firstuse {

constexpr int kExportMap = 8012;
constexpr int kPrint = 8020;

// File > Export Map... (the command run by command) to the file, the
// settings dialog confirmed as it opens.
inline void ExportMapTo(const wxString& file, const std::function<void(int)>& command)
{
    qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            files->SetPath(file);
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == file; })) << file;
            return wxID_OK;
        }
        if (dynamic_cast<CExportSettingsDlg*>(dialog)) {
            dialog->InitDialog();
            return qlmtest::PressButton(dialog, CExportSettingsDlg::ID_OK);
        }
        return int(wxID_OK);
    });
    command(kExportMap);
    qlmtest::Flush();
}

// The answer to a dialog of File > Print... printing to the PDF file: the
// layout dialog on "Print to File" (set up further by setUp) and printed,
// the file chooser given the file (the name it proposed kept in proposed),
// the print system's own dialog, which shows nothing here, let be.
inline int PrintToFileAnswer(wxDialog* dialog, const wxString& pdf,
                             const std::function<void(CPrintLayoutDlg&)>& setUp = nullptr,
                             wxString* proposed = nullptr)
{
    if (auto* layout = dynamic_cast<CPrintLayoutDlg*>(dialog)) {
        layout->InitDialog();
        const int index = layout->GetPrinterNames().Index(wxS("Print to File"));
        EXPECT_NE(index, wxNOT_FOUND);
        qlmtest::Choose(layout, CPrintLayoutDlg::ID_PRINTER, index);
        if (setUp)
            setUp(*layout);
        return qlmtest::PressButton(layout, CPrintLayoutDlg::ID_PRINT);
    }
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
        if (proposed)
            *proposed = files->GetFilename();
        files->SetPath(pdf);
        EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == pdf; }));
        return wxID_OK;
    }
    return wxID_NONE;
}

}  // namespace qlmtest::firstuse
