#include "render/PictureLibrary.h"

#include "document/TestFiles.h"
#include "render/ColorMatrix.h"
#include "render/DataFolders.h"
#include "render/Picture.h"
#include "render/PictureCanvas.h"
#include "support/NoWait.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include <sys/stat.h>

namespace {

// A library of pictures added by path (no files behind them):
//   set "Sea":   folder "Waves" (a, b, c), folder "Fish" (d)
//   set "Land":  folder "Hills" (e, f)
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* path : {"/art/Sea/Waves/a.png", "/art/Sea/Waves/b.png", "/art/Sea/Waves/c.png",
                                 "/art/Sea/Fish/d.png", "/art/Land/Hills/e.png", "/art/Land/Hills/f.png"})
            library.Add(wxString::FromUTF8(path));
    }
    CPicture* At(int i)
    {
        CPicture* p = nullptr;
        library.GetAt(i, p);
        return p;
    }
    CPictureLibrary library;
};

wxString NameOf(const CPicture* p)
{
    return p ? p->GetName() : wxString(wxS("(null)"));
}

}  // namespace

TEST(PictureLibrary, AddFolderTakesImageFilesDirectlyInIt)
{
    qlmtest::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "sub");
    for (const char* name : {"A.PNG", "b.svg", ".hidden.png", "sub/c.png", "notes.txt", "README", "d.Jpeg.bak"})
        qlmtest::WriteBytes(folder.FileBytes(name), "x");

    CPictureLibrary library;
    library.AddFolder(folder.File(""));
    ASSERT_EQ(library.GetCount(), 2);
    CPicture* first = nullptr;
    CPicture* second = nullptr;
    library.GetAt(0, first);
    library.GetAt(1, second);
    EXPECT_EQ(first->GetName(), wxS("A.PNG"));
    EXPECT_EQ(second->GetName(), wxS("b.svg"));
    EXPECT_EQ(second->GetPath(), folder.File("b.svg"));
    EXPECT_EQ(second->GetFolder(), wxString::FromUTF8(folder.Path().filename().string()));

    // A folder that does not exist adds nothing.
    library.AddFolder(folder.File("no-such-folder"));
    EXPECT_EQ(library.GetCount(), 2);
    library.Clear();
    EXPECT_EQ(library.GetCount(), 0);
}

