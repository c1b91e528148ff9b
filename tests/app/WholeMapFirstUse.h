// What the tests that make a whole map as a new user makes it share, with
// real input through the program's frame: the whole map's pixels at 100 %,
// the drawing steps (an item drawn through points, a symbol chosen in the
// feature panel and stamped, a label typed), File > Save As, Close and
// Open, the last ten steps undone and redone, and both file forms opened
// again to the same map, each state compared as app/MapStateCheck.h
// notes it.
#pragma once

#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/feature/FeatureProperties.h"
#include "items/label/LabelItem.h"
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
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/MapStateCheck.h"
#include "support/PanelInput.h"

namespace qlmtest::firstuse {

class WholeMapFirstUse : public TNotedSteps<OwnArtFirstUse> {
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
    // The whole map at full size as the view renders it, once the shoreline
    // worker has drawn what it owes.
    std::vector<uint32_t> Picture()
    {
        qlmtest::Flush();
        AwaitShorelineShown();
        view->PaintToBuffer();
        const wxSize size = view->GetMapSettings().Size;
        return AllPixels(view->RenderMapArea(wxRect(size)).get());
    }

    // A shape dragged with the current tool, making one item of the type.
    void DragShape(ItemType type, const PointF& from, const PointF& to)
    {
        const size_t before = OfType(type).size();
        DragMap(from, to);
        ASSERT_TRUE(Comes(type, before + 1)) << GetItemTypeName(type).utf8_string();
        Note();
    }
    // A click of the current tool that makes one item of the type.
    void Place(ItemType type, const PointF& at)
    {
        const size_t before = OfType(type).size();
        ClickMap(at);
        ASSERT_TRUE(Comes(type, before + 1)) << GetItemTypeName(type).utf8_string();
        Note();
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
    // File > Save As (or the command given: File > Save of a map not saved
    // yet asks alike) into the file, File > Close, File > Open of it.
    void SaveAsCloseAndOpen(const wxString& file, int command = wxID_SAVEAS);
    // The last ten steps undone one by one, each giving back the map as it
    // was before that step, and redone to the map as it was made.
    void UndoAndRedoTheLastTenSteps();
    // The map saved with Save As in each file form, closed and opened
    // again: the same items with the same records, the same pixels.
    void SaveEachFormAndReopen();
    MapState made;
    std::vector<uint32_t> pixels;
};

inline void WholeMapFirstUse::SaveAsCloseAndOpen(const wxString& file, int command)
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
        Command(command);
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
    EXPECT_NE(DifferingPixels(Picture(), pixels), 0u);
    for (int k = 1; k <= 10; ++k)
        Command(kRedo);
    EXPECT_EQ(Step(), newest);
    ExpectSame(made, StateOf(*view), "after redo");
    const std::vector<uint32_t> redone = Picture();
    EXPECT_EQ(DifferingPixels(redone, pixels), 0u)
        << "differing: " << DifferingBox(redone, pixels, view->GetMapSettings().Size.x);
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
        EXPECT_EQ(DifferingPixels(now, pixels), 0u);
        // Both forms open to the very same picture.
        if (!reopened.empty())
            EXPECT_EQ(DifferingPixels(now, reopened), 0u);
        reopened = now;
    }
}

}  // namespace qlmtest::firstuse
