// A map holding features of the four arrangements, opened from a saved XML
// file as a user opens it: the view shows each feature at its place, and
// saving and opening the map again gives the same pixels.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapSettings.h"
#include "view/MapWindow.h"

#include <wx/filename.h>

#include <memory>
#include <vector>

#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;

namespace {

const wxRect kMapArea(0, 0, 400, 300);

// Features whose pictures no library holds: each shows the red placeholder
// where its pictures go. A single 40 x 40 box at (50, 50); boxes along a
// line from (200, 60) to (300, 60); a tiled outline (50, 200, 120, 80); a
// set with one instance at (300, 220).
void AddFourFeatures(CLandmassItem& land)
{
    std::vector<CItem*>& features = *land.GetChildrenOfType(static_cast<int>(ItemType::Feature));
    CFeatureProperties look;
    look.SetPicture(CFeatureImageRef(wxS("Nowhere"), wxS("None"), wxS("Missing.png")));
    look.SetFillPattern(CFeatureProperties::FILL_TILE);

    auto* single = new CFeatureItem();
    single->SetImageSize(SizeF(40, 40));
    single->ApplyProperties(&look);
    single->MoveCenterTo(PointF(50, 50), false);
    features.push_back(single);

    auto* along = new CFeatureItem();
    along->SetType(CFeatureItem::FEATURE_ALONG_PATH);
    along->GetPath()->AddLine(PointF(200, 60), PointF(300, 60));
    along->SetImageSize(SizeF(20, 20));
    along->ApplyProperties(&look);
    features.push_back(along);

    auto* fill = new CFeatureItem();
    fill->SetType(CFeatureItem::FEATURE_FILL_PATH);
    fill->GetPath()->AddRectangle(RectF(50, 200, 120, 80));
    fill->SetImageSize(SizeF(20, 20));
    fill->ApplyProperties(&look);
    features.push_back(fill);

    auto* set = new CFeatureItem();
    set->SetType(CFeatureItem::FEATURE_INSTANCE_SET);
    set->AddInstance(PointF(300, 220), look, 0);
    set->SetImageSize(SizeF(32, 32));
    set->MoveCenterTo(PointF(300, 220), false);
    features.push_back(set);
}

uint32_t Pixel(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

bool Reddish(uint32_t argb)
{
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r > g + 60 && r > b + 60;
}

std::vector<uint32_t> Pixels(Gdiplus::Bitmap& bitmap)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < int(bitmap.GetHeight()); ++y)
        for (int x = 0; x < int(bitmap.GetWidth()); ++x)
            out.push_back(Pixel(bitmap, x, y));
    return out;
}

class FeatureMapTest : public qlmtest::MapFrameTest {
protected:
    // Opens the file as File > Open does and renders what the window shows.
    std::unique_ptr<Gdiplus::Bitmap> OpenAndRender(const wxString& path, wxDocument*& doc)
    {
        doc = m_frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
        if (!doc)
            return nullptr;
        auto* view = wxDynamicCast(doc->GetFirstView(), CQLMView);
        if (!view || !qlmtest::PumpUntil([&] { return view->IsReady(); }))
            return nullptr;
        view->GetCanvas()->Refresh();
        view->GetCanvas()->Update();
        qlmtest::Flush();
        return view->RenderMapArea(kMapArea);
    }
};

TEST_F(FeatureMapTest, ASavedMapShowsItsFeaturesAndSavesThemAgainUnchanged)
{
    const wxString base = wxFileName::CreateTempFileName(wxS("qlm-features"));
    const wxString path = base + wxS(".qlmx");
    {
        CAtlavantDoc saved(1);
        ASSERT_TRUE(saved.OnNewDocument());
        CMapSettings settings = saved.GetDocVars().GetMapSettings();
        settings.Size = wxSize(kMapArea.width, kMapArea.height);
        saved.SetMapSettings(settings);
        AddFourFeatures(*saved.GetDocVars().GetItems()[0]);
        saved.SetReady();
        ASSERT_TRUE(saved.SaveToPath(path));
    }

    wxDocument* doc = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> shown = OpenAndRender(path, doc);
    ASSERT_NE(shown, nullptr);
    struct Place {
        const char* what;
        int x, y;
        bool red;
    };
    const Place places[] = {
        {"the single picture", 70, 70, true},
        {"the start of the line", 200, 60, true},
        {"the end of the line", 300, 60, true},
        {"a tile of the outline", 110, 240, true},
        {"the set's instance", 316, 236, true},
        {"open ground", 200, 150, false},
    };
    for (const Place& p : places)
        EXPECT_EQ(Reddish(Pixel(*shown, p.x, p.y)), p.red) << p.what << std::hex << " " << Pixel(*shown, p.x, p.y);

    // Save As another file, close, open that file: the same pixels.
    const wxString again = base + wxS("-again.qlmx");
    ASSERT_TRUE(doc->OnSaveDocument(again));
    ASSERT_TRUE(doc->GetDocumentManager()->CloseDocument(doc, true));
    qlmtest::Settle();
    wxDocument* reopened = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> reshown = OpenAndRender(again, reopened);
    ASSERT_NE(reshown, nullptr);
    EXPECT_TRUE(Pixels(*reshown) == Pixels(*shown));
    wxRemoveFile(path);
    wxRemoveFile(again);
    wxRemoveFile(base);
}

}  // namespace
