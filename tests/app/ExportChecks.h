// What the first-use tests check of an exported map file, and the answers
// a user gives to File > Export Map... and to File > Print... with the
// "Print to File" printer.
#pragma once

#include "support/GuiTestSupport.h"
#include "ui/ExportSettingsDlg.h"
#include "ui/PrintLayoutDlg.h"

#include <wx/filedlg.h>

#include <tinyxml2.h>

#include <functional>

#include <string>
#include <vector>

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
            EXPECT_TRUE(qlmtest::PumpUntil([&] { return files->GetPath() == file; })) << file;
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

// The path elements of an SVG document, at any depth.
inline int CountSvgPaths(const tinyxml2::XMLDocument& svg)
{
    int paths = 0;
    std::vector<const tinyxml2::XMLElement*> open;
    if (svg.RootElement())
        open.push_back(svg.RootElement());
    while (!open.empty()) {
        const tinyxml2::XMLElement* e = open.back();
        open.pop_back();
        paths += std::string(e->Name()) == "path";
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            open.push_back(c);
    }
    return paths;
}

// A user's answer to the dialogs of File > Print... to the print system's
// "Print to File" printer: the layout dialog set to that printer (then as
// more() sets it; its sheet count noted in sheets) and printed, the file
// chooser answered with pdf, the print system's own dialog left alone.
inline int AnswerPrintToFile(wxDialog* dialog, const wxString& pdf, int& sheets,
                             const std::function<void(CPrintLayoutDlg&)>& more = nullptr)
{
    if (auto* layout = dynamic_cast<CPrintLayoutDlg*>(dialog)) {
        layout->InitDialog();
        const int index = layout->GetPrinterNames().Index(wxS("Print to File"));
        EXPECT_NE(index, wxNOT_FOUND);
        qlmtest::Choose(layout, CPrintLayoutDlg::ID_PRINTER, index);
        if (more)
            more(*layout);
        sheets = layout->GetSheetCount();
        return qlmtest::PressButton(layout, CPrintLayoutDlg::ID_PRINT);
    }
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
        files->SetPath(pdf);
        EXPECT_TRUE(qlmtest::PumpUntil([&] { return files->GetPath() == pdf; }));
        return wxID_OK;
    }
    return wxID_NONE;
}

}  // namespace qlmtest::firstuse
