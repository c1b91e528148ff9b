/*
 * Checks the lookup tables for item types, tools and property keys, and the access to the main
 * frame. The table tests run over whole code ranges and also try codes outside them, so that gaps
 * and duplicates show up. The frame tests share one process-wide pointer: free functions give
 * neutral values while it is null and otherwise ask the installed frame. A test that installs a
 * frame has to take it out again before its local frame object ends, because other tests count on
 * finding none.
 */
#include "records/FrameAccess.h"
#include "records/ItemTypes.h"
#include "records/PropertyKey.h"

#include <gtest/gtest.h>

#include <wx/debug.h>

#include <climits>
#include <cmath>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ItemTypes, NamesAndElementNames)
{
    EXPECT_EQ(GetItemTypeName(ItemType::DoorWindow), wxS("Door-Window"));
    EXPECT_EQ(GetItemTypeName(ItemType::TravelRoute), wxS("Travel Route"));
    // Types without a display name and codes outside the enum give the same empty string, so a
    // caller cannot tell the two apart by the name.
    for (ItemType none : {ItemType::None, ItemType::Guideline, ItemType::MeasureTool, ItemType::Partition,
                          ItemType::Mixed, static_cast<ItemType>(38), static_cast<ItemType>(-1)})
        EXPECT_EQ(GetItemTypeName(none), wxString()) << static_cast<int>(none);

    // Every type has a distinct, non-empty element name; a display name
    // gives it without spaces.
    std::set<wxString> names;
    for (int code = 0; code < kItemTypeCount; ++code) {
        const ItemType type = static_cast<ItemType>(code);
        const wxString element = GetItemElementName(type);
        EXPECT_FALSE(element.empty()) << code;
        EXPECT_EQ(element.Find(' '), wxNOT_FOUND) << code;
        // The insertion reports false for a name already in the set, which is how two types
        // sharing an element name are caught.
        EXPECT_TRUE(names.insert(element).second) << element;
        wxString display = GetItemTypeName(type);
        display.Replace(wxS(" "), wxString());
        // Types without a display name, such as Guideline, still have an element name, so there is
        // nothing to compare for them. For the others "Travel Route" has to give "TravelRoute".
        if (!display.empty())
            EXPECT_EQ(element, display);
    }
    EXPECT_EQ(GetItemElementName(ItemType::ClosedArea), wxS("ClosedArea"));
    EXPECT_EQ(GetItemElementName(ItemType::DoorWindow), wxS("Door-Window"));
    EXPECT_EQ(GetItemElementName(ItemType::Guideline), wxS("Guideline"));
    // Unlike the display name, the element name of an unknown code is not empty but falls back to
    // "Item".
    EXPECT_EQ(GetItemElementName(static_cast<ItemType>(99)), wxS("Item"));
}

TEST(ItemTypes, PresetExtensions)
{
    struct Case {
        ItemType type;
        bool star;
        const char* expected;
    } cases[] = {
        {ItemType::Landmass, true, "*.qltlm"}, {ItemType::Landmass, false, ".qltlm"},
        {ItemType::Canvas, false, ".qltcn"},   {ItemType::DoorWindow, false, ".qltdw"},
        {ItemType::Windrose, false, ".qltwr"}, {ItemType::Label, false, ".qltlb"},
        {ItemType::Feature, true, "*"},        {ItemType::Feature, false, ""},
        {ItemType::Guideline, false, ""},      {ItemType::Mixed, true, "*"},
        {static_cast<ItemType>(50), false, ""},
    };
    // The star only puts "*" in front of the extension. A type without an extension therefore
    // gives "*", a pattern matching any file, or an empty string without the star.
    for (const auto& c : cases)
        EXPECT_EQ(GetPresetExtension(c.type, c.star), wxString(c.expected)) << static_cast<int>(c.type);
}