// A named pipe under an image's name would block its first reader: the
// catalogue holds regular files only (links to them included).
TEST(PictureLibrary, AddFolderTakesRegularFilesOnly)
{
    qlmtest::TempFolder folder;
    qlmtest::WritePng(folder.File("a.png"), 2, 2, [](int, int) { return 0xFF00FF00u; });
    ASSERT_EQ(mkfifo(folder.FileBytes("b.png").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.Path() / "a.png", folder.Path() / "c.png");
    std::filesystem::create_symlink(folder.Path() / "missing.png", folder.Path() / "d.png");
    std::filesystem::create_symlink("/dev/zero", folder.Path() / "e.png");
    std::filesystem::create_directory(folder.Path() / "f.png");

    CPictureLibrary library;
    library.AddFolder(folder.File(""));
    ASSERT_EQ(library.GetCount(), 2);
    EXPECT_TRUE(qlmtest::ReturnsWithoutWaitingOn(folder.FileBytes("b.png"), [&] {
        for (int i = 0; i < library.GetCount(); ++i) {
            CPicture* picture = nullptr;
            ASSERT_TRUE(library.GetAt(i, picture));
            EXPECT_EQ(picture->GetWidth(), 2) << picture->GetName();
        }
    }));
    CPicture* picture = nullptr;
    EXPECT_FALSE(library.Lookup(wxS("b.png"), wxString(), wxString(), picture));
}

TEST(PictureLibrary, NamesComeFromThePath)
{
    struct Case {
        const char* path;
        const char* artSet;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/data/Textures/Cartography/Dots.png", "Textures", "Cartography", "Dots.png"},
        {"a/b.png", "a", "a", "b.png"},
        {"b.png", "b.png", "b.png", "b.png"},
    };
    for (const Case& c : cases) {
        CPictureLibrary library;
        library.Add(wxString::FromUTF8(c.path));
        CPicture* p = nullptr;
        ASSERT_TRUE(library.GetAt(0, p));
        EXPECT_EQ(p->GetArtSet(), wxString::FromUTF8(c.artSet)) << c.path;
        EXPECT_EQ(p->GetFolder(), wxString::FromUTF8(c.folder)) << c.path;
        EXPECT_EQ(p->GetName(), wxString::FromUTF8(c.name)) << c.path;
        EXPECT_EQ(p->GetPath(), wxString::FromUTF8(c.path)) << c.path;
    }
}

TEST(PictureLibrary, KeysNeverJoinDifferentPicturesIntoOne)
{
    CPictureLibrary library;
    library.Add(wxS("/x/ab/c/n.png"));
    library.Add(wxS("/x/a/bc/n.png"));
    library.Add(wxS("/y/ab/c/n.png"));  // the same key as the first
    CPicture* p = nullptr;
    ASSERT_TRUE(library.Lookup(wxS("n.png"), wxS("c"), wxS("ab"), p));
    EXPECT_EQ(p->GetPath(), wxS("/x/ab/c/n.png"));
    ASSERT_TRUE(library.Lookup(wxS("n.png"), wxS("bc"), wxS("a"), p));
    EXPECT_EQ(p->GetPath(), wxS("/x/a/bc/n.png"));
    // The linear search finds the first in order too.
    ASSERT_TRUE(library.Lookup(wxS("n.png"), wxString(), wxS("ab"), p));
    EXPECT_EQ(p->GetPath(), wxS("/x/ab/c/n.png"));
    EXPECT_NE(CPictureLibrary::MakeKey(wxS("ab"), wxS("c"), wxS("n")),
              CPictureLibrary::MakeKey(wxS("a"), wxS("bc"), wxS("n")));
}

TEST_F(Catalogue, LookupFindsAndLoads)
{
    struct Case {
        const char* name;
        const char* folder;
        const char* artSet;
        const char* found;  // null: absent
    } cases[] = {
        {"d.png", "Fish", "Sea", "d.png"},   // keyed
        {"d.png", "", "Sea", "d.png"},       // any folder of the set
        {"e.png", "Hills", "", "e.png"},     // any set
        {"e.png", "", "", "e.png"},          // anywhere
        {"e.png", "Hills", "Sea", nullptr},  // wrong set
        {"d.png", "Waves", "", nullptr},     // wrong folder
        {"D.png", "Fish", "Sea", nullptr},   // case matters
        {"z.png", "", "", nullptr},
    };
    for (const Case& c : cases) {
        CPicture* p = reinterpret_cast<CPicture*>(1);
        const bool found = library.Lookup(wxString::FromUTF8(c.name), wxString::FromUTF8(c.folder),
                                          wxString::FromUTF8(c.artSet), p);
        EXPECT_EQ(found, c.found != nullptr) << c.name << " " << c.folder << " " << c.artSet;
        if (c.found) {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->GetName(), wxString::FromUTF8(c.found));
            EXPECT_TRUE(p->IsLoaded());
        } else {
            EXPECT_EQ(p, nullptr);
        }
    }

    CPictureLibrary empty;
    CPicture* p = nullptr;
    EXPECT_FALSE(empty.Lookup(wxS("a.png"), wxString(), wxString(), p));
    EXPECT_EQ(p, nullptr);
}

TEST_F(Catalogue, GetAtLoadsWithinTheLibraryOnly)
{
    CPicture* p = reinterpret_cast<CPicture*>(1);
    EXPECT_FALSE(library.GetAt(-1, p));
    EXPECT_EQ(p, nullptr);
    p = reinterpret_cast<CPicture*>(1);
    EXPECT_FALSE(library.GetAt(library.GetCount(), p));
    EXPECT_EQ(p, nullptr);
    ASSERT_TRUE(library.GetAt(5, p));
    EXPECT_EQ(p->GetName(), wxS("f.png"));
    EXPECT_TRUE(p->IsLoaded());
}

TEST_F(Catalogue, PositionsCountWithinTheFolderRun)
{
    EXPECT_EQ(library.FindIndex(wxS("c.png"), wxS("Waves"), wxS("Sea")), 2);
    EXPECT_EQ(library.FindIndex(wxS("d.png"), wxS("Fish"), wxS("Sea")), 0);
    EXPECT_EQ(library.FindIndex(wxS("f.png"), wxS("Hills"), wxString()), 1);
    // The run of "any folder of Sea" is Waves and Fish; the scan ends there.
    EXPECT_EQ(library.FindIndex(wxS("d.png"), wxString(), wxS("Sea")), 3);
    EXPECT_EQ(library.FindIndex(wxS("e.png"), wxString(), wxS("Sea")), -1);
    EXPECT_EQ(library.FindIndex(wxS("a.png"), wxS("Fish"), wxS("Sea")), -1);
    EXPECT_EQ(library.FindIndex(wxS("a.png"), wxS("Nowhere"), wxString()), -1);
    EXPECT_EQ(CPictureLibrary().FindIndex(wxS("a.png"), wxString(), wxString()), -1);

    // The positional operations load nothing.
    EXPECT_FALSE(library.GetNextPicture(wxS("a.png"), wxS("Waves"), wxS("Sea"))->IsLoaded());
    std::mt19937 engine(3);
    EXPECT_FALSE(library.GetRandomPicture(engine, wxS("Fish"), wxS("Sea"))->IsLoaded());
}

