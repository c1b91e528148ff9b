// The texture sample: its looks, its click, and when it repaints.
#include "ui/TextureSample.h"

#include "document/TestFiles.h"
#include "render/PictureCanvas.h"
#include "ui/TextureSet.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <filesystem>

#include "support/GuiTestSupport.h"

namespace {

// A frame with a sample of 30 x 20 pixels over one texture set holding a
// red and a green picture.
class SampleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path() / "Sea");
        // Each picture is one solid colour, so a pixel tells which one was drawn, however it was
        // scaled. Texture 0 is red, texture 1 green.
        qlmtest::WritePng(folder.File("Sea/a.png"), 100, 100, [](int, int) { return 0xFFFF0000u; });
        qlmtest::WritePng(folder.File("Sea/b.png"), 100, 100, [](int, int) { return 0xFF00FF00u; });
        auto set = std::make_unique<CTextureSet>();
        set->SetNameFromPath(folder.File("Sea"));
        set->SetFolderPath(folder.File("Sea"));
        sets.push_back(std::move(set));
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Samples"), wxPoint(0, 0), wxSize(200, 100));
        sample = new CTextureSample(frame, 9705, wxPoint(10, 10), wxSize(30, 20));
        sample->SetTextureSets(&sets);
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }

    // The look as painted into an image of the sample's size.
    wxImage Look(bool hovered)
    {
        // Painting goes into a bitmap, so neither a paint event nor a real mouse hover is needed.
        // The blue background occurs in neither picture: a pixel still blue was left undrawn.
        wxBitmap bitmap(sample->GetClientSize());
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
        sample->DrawSample(dc, hovered);
        // The bitmap has to leave the DC before it is converted, so that the drawing is complete
        // in it.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    static wxColour At(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    qlmtest::TempFolder folder;
    std::vector<std::unique_ptr<CTextureSet>> sets;
    wxFrame* frame = nullptr;
    CTextureSample* sample = nullptr;
};

}  // namespace

TEST_F(SampleTest, ShowsTheThumbnailHatchOrPlainFaceAndDropsTheFrameWhenHovered)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);

    sample->SetTextureSet(0);
    sample->SetTexture(1);
    wxImage look = Look(false);
    EXPECT_NE(At(look, 0, 0), wxColour(0, 255, 0)) << "the frame's pen reaches the edge";
    EXPECT_EQ(At(look, 15, 10), wxColour(0, 255, 0)) << "the green thumbnail's corner";
    look = Look(true);
    EXPECT_EQ(At(look, 0, 0), wxColour(0, 255, 0)) << "no frame while hovered";
    EXPECT_FALSE(sets[0]->HasImageList()) << "the sample reads its own picture alone";

    // An index beyond the set, a set beyond the list, no list: white.
    for (auto [set, texture] : {std::pair{0, 7}, std::pair{3, 0}, std::pair{-1, 0}}) {
        sample->SetTextureSet(set);
        sample->SetTexture(texture);
        EXPECT_EQ(At(Look(false), 15, 10), *wxWHITE) << set << "," << texture;
    }

    // No single texture: grey hatch lines over the button face.
    sample->SetTexture(-1);
    // The loop left the set at -1, which gave white with texture 0. Texture -1 still gives the
    // hatch, so it takes precedence over a bad set.
    look = Look(false);
    int lines = 0, faces = 0;
    // Row 10 without columns 0 and 29, the sample's edges where the frame is drawn. A line pixel
    // is a grey other than the face; the counts need only be above zero, as the spacing of a hatch
    // is up to the platform.
    for (int x = 1; x < 29; ++x) {
        const wxColour c = At(look, x, 10);
        faces += c == face ? 1 : 0;
        lines += c != face && c != *wxWHITE && c != *wxBLUE && c.Red() == c.Green() && c.Green() == c.Blue() ? 1 : 0;
    }
    EXPECT_GT(lines, 0);
    EXPECT_GT(faces, 0);

    // Disabled: the plain face, whatever the indices.
    sample->SetTexture(0);
    // The set is still -1, so an enabled sample would be white here; the face comes from being
    // disabled alone.
    sample->Enable(false);
    look = Look(false);
    EXPECT_EQ(At(look, 15, 10), face);
    EXPECT_EQ(At(Look(true), 15, 10), *wxBLUE) << "hovered, a disabled sample draws nothing";
}

TEST_F(SampleTest, AClickQueuesAButtonEventWithItsIdAndEnableReportsRealChanges)
{
    std::vector<int> clicks;
    // A command event climbs from the sample to its parent, so the frame can catch it.
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { clicks.push_back(event.GetId()); });
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(sample);
    sample->GetEventHandler()->ProcessEvent(down);
    EXPECT_TRUE(clicks.empty()) << "queued, not sent";
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], 9705);

    // As with any wxWindow, the result tells whether the state changed, not whether the sample is
    // enabled.
    EXPECT_FALSE(sample->Enable(true)) << "already enabled";
    EXPECT_TRUE(sample->Enable(false));
    // The set has no texture 4: the setter keeps the index without a range check, and drawing
    // copes with one that is out of range.
    sample->SetTexture(4);
    EXPECT_EQ(sample->GetTexture(), 4) << "kept while disabled";
    EXPECT_TRUE(sample->Enable(true));
}
