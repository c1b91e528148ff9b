// What the tests that make a whole map as a new user makes it share, with
// real input through the program's frame: the state of every item (type,
// depth, name, points, widths, text and record) to compare two states of a
// map, the whole map's pixels at 100 %, the drawing steps (an item drawn
// through points, a symbol chosen in the feature panel and stamped, a label
// typed), File > Save As, Close and Open, the last ten steps undone and
// redone, and both file forms opened again to the same map.
#pragma once

#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/base/ItemRegistry.h"
#include "items/feature/FeatureProperties.h"
#include "items/label/LabelItem.h"
#include "map/GridSettings.h"
#include "map/MapBorder.h"
#include "map/MapGrid.h"
#include "map/ShorelineSettings.h"
#include "records/ItemTypes.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/FeaturePropPanel.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

namespace qlmtest::firstuse {

// What the map holds of one item, to compare two states of a map.
struct ItemState {
    int type = 0;
    int depth = 0;
    wxString name;
    bool shown = true;
    std::vector<PointF> points, basePoints;
    std::vector<Gdiplus::BYTE> types;
    std::vector<int> sizes, endSizes;
    std::wstring text;
    std::shared_ptr<CItemProperties> record;
};

inline bool operator==(const ItemState& a, const ItemState& b)
{
    const bool records = (!a.record && !b.record) ||
                         (a.record && b.record && CItemRegistry::Instance().ArePropertiesEqual(*a.record, *b.record, true));
    return a.type == b.type && a.depth == b.depth && a.name == b.name && a.shown == b.shown && a.points == b.points &&
           a.basePoints == b.basePoints && a.types == b.types && a.sizes == b.sizes && a.endSizes == b.endSizes &&
           a.text == b.text && records;
}

inline std::ostream& operator<<(std::ostream& out, const ItemState& s)
{
    return out << GetItemTypeName(ItemType(s.type)).utf8_string() << " \"" << s.name.utf8_string() << "\" ("
               << s.points.size() << " points, depth " << s.depth << (s.shown ? "" : ", hidden") << ")";
}

inline void Collect(CItem* item, int depth, std::vector<ItemState>& out)
{
    ItemState s;
    s.type = item->GetType();
    s.depth = depth;
    s.shown = item->IsShown();
    if (CItemProperties* record = item->GetProperties()) {
        s.record.reset(record->Clone());
        s.name = record->GetName().GetName();
    }
    if (Gdiplus::GraphicsPath* path = item->GetPath()) {
        s.points = path->GetPoints();
        s.types = path->GetTypes();
    }
    if (Gdiplus::GraphicsPath* base = item->GetBasePath())
        s.basePoints = base->GetPoints();
    s.sizes = item->GetBranchSizes();
    s.endSizes = item->GetBranchEndSizes();
    if (s.type == int(ItemType::Label))
        s.text = static_cast<CLabelItem*>(item)->GetText();
    out.push_back(std::move(s));
    if (CParentItem::IsParentType(item->GetType()))
        for (int type = 0; type < kItemTypeCount; ++type)
            if (std::vector<CItem*>* children = CParentItem::AsParent(item)->GetChildrenOfType(type))
                for (CItem* child : *children)
                    Collect(child, depth + 1, out);
}

// What the whole map holds: its items and the map-wide records the option
// dialogs change.
struct MapState {
    std::vector<ItemState> items;
    CMapBorder border;
    CGridSettings grid;
    CShorelineSettings shoreline;
    bool gridShown = false;
};

inline MapState StateOf(CQLMView& view)
{
    MapState state;
    for (int i = 0; i < view.GetItemCount(); ++i)
        Collect(view.GetItemAt(i), 0, state.items);
    CAtlavantDoc* doc = view.GetMapDocument();
    state.border = doc->GetBorder();
    state.grid = doc->GetGrid().GetSettings();
    state.gridShown = doc->GetGrid().IsShown();
    state.shoreline = doc->GetDocVars().GetShorelineSettings();
    return state;
}

// Compares two states item by item, so that a failure names what differs.
inline void ExpectSame(const MapState& expected, const MapState& actual, const char* when)
{
    SCOPED_TRACE(when);
    ASSERT_EQ(actual.items.size(), expected.items.size());
    for (size_t i = 0; i < expected.items.size(); ++i)
        EXPECT_EQ(actual.items[i], expected.items[i]) << "item " << i;
    EXPECT_TRUE(actual.border == expected.border);
    EXPECT_TRUE(actual.grid == expected.grid);
    EXPECT_EQ(actual.gridShown, expected.gridShown);
    EXPECT_TRUE(actual.shoreline == expected.shoreline);
}

// Every pixel of a bitmap, read at once.
inline std::vector<uint32_t> AllPixels(Gdiplus::Bitmap* bitmap)
{
    std::vector<uint32_t> out;
    if (!bitmap)
        return out;
    const int w = int(bitmap->GetWidth()), h = int(bitmap->GetHeight());
    Gdiplus::Rect rect(0, 0, w, h);
    Gdiplus::BitmapData data;
    if (bitmap->LockBits(&rect, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return out;
    out.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data.Scan0) + ptrdiff_t(y) * data.Stride);
        std::copy(row, row + w, out.begin() + ptrdiff_t(y) * w);
    }
    bitmap->UnlockBits(&data);
    return out;
}