TEST(ItemTypes, SelectByTypeFilter)
{
    const uint64_t all = ~uint64_t(0);
    for (int code = -1; code < 45; ++code) {
        const ItemType type = static_cast<ItemType>(code);
        // With the filter off the mask is not consulted: even a mask of 0 lets each code through,
        // including -1 and codes beyond the enum.
        EXPECT_TRUE(IsTypeInSelectFilter(false, 0, type)) << code;
        // With all bits set, a refusal means that the type has no bit at all. Codes 34 to 36,
        // which the link, measure and partition tools name, are among those that no mask can
        // select.
        const bool hasBit = code >= 2 && code <= 33 && code != 31;
        EXPECT_EQ(IsTypeInSelectFilter(true, all, type), hasBit) << code;
    }
    EXPECT_TRUE(IsTypeInSelectFilter(true, uint64_t(1) << 5, ItemType::Boundary));
    EXPECT_FALSE(IsTypeInSelectFilter(true, uint64_t(1) << 5, ItemType::Region));
    // The bit number is not the type code: the windrose tool names type 30, yet Windrose answers
    // to bit 35. The 1 has to be widened before the shift, since shifting a 32-bit int by 35 is
    // undefined.
    EXPECT_TRUE(IsTypeInSelectFilter(true, uint64_t(1) << 35, ItemType::Windrose));
    EXPECT_TRUE(IsTypeInSelectFilter(true, uint64_t(1) << 4, ItemType::Feature));
    // All other bits are set here, so the refusal shows that Label depends on bit 8 alone.
    EXPECT_FALSE(IsTypeInSelectFilter(true, all & ~(uint64_t(1) << 8), ItemType::Label));
}

TEST(ItemTypes, ItemTypeOfEachTool)
{
    // The types are written as numbers on purpose of comparison with the raw codes, so a shifted
    // enum value fails here. A 0 stands for a tool that names no item type, and the unknown tools
    // 41 and -1 give it too.
    const std::pair<int, int> cases[] = {
        {TOOL_BOX_SELECT, 0},  {TOOL_SELECT, 0},        {TOOL_TRANSFORM, 0},    {TOOL_EDIT_SHAPE, 0},
        {TOOL_ZOOM, 0},        {TOOL_PAN, 0},           {TOOL_MEASURE, 35},     {TOOL_PARTITION, 36},
        {TOOL_LANDMASS, 2},    {TOOL_WATER, 5},         {TOOL_TRAVEL_ROUTE, 8}, {TOOL_LINE, 22},
        {TOOL_LABEL, 32},      {TOOL_LINK, 34},         {TOOL_FEATURE, 33},     {TOOL_CORRIDOR, 9},
        {TOOL_STRUCTURE, 14},  {TOOL_WALL, 13},         {TOOL_POOL, 12},        {TOOL_OPENING, 16},
        {TOOL_ZONE, 19},       {TOOL_SHAPE, 20},        {TOOL_RAILROAD, 21},    {TOOL_PLOT, 23},
        {TOOL_BRIDGE, 27},     {TOOL_LIGHT_SOURCE, 28}, {TOOL_CONTOUR_REGION, 29}, {TOOL_WINDROSE, 30},
        {TOOL_NONE, 0},        {41, 0},                 {-1, 0},
    };
    for (const auto& [tool, type] : cases)
        EXPECT_EQ(GetToolItemType(static_cast<ToolId>(tool)), type) << tool;
}

// The tool whose item type a type is leads back to the type: each drawn
// type's drawing tool, the measure and partition tools; a type no tool
// names, and no type, give no tool.
TEST(ItemTypes, TheToolOfAnItemTypeIsTheToolThatNamesIt)
{
    for (int tool = 0; tool < TOOL_NONE; ++tool) {
        const int type = GetToolItemType(ToolId(tool));
        // Several tools share type 0, so it has no single tool to lead back to. For the other
        // types the round trip also proves that no two tools name the same one, as one of the pair
        // would get the wrong tool back.
        if (type != 0)
            EXPECT_EQ(GetToolOfItemType(ItemType(type)), ToolId(tool)) << tool;
    }
    EXPECT_EQ(GetToolOfItemType(ItemType::Mixed), TOOL_NONE);
    EXPECT_EQ(GetToolOfItemType(ItemType::Canvas), TOOL_NONE);
    EXPECT_EQ(GetToolOfItemType(ItemType::None), TOOL_NONE);
}

