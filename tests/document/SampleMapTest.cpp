// The overland sample map as it ships: it opens without a question or a
// message, holds what the sample promises, every symbol and border picture
// it names is in the shipped art, and its land, drawn by the items' own
// code, shows no missing-picture hint. A broken regeneration of the file
// fails here.
#include "document/SampleMapItems.h"
#include "document/TestDocument.h"

#include "document/AtlavantDoc.h"
#include "items/opening/DoorWinItem.h"
#include "map/CanvasProperties.h"
#include "map/MapCanvas.h"
#include "render/DataFolders.h"
#include "render/FolderListing.h"
#include "render/PictureLibrary.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <functional>
#include <memory>
#include <vector>

using namespace qlmtest;

namespace {

// The main frame's libraries, filled from the shipped data folders.
class ShippedArtFrame : public CTestFrameAccess {
public:
    explicit ShippedArtFrame(const wxString& resources)
    {
        const wxString symbols = resources + wxS("/Features");
        for (const wxString& set : ListSubFolders(symbols))
            for (const wxString& category : ListSubFolders(JoinFolderPath(symbols, set)))
                features.AddFolder(JoinFolderPath(JoinFolderPath(symbols, set), category));
        for (const wxString& set : ListSubFolders(resources + wxS("/Textures")))
            textures.AddFolder(JoinFolderPath(resources + wxS("/Textures"), set));
        for (const wxString& set : ListSubFolders(resources + wxS("/Borders")))
            borders.AddFolder(JoinFolderPath(resources + wxS("/Borders"), set));
    }
    CPictureLibrary* GetFeatureLibrary() const override { return &features; }
    CPictureLibrary* GetTextureLibrary() const override { return &textures; }

    mutable CPictureLibrary features, textures, borders;
};

class SampleMapTest : public ::testing::Test {
public:
    void SetUp() override
    {
        m_oldResources = GetResourceFolder();
        SetResourceFolder(m_resources);
        doc.SetPrompter(&prompter);
    }
    void TearDown() override { SetResourceFolder(m_oldResources); }