TEST_F(Catalogue, NextPictureWrapsWithinItsFolder)
{
    struct Case {
        const char* name;
        const char* folder;
        const char* artSet;
        const char* next;
    } cases[] = {
        {"a.png", "Waves", "Sea", "b.png"},
        {"c.png", "Waves", "Sea", "a.png"},  // last of its folder
        {"d.png", "Fish", "Sea", "d.png"},   // alone in its folder
        {"c.png", "", "Sea", "d.png"},       // steps on into the next folder
        {"d.png", "", "Sea", "a.png"},       // end of the set
        {"f.png", "Hills", "Land", "e.png"}, // last of the library
        {"a.png", "", "", "a.png"},          // an empty set matches only an empty set here
        {"x.png", "Waves", "Sea", "(null)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(library.GetNextPicture(wxString::FromUTF8(c.name), wxString::FromUTF8(c.folder),
                                                wxString::FromUTF8(c.artSet))),
                  wxString::FromUTF8(c.next))
            << c.name << " " << c.folder << " " << c.artSet;
}

TEST_F(Catalogue, RandomPicturesComeFromTheFolderRun)
{
    std::mt19937 engine(11);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(NameOf(library.GetRandomPicture(engine, wxS("Fish"), wxS("Sea"))), wxS("d.png"));
    std::set<wxString> seen;
    std::vector<wxString> sequence;
    for (int i = 0; i < 200; ++i) {
        CPicture* p = library.GetRandomPicture(engine, wxS("Hills"), wxString());
        ASSERT_NE(p, nullptr);
        seen.insert(p->GetName());
        sequence.push_back(p->GetName());
    }
    EXPECT_EQ(seen, (std::set<wxString>{wxS("e.png"), wxS("f.png")}));
    const std::mt19937 before = engine;
    EXPECT_EQ(library.GetRandomPicture(engine, wxS("Hills"), wxS("Sea")), nullptr);
    EXPECT_EQ(CPictureLibrary().GetRandomPicture(engine, wxString(), wxString()), nullptr);
    EXPECT_EQ(engine, before) << "no match draws no number";

    // The caller's engine alone decides the choice: the same seed repeats it.
    std::mt19937 again(11);
    for (int i = 0; i < 20; ++i)
        (void)library.GetRandomPicture(again, wxS("Fish"), wxS("Sea"));
    for (const wxString& name : sequence)
        EXPECT_EQ(NameOf(library.GetRandomPicture(again, wxS("Hills"), wxString())), name);
}

TEST_F(Catalogue, OrdinalsOfFoldersSetsAndPictures)
{
    EXPECT_EQ(library.GetFolderIndex(wxS("Fish"), wxS("Sea")), 1);
    EXPECT_EQ(library.GetFolderIndex(wxS("Hills"), wxString()), 0);
    EXPECT_EQ(library.GetFolderIndex(wxS("Hills"), wxS("Sea")), -1);
    EXPECT_EQ(library.GetFolderIndex(wxString(), wxString()), -1);
    EXPECT_EQ(library.GetSetIndex(wxS("Sea")), 0);
    EXPECT_EQ(library.GetSetIndex(wxS("Land")), 1);
    EXPECT_EQ(library.GetSetIndex(wxS("Air")), -1);

    struct Case {
        int picture, folder, set;
        const char* name;
    } names[] = {
        {0, 0, 0, "a.png"}, {2, 0, 0, "c.png"}, {0, 1, 0, "d.png"}, {1, 0, 1, "f.png"},
        {3, 0, 0, ""},      {0, 2, 0, ""},      {0, 0, 2, ""},      {-1, 0, 0, ""},
    };
    for (const Case& c : names)
        EXPECT_EQ(library.GetPictureName(c.picture, c.folder, c.set), wxString::FromUTF8(c.name))
            << c.picture << " " << c.folder << " " << c.set;
    EXPECT_EQ(library.GetFolderName(0, 0), wxS("Waves"));
    EXPECT_EQ(library.GetFolderName(1, 0), wxS("Fish"));
    EXPECT_EQ(library.GetFolderName(0, 1), wxS("Hills"));
    EXPECT_EQ(library.GetFolderName(1, 1), wxString());
    EXPECT_EQ(CPictureLibrary().GetFolderName(0, 0), wxString());

    // A picture with an empty folder is found by the empty folder text.
    library.Add(wxS("loose.png"));
    library.Add(wxS("/art/Sea//g.png"));
    EXPECT_EQ(library.GetFolderIndex(wxString(), wxS("Sea")), 0);
}

