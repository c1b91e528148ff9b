// The per-type preset histories: the limit drops the oldest, a known path
// keeps its place, and an emptied list never hides the list of a type.
#include "library/PresetHistory.h"

#include <gtest/gtest.h>

namespace {

// Fills in the type and the path and calls no Load, so the paths in these tests need not exist on
// disk.
CPreset Preset(int type, const wxString& path)
{
    CPreset preset;
    preset.Type = type;
    preset.Path = path;
    return preset;
}

// A null list gives an empty vector, so through this helper a type without a list and an empty
// list look the same. Where the difference matters, the tests compare the pointer itself with
// nullptr.
std::vector<wxString> Paths(const std::vector<CPreset>* list)
{
    std::vector<wxString> paths;
    if (list)
        for (const CPreset& preset : *list)
            paths.push_back(preset.Path);
    return paths;
}

constexpr int kLandmass = 2;
constexpr int kRiver = 6;

TEST(PresetHistoryTest, AFullListDropsItsOldestAndAKnownPathKeepsItsPlace)
{
    CPresetHistory recent;
    // The loop below rests on this default: seven adds against a limit of six push out p1 and
    // leave p2 to p7, oldest first.
    EXPECT_EQ(recent.GetLimit(), 6);
    for (int i = 1; i <= 7; ++i)
        recent.Add(Preset(kLandmass, wxString::Format("/t/p%d.qltlm", i)));
    EXPECT_EQ(Paths(recent.FindTypeList(kLandmass)),
              (std::vector<wxString>{"/t/p2.qltlm", "/t/p3.qltlm", "/t/p4.qltlm", "/t/p5.qltlm", "/t/p6.qltlm",
                                     "/t/p7.qltlm"}));
    // The list is full here, which makes this add telling: taken as new, p3 would push out p2, and
    // moved to the end, it would become the latest. The two checks below rule out both.
    recent.Add(Preset(kLandmass, "/t/p3.qltlm"));
    EXPECT_EQ(Paths(recent.FindTypeList(kLandmass)).front(), "/t/p2.qltlm") << "nothing moved, nothing dropped";
    EXPECT_EQ(recent.FindLatest(kLandmass)->Path, "/t/p7.qltlm");

    // Equal names in two themes are two presets; another type has a list of
    // its own.
    recent.Add(Preset(kRiver, "/a/Blue.qltrv"));
    recent.Add(Preset(kRiver, "/b/Blue.qltrv"));
    EXPECT_EQ(Paths(recent.FindTypeList(kRiver)), (std::vector<wxString>{"/a/Blue.qltrv", "/b/Blue.qltrv"}));
    EXPECT_EQ(recent.FindTypeList(3), nullptr);
    EXPECT_EQ(recent.FindLatest(3), nullptr);
}

TEST(PresetHistoryTest, AnEmptiedListIsNotFoundAndTheNextTypeAddedTakesIt)
{
    CPresetHistory bookmarks;
    // Raised before the adds, so that nothing is dropped until the loop at the end overflows the
    // list on purpose.
    bookmarks.SetLimit(20);
    bookmarks.Add(Preset(kLandmass, "/t/a.qltlm"));
    bookmarks.Add(Preset(kRiver, "/t/r.qltrv"));
    // FindTypeList hands out the history's own list, not a copy, so a caller can empty it from
    // outside. From then on the type must look as if it had never been added.
    bookmarks.FindTypeList(kLandmass)->clear();
    EXPECT_EQ(bookmarks.FindTypeList(kLandmass), nullptr);
    EXPECT_EQ(bookmarks.FindLatest(kLandmass), nullptr);
    EXPECT_FALSE(bookmarks.Contains(Preset(kLandmass, "/t/a.qltlm")));
    bookmarks.Add(Preset(5, "/t/w.qltwt"));
    EXPECT_EQ(Paths(bookmarks.FindTypeList(5)), std::vector<wxString>{"/t/w.qltwt"});
    EXPECT_EQ(Paths(bookmarks.FindTypeList(kRiver)), std::vector<wxString>{"/t/r.qltrv"});
    // With r.qltrv already there, 25 new paths make 26 different ones, and the limit keeps 20 of
    // them.
    for (int i = 0; i < 25; ++i)
        bookmarks.Add(Preset(kRiver, wxString::Format("/t/r%d.qltrv", i)));
    EXPECT_EQ(bookmarks.FindTypeList(kRiver)->size(), 20u);
}

TEST(PresetHistoryTest, AnEmptiedListNeverHidesTheListOfAnotherType)
{
    constexpr int kRoad = 7;
    CPresetHistory bookmarks;
    bookmarks.SetLimit(20);
    bookmarks.Add(Preset(kLandmass, "/t/Coast.qltlm"));
    bookmarks.Add(Preset(kRoad, "/t/Avenue.qltrd"));
    bookmarks.Add(Preset(kRoad, "/t/Lane.qltrd"));
    // The landmass was added first, so a search in order of adding meets its emptied list before
    // that of the roads. The road checks below fail if the search stops there.
    bookmarks.FindTypeList(kLandmass)->clear();

    EXPECT_TRUE(bookmarks.Contains(Preset(kRoad, "/t/Lane.qltrd")));
    bookmarks.Add(Preset(kRoad, "/t/Track.qltrd"));
    EXPECT_EQ(Paths(bookmarks.FindTypeList(kRoad)),
              (std::vector<wxString>{"/t/Avenue.qltrd", "/t/Lane.qltrd", "/t/Track.qltrd"}));
    EXPECT_EQ(bookmarks.FindLatest(kRoad)->Path, "/t/Track.qltrd");
    // Three entries are far below the limit of 20, so the size stays at 3 because the path is
    // known and not because something was dropped.
    bookmarks.Add(Preset(kRoad, "/t/Avenue.qltrd"));
    EXPECT_EQ(bookmarks.FindTypeList(kRoad)->size(), 3u) << "a known path is not added twice";

    // The landmass comes back into a list of its own.
    bookmarks.Add(Preset(kLandmass, "/t/Alpine.qltlm"));
    EXPECT_EQ(Paths(bookmarks.FindTypeList(kLandmass)), std::vector<wxString>{"/t/Alpine.qltlm"});
    EXPECT_EQ(bookmarks.FindTypeList(kRoad)->size(), 3u);
}

}  // namespace