// How many pixels of two pictures differ (all when their sizes do).
inline size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

class WholeMapFirstUse : public OwnArtFirstUse {
protected:
    void TearDown() override
    {
        OwnArtFirstUse::TearDown();
        for (const char* extension : {"qlm", "qlmx"})
            if (wxFileExists(File(extension)))
                wxRemoveFile(File(extension));
    }
    // The map's name, which its files take.
    virtual wxString MapName() const = 0;
    wxString File(const char* extension) const { return wxString(m_home) + wxS("/") + MapName() + wxS(".") + extension; }

    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    int Step() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    // Every item of a type on the map, at any depth.
    std::vector<CItem*> OfType(ItemType type) const
    {
        std::vector<CItem*> found;
        std::function<void(CItem*)> visit = [&](CItem* item) {
            if (item->GetType() == int(type))
                found.push_back(item);
            if (CParentItem::IsParentType(item->GetType()))
                for (int t = 0; t < kItemTypeCount; ++t)
                    if (std::vector<CItem*>* children = CParentItem::AsParent(item)->GetChildrenOfType(t))
                        for (CItem* child : *children)
                            visit(child);
        };
        for (int i = 0; i < view->GetItemCount(); ++i)
            visit(view->GetItemAt(i));
        return found;
    }
    bool Comes(ItemType type, size_t count)
    {
        return PumpUntil([&] { return OfType(type).size() == count; });
    }
    // The map's items after the step the user just took, kept by the number
    // of the newest step of the history.
    void Note() { states[Step()] = StateOf(*view).items; }

    // The whole map at full size as the view renders it, once the shoreline
    // worker has drawn what it owes.
    std::vector<uint32_t> Picture()
    {
        qlmtest::Flush();
        if (view->GetShorelineSettings().GetShow())
            EXPECT_TRUE(PumpUntil([&] {
                return !view->GetShoreline().IsDirty() && view->GetShoreline().GetRenderCount() > 0;
            }));
        view->PaintToBuffer();
        const wxSize size = view->GetMapSettings().Size;
        return AllPixels(view->RenderMapArea(wxRect(size)).get());
    }