// A large picture costs its full size in memory only while it is drawn at
// a scale that needs it: a picker's or a tool's look-up (its size, its
// outline) decodes nothing, nor does a draw at a small scale (a preview,
// a map zoomed out), which shows the same colours; a draw at its own size
// holds it whole; the least recently drawn are let go beyond the library's
// bound, and all when the library is asked (a map closed); one let go
// draws the same again.
TEST(PictureLibrary, LargePicturesAreHeldWholeOnlyWhileDrawn)
{
    qlmtest::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Huge" / "Big");
    // Just above the size decoded when first drawn; left half one colour,
    // right half another.
    constexpr int kSide = 2049;
    const Gdiplus::ARGB colours[][2] = {{0xFFC02020, 0xFF2020C0}, {0xFF20A040, 0xFFE0C020}};
    for (int i = 0; i < 2; ++i)
        qlmtest::WritePng(folder.File(std::string("Huge/Big/") + char('a' + i) + ".png"), kSide, kSide,
                          [&, i](int x, int) { return colours[i][x < kSide / 2 ? 0 : 1]; });
    // c: a's file cut short after its header.
    qlmtest::WriteBytes(folder.FileBytes("Huge/Big/c.png"),
                        qlmtest::ReadBytes(folder.FileBytes("Huge/Big/a.png")).substr(0, 400));
    CPictureLibrary library;
    library.AddFolder(folder.File("Huge/Big"));
    // Room for one picture drawn (its bitmap and its coloured copy).
    const size_t whole = size_t(kSide) * kSide * 4;
    library.SetKeptFullBytes(2 * whole + 1024);
    const auto lookup = [&](const char* name) {
        CPicture* p = nullptr;
        EXPECT_TRUE(library.Lookup(wxString::FromUTF8(name), wxS("Big"), wxS("Huge"), p));
        return p;
    };
    // Small: the whole picture in 8 x 4 pixels; else at its own size, the
    // canvas over the middle of the picture.
    const auto draw = [](CPicture& picture, bool small = false) {
        qlmtest::Canvas canvas(8, 4);
        const int mode = int(ColorBlendMode::Multiply);
        if (small)
            picture.Draw(canvas.graphics, 0xFFFFFFFF, mode, 8, 4, 1.0, 0, 0);
        else
            picture.Draw(canvas.graphics, 0xFFFFFFFF, mode, kSide, kSide, 1.0, 4 - kSide / 2, 0);
        return std::pair(canvas.At(1, 2), canvas.At(6, 2));
    };
    CPicture* a = lookup("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetWidth(), kSide);
    EXPECT_EQ(a->GetHeight(), kSide);
    EXPECT_EQ(a->GetOutlinePath()->GetPointCount(), 4);
    EXPECT_EQ(library.GetHeldFullBytes(), 0u);
    EXPECT_EQ(draw(*a, true), std::pair(colours[0][0], colours[0][1]));
    EXPECT_EQ(library.GetHeldFullBytes(), 0u);

    const auto drawnA = draw(*a);
    EXPECT_EQ(drawnA, std::pair(colours[0][0], colours[0][1]));
    EXPECT_GE(library.GetHeldFullBytes(), whole);

    // b drawn: a, drawn before it, goes at the next look-up.
    CPicture* b = lookup("b.png");
    EXPECT_EQ(draw(*b), std::pair(colours[1][0], colours[1][1]));
    lookup("b.png");
    EXPECT_EQ(a->GetHeldFullBytes(), 0u);
    EXPECT_GE(b->GetHeldFullBytes(), whole);

    library.ReleaseFullPictures();
    EXPECT_EQ(library.GetHeldFullBytes(), 0u);
    EXPECT_EQ(draw(*a), drawnA);
    EXPECT_EQ(a->GetWidth(), kSide);

    // The file cut short has its header's size until it is drawn, then
    // none (its users draw the missing-image hint), at either scale.
    for (const bool small : {true, false}) {
        CPicture c;
        ASSERT_TRUE(c.Load(folder.File("Huge/Big/c.png")));
        EXPECT_EQ(c.GetWidth(), kSide);
        EXPECT_EQ(draw(c, small), std::pair(Gdiplus::ARGB(0), Gdiplus::ARGB(0)));
        EXPECT_EQ(c.GetWidth(), 0);
        EXPECT_EQ(c.GetHeight(), 0);
    }
}