    wxString m_resources = wxS(QLM_SOURCE_RESOURCES);
    wxString m_oldResources;
    ShippedArtFrame frame{wxS(QLM_SOURCE_RESOURCES)};
    RecordingPrompter prompter;
    CAtlavantDoc doc{1};
};

// The shipped sample of the name, opened: no picture had to be looked for,
// no font replaced, nothing reported; every symbol it names is in the
// shipped art. What it holds, for the checks of that sample.
SampleMapContents OpenShipped(SampleMapTest& test, const wxString& name, unsigned long most)
{
    const wxString path = ShippedSampleMap(test.m_resources, name);
    EXPECT_TRUE(wxFileExists(path)) << path;
    EXPECT_LT(wxFileName::GetSize(path), wxULongLong(most));
    const DocumentResult opened = test.doc.Open(path);
    EXPECT_TRUE(opened.ok) << opened.message;
    const RecordingPrompter& prompter = test.prompter;
    EXPECT_TRUE(prompter.messages.empty()) << (prompter.messages.empty() ? wxString() : prompter.messages[0]);
    EXPECT_TRUE(prompter.locateQuestions.empty());
    EXPECT_TRUE(prompter.fontQuestions.empty());
    SampleMapContents contents = ContentsOf(test.doc);
    for (const CFeatureImageRef& s : contents.symbols) {
        CPicture* picture = nullptr;
        EXPECT_TRUE(test.frame.features.Lookup(s.Image, s.Category, s.Set, picture) && picture)
            << s.Set << "/" << s.Category << "/" << s.Image;
    }
    return contents;
}

TEST_F(SampleMapTest, ShippedFileOpensWithEverythingThePromiseNames)
{
    ExpectSampleMapContents(OpenShipped(*this, wxS("Overland Sample"), 5 * 1024 * 1024));
    if (HasFailure())
        return;
    // The border's frame and corner are in the shipped art too.
    CMapBorder& border = doc.GetBorder();
    if (border.GetShowFrame()) {
        CPicture* picture = nullptr;
        EXPECT_TRUE(frame.borders.Lookup(border.GetFrameImage(), wxString(), wxString(), picture) && picture)
            << border.GetFrameImage();
    }
    if (border.GetShowCorner()) {
        CPicture* picture = nullptr;
        EXPECT_TRUE(frame.borders.Lookup(border.GetCornerImage(), wxString(), wxString(), picture) && picture)
            << border.GetCornerImage();
    }
}

TEST_F(SampleMapTest, ShippedDungeonOpensWithEverythingThePromiseNames)
{
    ExpectDungeonSampleContents(OpenShipped(*this, wxS("Dungeon Sample"), 1024 * 1024));
    // The rock's hatching is a shipped texture.
    const CTextureProp rock = doc.GetDocVars().GetCanvas().CopyProperties().GetTexture();
    CPicture* picture = nullptr;
    EXPECT_TRUE(rock.GetShow());
    EXPECT_TRUE(frame.textures.Lookup(rock.GetName(), rock.GetFolder(), wxString(), picture) && picture)
        << rock.GetName();
}

// The openings of a map read from its file know the wall they sit on: one
// dragged across and away from it slides along it and stays on it, on a
// closed area's wall as on a free wall's.
TEST_F(SampleMapTest, AnOpeningReadFromTheFileStaysOnItsWallWhenDragged)
{
    ASSERT_TRUE(doc.Open(ShippedSampleMap(m_resources, wxS("Dungeon Sample"))).ok);
    const std::function<CItem*(CItem&, const wxString&)> find = [&](CItem& parent, const wxString& name) -> CItem* {
        std::vector<CItem*> children;
        parent.CollectChildren(children);
        for (CItem* child : children) {
            if (!child)
                continue;
            if (child->GetProperties() && child->GetProperties()->GetName().GetName() == name)
                return child;
            if (CParentItem::IsParentType(child->GetType()))
                if (CItem* found = find(*child, name))
                    return found;
        }
        return nullptr;
    };
    for (const wchar_t* name : {L"South Door", L"Screen Door"}) {
        SCOPED_TRACE(wxString(name).utf8_string());
        auto* door = ItemCast<CDoorWinItem>(find(*doc.GetDocVars().GetItems()[0], name));
        ASSERT_NE(door, nullptr);
        const Gdiplus::PointF from = door->GetAnchor();
        door->Drag(from, Gdiplus::PointF(from.X + 40, from.Y + 30), false, false);
        EXPECT_NEAR(door->GetAnchor().X, from.X + 40, 0.01);
        EXPECT_NEAR(door->GetAnchor().Y, from.Y, 0.01) << "off its wall";
    }
}

TEST_F(SampleMapTest, ItsCanvasAndLandDrawWithoutAMissingPictureHint)
{
    ASSERT_TRUE(doc.Open(ShippedSampleMap(m_resources)).ok);
    const wxSize size = doc.GetDocVars().GetMapSettings().Size;
    Gdiplus::Bitmap map(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&map);
    // As the map view composes it: the canvas, then every landmass with its children (each texture and
    // symbol looked up by the items' own drawing), the map root last.
    CMapCanvas& canvas = doc.GetDocVars().GetCanvas();
    canvas.RebuildCache(size.x, size.y, 2);
    canvas.DrawCached(g, size.x, size.y, 2);
    auto& items = doc.GetDocVars().GetItems();
    for (size_t i = 1; i < items.size(); ++i)
        items[i]->DrawCached(&g);
    items[0]->DrawCached(&g);
    // The border with its frame and corner pictures over them.
    CMapBorder& border = doc.GetBorder();
    border.SetLibraries(&frame.borders, &frame.textures);
    border.DrawToMap(g, size.x, size.y);
    const Gdiplus::RectF hinted = PixelBounds(map, IsHintRed);
    EXPECT_TRUE(hinted.Width == 0 && hinted.Height == 0)
        << "missing-picture hint at " << hinted.X << ", " << hinted.Y << " (" << hinted.Width << " x "
        << hinted.Height << ")";
}

TEST_F(SampleMapTest, HintCheckSeesAPictureThatIsNotThere)
{
    // The same drawing with the land's texture renamed to a file the art
    // does not hold shows the hint: the check above would catch it.
    ASSERT_TRUE(doc.Open(ShippedSampleMap(m_resources)).ok);
    auto* land = ItemCast<CLandmassItem>(doc.GetDocVars().GetItems()[1].get());
    ASSERT_NE(land, nullptr);
    CLandmassProperties look = land->GetLandmassProperties();
    CTextureProp texture = look.GetTexture();
    ASSERT_TRUE(texture.GetShow());
    texture.SetName(wxS("No Such Land.png"));
    look.SetTexture(texture);
    land->ApplyProperties(&look);
    const Gdiplus::RectF bounds = land->GetBounds(false);
    Gdiplus::Bitmap map(int(bounds.GetRight()) + 1, int(bounds.GetBottom()) + 1, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&map);
    land->DrawCached(&g);
    const Gdiplus::RectF hinted = PixelBounds(map, IsHintRed);
    EXPECT_GT(hinted.Width, 0);
}

}  // namespace