TEST(PropertyKeys, NamesAndSubRecordNames)
{
    EXPECT_EQ(GetPropertyKeyName(PropertyKey::Show), wxS("Show"));
    EXPECT_EQ(GetPropertyKeyName(PropertyKey::Opacity), wxS("Opacity"));
    EXPECT_EQ(GetPropertyKeyName(PropertyKey::LockedProperties), wxS("LockedProperties"));
    EXPECT_EQ(GetPropertyKeyName(PropertyKey::MetadataComments), wxS("MetadataComments"));
    // Fixes the numeric value as well as the name, so a key inserted or removed ahead of this one
    // makes the test fail.
    EXPECT_EQ(static_cast<int>(PropertyKey::MetadataComments), 148);
    EXPECT_EQ(GetPropertyKeyName(PropertyKey::ToolPen), wxS("ToolPen"));
    EXPECT_EQ(GetPropertyKeyName(static_cast<PropertyKey>(150)), wxString());
    EXPECT_EQ(GetPropertyKeyName(static_cast<PropertyKey>(-1)), wxString());
    std::set<wxString> names;
    for (int id = 0; id < kPropertyKeyCount; ++id)
        EXPECT_TRUE(names.insert(GetPropertyKeyName(static_cast<PropertyKey>(id))).second) << id;
    // The distinctness loop would let a single empty name pass, since its first insertion
    // succeeds. This check rules that out.
    EXPECT_EQ(names.count(wxString()), 0u);

    EXPECT_EQ(GetSubRecordName(SUBRECORD_SHORE_EDGE), wxS("ShoreEdgeProp"));
    EXPECT_EQ(GetSubRecordName(SUBRECORD_SOLID_FILL), wxS("SolidFillProp"));
    EXPECT_EQ(GetSubRecordName(SUBRECORD_AUTO_LABEL), wxS("AutoLabelProp"));
    EXPECT_EQ(GetSubRecordName(SUBRECORD_WALL_BAND), wxS("WallProp"));
    EXPECT_EQ(GetSubRecordName(13), wxString());
    EXPECT_EQ(GetSubRecordName(-1), wxString());
}

// Stands in for the main window. Its answers differ from the neutral ones, for example an undo
// depth of 80 against 50, so a test can tell who answered. The setters store what they get, and
// the fields are public so that a test can change or read them while the frame is installed.
class FakeFrame : public CMainFrameAccess {
public:
    double GetCurrentZoom() const override { return zoom; }
    bool IsDragInProgress() const override { return true; }
    wxString GetCurrentPaletteName() const override { return palette; }
    void SetCurrentPaletteName(const wxString& name) override { palette = name; }
    std::vector<ColorPalette> GetPalettes() const override { return palettes; }
    std::vector<wxString> GetPaletteNames() const override { return names; }
    void SetPalettes(const std::vector<ColorPalette>& p, const std::vector<wxString>& n) override
    {
        palettes = p;
        names = n;
    }
    int GetUndoDepth() const override { return 80; }
    // The address is made up and must not be dereferenced; the tests only compare it with null.
    CPictureLibrary* GetFeatureLibrary() const override { return reinterpret_cast<CPictureLibrary*>(0x10); }
    CPictureLibrary* GetTextureLibrary() const override { return reinterpret_cast<CPictureLibrary*>(0x20); }
    std::vector<bool> GetLayerExpansionStates() const override { return {true, false}; }
    void ShowInformation(const wxString& text) override { shown.push_back(text); }

    double zoom = 2.5;
    std::vector<wxString> shown;
    wxString palette = wxS("My Palette");
    std::vector<ColorPalette> palettes;
    std::vector<wxString> names;
};

TEST(FrameAccess, NeutralValuesWithoutAMainFrame)
{
    // An assertion that ends the test at once, because the neutral values below mean nothing while
    // a frame is installed.
    ASSERT_EQ(GetMainFrameAccess(), nullptr);
    EXPECT_EQ(GetCurrentZoom(), 1.0);
    EXPECT_FALSE(IsDragInProgress());
    EXPECT_EQ(GetCurrentPaletteName(), wxString());
    SetCurrentPaletteName(wxS("Ignored"));
    // Without a frame there is nowhere to store the palettes, so the getters below still return
    // empty lists.
    SetPalettes({{0xFF000000u}}, {wxS("Ignored")});
    EXPECT_TRUE(GetPalettes().empty());
    EXPECT_TRUE(GetPaletteNames().empty());
    EXPECT_EQ(GetUndoDepth(), 50);
    EXPECT_EQ(GetFeatureLibrary(), nullptr);
    EXPECT_EQ(GetTextureLibrary(), nullptr);
    EXPECT_EQ(GetApplicationVersion(), CVersionNumber(1, 0, 6));
    ShowInformation(wxS("Told nobody"));  // no frame to show it: nothing happens
}

