// The Feature Tool's symbol picker over an art set "Huge" whose four
// categories each hold one 8000 x 8000 picture (PNG, JPEG, TIFF and a
// run-length BMP; 64 million pixels, within the program's limit), a map
// open: each category chosen in turn, back and forth, three times round.
// The iteration time is that of one category shown (the grid filled, its
// first picture made the tool's, the program idle again, the pane's
// preview of that picture drawn); rise_mb is the
// resident memory after the last round over what it was before the first
// (target: under 300 MB; each picture is 256 MB decoded, 512 MB with its
// coloured copy), closed_mb the same after the map is closed. Needs a
// display (run under xvfb-run).
#include "app/MainFrameWx.h"

#include "../GuiBench.h"
#include "ProgramFrame.h"

#include "render/DataFolders.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/FeaturePropPanel.h"
#include "view/QLMView.h"
#include "records/ToolId.h"

#include "support/GuiTestSupport.h"

#include <benchmark/benchmark.h>

#include <wx/choice.h>

#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 8000;
const char* const kCategories[] = {"C8kpng", "C8kjpg", "C8ktif", "C8kbmp"};

void Put(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i) & 0xFF);
}

// An 8-bit run-length BMP of bands of three colours, written directly (a
// few MB where the plain form would take 64).
bool WriteRunLengthBmp(const fs::path& path)
{
    std::string rows;
    for (int y = 0; y < kSide; ++y) {
        for (int left = kSide; left > 0; left -= 250) {
            rows += char(std::min(left, 250));
            rows += char(y * 3 / kSide);
        }
        rows += std::string("\0\0", 2);
    }
    rows += std::string("\0\1", 2);
    std::string palette;
    for (const uint32_t colour : {0xC83C3Cu, 0x3CC83Cu, 0x3C3CC8u})
        Put(palette, colour, 4);
    palette.resize(256 * 4, '\0');
    const uint32_t offset = 14 + 40 + uint32_t(palette.size());
    std::string file("BM", 2);
    Put(file, offset + uint32_t(rows.size()), 4);
    Put(file, 0, 4);
    Put(file, offset, 4);
    for (const auto& [value, bytes] : {std::pair{40u, 4}, {uint32_t(kSide), 4}, {uint32_t(kSide), 4}, {1u, 2},
                                       {8u, 2}, {1u, 4}, {uint32_t(rows.size()), 4}, {2835u, 4}, {2835u, 4},
                                       {256u, 4}, {0u, 4}})
        Put(file, value, bytes);
    std::ofstream out(path, std::ios::binary);
    out << file << palette << rows;
    return bool(out);
}

// The art data folder with the set "Huge"; empty when it could not be made.
fs::path MakeHugeSet(const fs::path& root)
{
    const fs::path set = root / "Features" / "Huge";
    for (const char* category : kCategories)
        fs::create_directories(set / category);
    {
        Gdiplus::Bitmap picture(kSide, kSide, Gdiplus::PixelFormat32bppARGB);
        {
            Gdiplus::Graphics g(&picture);
            g.Clear(Gdiplus::Color(0xFF4682BE));
            Gdiplus::SolidBrush band(Gdiplus::Color(0xFFC8783C));
            g.FillRectangle(&band, 0, 0, kSide, kSide / 3);
        }
        const std::pair<const char*, const wchar_t*> encoded[] = {
            {"C8kpng/big.png", L"image/png"}, {"C8kjpg/big.jpg", L"image/jpeg"}, {"C8ktif/big.tif", L"image/tiff"}};
        for (const auto& [name, type] : encoded)
            if (picture.Save((set / name).wstring(), type) != Gdiplus::Ok)
                return fs::path();
    }
    if (!WriteRunLengthBmp(set / "C8kbmp" / "big.bmp"))
        return fs::path();
    return root;
}

// Chooses the entry of the panel's choice as the user does.
void Choose(wxChoice& choice, int index)
{
    choice.SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
    event.SetEventObject(&choice);
    event.SetInt(index);
    choice.GetEventHandler()->ProcessEvent(event);
}

void BM_SymbolPickerLargeCategories(benchmark::State& state)
{
    if (!qlmbench::Ready(state))
        return;
    Gdiplus::EnsureStartup();
    const fs::path root = fs::temp_directory_path() / ("qlm-bench-huge-" + std::to_string(getpid()));
    if (MakeHugeSet(root).empty()) {
        state.SkipWithError("the pictures could not be written");
        fs::remove_all(root);
        return;
    }
    const wxString oldRoot = GetDataRoot();
    const wxString oldUser = GetUserDataFolder();
    SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
    SetUserDataFolder(wxString::FromUTF8(root.string()));
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    {
        qlmbench::ProgramFrame program(wxSize(1400, 900));
        CMainFrameWx* frame = program.frame;
        {
            qlmbench::NewMapAnswer answer;
            frame->NewMap(1);
        }
        qlmtest::PumpUntil([] { return GetActiveView() && GetActiveView()->IsReady(); });
        frame->SetCurrentTool(TOOL_FEATURE, 0, true, false);
        qlmbench::PumpUntilIdle(GetActiveView());
        auto* panel =
            dynamic_cast<CFeaturePropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Feature)));
        const int set = panel ? panel->GetSetChoice()->FindString(wxS("Huge")) : wxNOT_FOUND;
        if (set == wxNOT_FOUND) {
            state.SkipWithError("no set Huge in the feature panel");
        } else {
            Choose(*panel->GetSetChoice(), set);
            qlmbench::PumpUntilIdle(GetActiveView());
            const double before = qlmbench::ResidentMegabytes();
            // Back and forth: 0 1 2 3 2 1 0 1 ...
            int step = 0;
            for (auto _ : state) {
                const int round = step++ % 6;
                const int category = round < 4 ? round : 6 - round;
                Choose(*panel->GetCategoryChoice(), category);
                qlmbench::PumpUntilIdle(GetActiveView());
                // The pane's preview of the tool's picture, as its paint draws it.
                if (!panel->GetPreview() || !panel->GetPreview()->PaintPreview())
                    state.SkipWithError("no preview drawn");
            }
            state.counters["rise_mb"] = qlmbench::ResidentMegabytes() - before;
            wxDocument* document = GetActiveView()->GetDocument();
            document->Modify(false);
            document->GetDocumentManager()->CloseDocument(document, true);
            qlmbench::PumpUntilIdle(nullptr);
            state.counters["closed_mb"] = qlmbench::ResidentMegabytes() - before;
        }
    }
    wxSetAssertHandler(assertHandler);
    SetUserDataFolder(oldUser);
    SetDataRoot(oldRoot);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
BENCHMARK(BM_SymbolPickerLargeCategories)->Iterations(18)->Unit(benchmark::kMillisecond);

}  // namespace