    // A label typed at a point and committed by a click elsewhere.
    void TypeLabel(const PointF& at, const wxString& text, const PointF& elsewhere)
    {
        const size_t before = OfType(ItemType::Label).size();
        ClickMap(at);
        TypeOnCanvas(text);
        CLabelItem* typed = view->GetInProgressLabel();
        ASSERT_NE(typed, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return typed->GetText() == text.ToStdWstring(); })) << wxString(typed->GetText());
        ClickMap(elsewhere);
        ASSERT_TRUE(Comes(ItemType::Label, before + 1)) << text;
        Note();
    }
    // An item drawn with the current tool through the points: a line ended
    // with a right click on the last, a closed shape by a click on the
    // first again.
    void Draw(ItemType type, const std::vector<PointF>& points, bool closed = false)
    {
        const size_t before = OfType(type).size();
        for (const PointF& p : points)
            ClickMap(p);
        if (closed)
            ClickMap(points.front());
        else
            RightClickMap(points.back());
        ASSERT_TRUE(Comes(type, before + 1)) << GetItemTypeName(type).utf8_string();
        Note();
    }
    // A symbol of the program's "Cartography" set chosen in the feature
    // panel, at the scale typed there (a third of its size unless told: the
    // symbols are drawn for a map of a few thousand pixels, the land of the
    // overland map is a few hundred across).
    void ChooseSymbol(const wxString& category, const wxString& name, const wxString& percent = wxS("33.33"))
    {
        auto* panel = dynamic_cast<CFeaturePropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Feature)));
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsShownOnScreen());
        const int set = panel->GetSetChoice()->FindString(wxS("Cartography"));
        ASSERT_GE(set, 0);
        qlmtest::Choose(panel, ID_FEATURE_SET, set);
        const int found = panel->GetCategoryChoice()->FindString(category);
        ASSERT_GE(found, 0) << category;
        qlmtest::Choose(panel, ID_FEATURE_CATEGORY, found);
        const long row = panel->GetFeatureGrid()->FindItem(-1, name);
        ASSERT_GE(row, 0) << name;
        qlmtest::ClickListRow(panel->GetFeatureGrid(), row);
        qlmtest::Flush();
        panel->GetNumberField(ID_FEATURE_SCALE)->SetValue(percent);
        const auto* defaults = dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
        ASSERT_NE(defaults, nullptr);
        double scale = 0;
        ASSERT_TRUE(percent.ToCDouble(&scale));
        ASSERT_TRUE(PumpUntil([&] { return std::fabs(defaults->GetScale() - scale / 100) < 1e-9; }));
    }
    void Stamp(const PointF& at)
    {
        const size_t before = OfType(ItemType::Feature).size();
        ClickMap(at);
        ASSERT_TRUE(Comes(ItemType::Feature, before + 1));
        Note();
    }
    // Builds the whole map, as the user does it.
    virtual void BuildMap() = 0;
    // The map built, then what it holds and shows kept in made and pixels.
    void BuildAndKeep()
    {
        BuildMap();
        if (HasFatalFailure())
            return;
        made = StateOf(*view);
        pixels = Picture();
        const wxSize size = view->GetMapSettings().Size;
        ASSERT_EQ(pixels.size(), size_t(size.x) * size_t(size.y));
    }
    // File > Save As into the file, File > Close, File > Open of it.
    void SaveAsCloseAndOpen(const wxString& file);
    // The last ten steps undone one by one, each giving back the map as it
    // was before that step, and redone to the map as it was made.
    void UndoAndRedoTheLastTenSteps();
    // The map saved with Save As in each file form, closed and opened
    // again: the same items with the same records, the same pixels.
    void SaveEachFormAndReopen();
    // The items after each step, by the step's number.
    std::map<int, std::vector<ItemState>> states;
    MapState made;
    std::vector<uint32_t> pixels;
};

inline void WholeMapFirstUse::SaveAsCloseAndOpen(const wxString& file)
{
    const auto choose = [&](wxDialog* dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files) {
            ADD_FAILURE() << dialog->GetTitle();
            return int(wxID_CANCEL);
        }
        files->SetPath(file);
        EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == file; })) << file;
        return int(wxID_OK);
    };
    {
        qlmtest::UserHook user(choose);
        Command(wxID_SAVEAS);
        ASSERT_EQ(user.Answered().size(), 1u);
    }
    ASSERT_TRUE(wxFileExists(file));
    EXPECT_FALSE(view->GetDocument()->IsModified());
    {
        qlmtest::DialogAnswerHook none(wxID_CANCEL);
        view = nullptr;
        Command(wxID_CLOSE);
        ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));
        EXPECT_TRUE(none.Answered().empty()) << "a question on closing a saved map";
    }
    {
        qlmtest::UserHook user(choose);
        Command(wxID_OPEN);
        ASSERT_EQ(user.Answered().size(), 1u);
    }
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    view = GetActiveView();
    EXPECT_EQ(view->GetDocument()->GetFilename(), file);
}


inline void WholeMapFirstUse::UndoAndRedoTheLastTenSteps()
{
    const int newest = Step();
    ASSERT_GE(newest, 10);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(testing::Message() << "undo " << k);
        Command(kUndo);
        ASSERT_EQ(Step(), newest - k);
        const auto noted = states.find(newest - k);
        ASSERT_NE(noted, states.end());
        const std::vector<ItemState> now = StateOf(*view).items;
        ASSERT_EQ(now.size(), noted->second.size());
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i], noted->second[i]) << "item " << i;
    }
    EXPECT_NE(Differing(Picture(), pixels), 0u);
    for (int k = 1; k <= 10; ++k)
        Command(kRedo);
    EXPECT_EQ(Step(), newest);
    ExpectSame(made, StateOf(*view), "after redo");
    EXPECT_EQ(Differing(Picture(), pixels), 0u);
}

inline void WholeMapFirstUse::SaveEachFormAndReopen()
{
    std::vector<uint32_t> reopened;
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveAsCloseAndOpen(File(extension));
        ASSERT_NE(view, nullptr);
        ExpectSame(made, StateOf(*view), "reopened");
        const std::vector<uint32_t> now = Picture();
        EXPECT_EQ(Differing(now, pixels), 0u);
        // Both forms open to the very same picture.
        if (!reopened.empty())
            EXPECT_EQ(Differing(now, reopened), 0u);
        reopened = now;
    }
}

}  // namespace qlmtest::firstuse