TEST(FrameAccess, AnInstalledFrameAnswers)
{
    FakeFrame frame;
    // The frame lives on the stack and is registered by address. The checks that follow use
    // EXPECT, so a failed one still reaches the call that removes it.
    SetMainFrameAccess(&frame);
    EXPECT_EQ(GetCurrentZoom(), 2.5);
    EXPECT_TRUE(IsDragInProgress());
    SetCurrentPaletteName(wxS("Earth"));
    EXPECT_EQ(GetCurrentPaletteName(), wxS("Earth"));
    SetPalettes({{0xFF112233u, 0x80FFFFFFu}}, {wxS("Earth")});
    EXPECT_EQ(GetPalettes(), (std::vector<ColorPalette>{{0xFF112233u, 0x80FFFFFFu}}));
    EXPECT_EQ(GetPaletteNames(), std::vector<wxString>{wxS("Earth")});
    EXPECT_EQ(GetUndoDepth(), 80);
    EXPECT_NE(GetFeatureLibrary(), nullptr);
    EXPECT_EQ(GetApplicationVersion(), CVersionNumber(1, 0, 6));
    ShowInformation(wxS("Cannot join 3-way branches."));
    EXPECT_EQ(frame.shown, std::vector<wxString>{wxS("Cannot join 3-way branches.")});
    // Items divide by the zoom: a frame's bad zoom never reaches them.
    for (double bad : {0.0, -1.0, std::nan(""), double(INFINITY)}) {
        // The new value is seen without installing the frame again, as the zoom is asked for on
        // each call. Zero, negative, NaN and infinite values all give way to 1.0.
        frame.zoom = bad;
        EXPECT_EQ(GetCurrentZoom(), 1.0) << bad;
    }
    SetMainFrameAccess(nullptr);
    EXPECT_EQ(GetCurrentZoom(), 1.0);
}

// Records the failed assertions of the code under test instead of showing
// them; the previous handler comes back however the test ends.
class AssertRecorder {
public:
    AssertRecorder()
    {
        // The messages are static and outlive each recorder, so those of an earlier one are
        // dropped before the handler goes in.
        s_messages.clear();
        m_previous = wxSetAssertHandler(&AssertRecorder::Record);
    }
    ~AssertRecorder() { wxSetAssertHandler(m_previous); }
    // Reads without taking the lock, so call it only when no other thread can still be recording.
    static const std::vector<std::string>& Messages() { return s_messages; }

private:
    // The assert handler is a plain function pointer, so this has to be a static member and its
    // state static too. It returns normally, and the asserting code then carries on.
    static void Record(const wxString&, int, const wxString&, const wxString&, const wxString& message)
    {
        // An assertion can fail on a worker thread, so the list is guarded against concurrent
        // additions.
        std::lock_guard<std::mutex> lock(s_mutex);
        s_messages.push_back(message.ToStdString());
    }
    static inline std::mutex s_mutex;
    static inline std::vector<std::string> s_messages;
    wxAssertHandler_t m_previous;
};

// The frame is a window: while one is installed, only the main thread may
// reach it. Without one, the neutral answers are safe from any thread.
TEST(FrameAccess, AnInstalledFrameIsReachedFromTheMainThreadOnly)
{
    AssertRecorder recorder;
    auto askFromAnotherThread = [] {
        std::thread worker([] {
            (void)GetCurrentZoom();
            (void)GetUndoDepth();
            (void)GetFeatureLibrary();
        });
        // Joining before returning means that all messages have been recorded when the caller
        // looks at them.
        worker.join();
    };
    askFromAnotherThread();
    EXPECT_TRUE(AssertRecorder::Messages().empty());

    FakeFrame frame;
    SetMainFrameAccess(&frame);
    EXPECT_EQ(GetCurrentZoom(), 2.5);
    EXPECT_TRUE(AssertRecorder::Messages().empty()) << "the main thread may ask";
    askFromAnotherThread();
    SetMainFrameAccess(nullptr);
    // One message for each of the three calls in the worker; the earlier round without a frame
    // added none. The count relies on a build with wxWidgets assertions enabled.
    EXPECT_EQ(AssertRecorder::Messages().size(), 3u);
    for (const std::string& message : AssertRecorder::Messages())
        EXPECT_NE(message.find("main thread"), std::string::npos) << message;
}

}  // namespace
