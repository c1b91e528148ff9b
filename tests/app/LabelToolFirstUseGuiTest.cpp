// A new user puts text and a link on a map with real pointer and keyboard
// input: a label typed with a correction, edited in place, a link to a saved
// map chosen in the file dialog and opened by a double click; the map saved,
// closed and opened again keeps both.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelProperties.h"
#include "items/landmass/LandmassItem.h"
#include "items/link/LinkItem.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/LayersWnd.h"
#include "ui/panels/LabelPropPanel.h"
#include "ui/toolbars/LabelToolbar.h"
#include "view/AtlavantDocManager.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

class LabelToolFirstUse : public FirstUse {
protected:
    void TearDown() override
    {
        for (const char* name : {"north.qlm", "labels.qlm", "labels.qlmx"})
            wxRemoveFile(wxString(m_home) + wxS("/") + name);
        FirstUse::TearDown();
    }

    std::vector<CItem*>& RootChildren(int type)
    {
        return *CParentItem::AsParent(view->GetItemAt(0))->GetChildrenOfType(type);
    }
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    // Keys typed on the canvas, as the keyboard sends them.
    void TypeKeys(const std::vector<int>& keys)
    {
        view->GetCanvas()->SetFocus();
        qlmtest::Flush();
        wxUIActionSimulator sim;
        for (int key : keys) {
            // Capitals with Shift, as the keyboard gives them.
            if (key >= 'A' && key <= 'Z')
                sim.Char(key - 'A' + 'a', wxMOD_SHIFT);
            else
                sim.Char(key);
            qlmtest::Flush();
        }
    }
    size_t OpenMaps() const { return frame->GetDocumentManager()->GetDocumentsVector().size(); }
};

TEST_F(LabelToolFirstUse, ALabelTypedAndEditedAndALinkOpenedSurviveTheFile)
{
    // A new map, saved once as the map the link will name and then under a
    // name of its own.
    NewMap();
    ASSERT_NE(view, nullptr);
    const wxString north = wxString(m_home) + wxS("/north.qlm");
    ASSERT_TRUE(view->GetDocument()->OnSaveDocument(north));
    ASSERT_TRUE(view->GetDocument()->OnSaveDocument(wxString(m_home) + wxS("/labels.qlm")));
    const wxRect free = FreeCanvasRect();
    const PointF middle =
        view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    const PointF at(middle.X - 200, middle.Y - 100);
    const PointF elsewhere(middle.X + 250, middle.Y + 200);
    const int before = Step();

    // A click, "Harbour" typed with a slip mended by Backspace, a click
    // elsewhere.
    PickTool(wxS("Text Label Tool (L)"));
    ClickMap(at);
    TypeKeys({'H', 'a', 'r', 'b', 'x', WXK_BACK, 'o', 'u', 'r'});
    CLabelItem* typed = view->GetInProgressLabel();
    ASSERT_TRUE(PumpUntil([&] { return typed->GetText() == L"Harbour"; }))
        << wxString(typed->GetText()) << (typed->IsPlaced() ? " placed" : " not placed");
    ClickMap(elsewhere);
    ASSERT_TRUE(PumpUntil([&] { return RootChildren(int(ItemType::Label)).size() == 1; }));
    auto* label = ItemCast<CLabelItem>(RootChildren(int(ItemType::Label)).front());
    EXPECT_EQ(label->GetText(), L"Harbour");
    EXPECT_EQ(Step(), before + 1);
    EXPECT_EQ(view->GetMapDocument()->GetUndoMenuLabel(), wxS("Undo Add Label"));
    CLayersWnd* layers = frame->GetLayersPane();
    ASSERT_NE(layers, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        const wxTreeItemId group = layers->FindGroupNode(layers->FindTopLevelNode(0), int(ItemType::Label));
        return group.IsOk() && layers->GetTree()->GetChildrenCount(group, false) == 1 &&
               layers->FindChildByText(group, wxS("Harbour")).IsOk();
    }));

    // Clicked again: the caret goes after "Har" and "d" comes in.
    const RectF box = label->GetBounds(false);
    ClickMap(PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
    ASSERT_TRUE(PumpUntil([&] { return typed->IsEditingText(); }));
    TypeKeys({WXK_HOME, WXK_RIGHT, WXK_RIGHT, WXK_RIGHT, 'd'});
    ASSERT_TRUE(PumpUntil([&] { return typed->GetText() == L"Hardbour"; }));
    ClickMap(elsewhere);
    ASSERT_TRUE(PumpUntil([&] { return label->GetText() == L"Hardbour"; }));
    EXPECT_EQ(RootChildren(int(ItemType::Label)).size(), 1u);
    EXPECT_EQ(view->GetMapDocument()->GetUndoMenuLabel(), wxS("Undo Edit Text Label"));
    EXPECT_EQ(Step(), before + 2);
    ASSERT_TRUE(PumpUntil([&] {
        const wxTreeItemId group = layers->FindGroupNode(layers->FindTopLevelNode(0), int(ItemType::Label));
        return group.IsOk() && layers->FindChildByText(group, wxS("Hardbour")).IsOk();
    }));

    // The Link tool: a click, the saved map chosen in the file dialog.
    PickTool(wxS("Link Tool (K)"));
    const PointF linkAt(middle.X + 150, middle.Y - 150);
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files)
                return int(wxID_CANCEL);
            files->SetPath(north);
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == north; }));
            return int(wxID_OK);
        });
        ClickMap(linkAt);
        ASSERT_TRUE(PumpUntil([&] { return RootChildren(int(ItemType::Link)).size() == 1; }));
    }
    auto* link = ItemCast<CLinkItem>(RootChildren(int(ItemType::Link)).front());
    EXPECT_EQ(link->GetLinkedPath(), north);
    EXPECT_EQ(view->GetMapDocument()->GetUndoMenuLabel(), wxS("Undo Add Link"));

    // A double click on it with the Select tool opens the map in a tab of
    // its own.
    PickTool(wxS("Select Tool (V)"));
    CQLMView* mapView = view;
    HoverMap(linkAt);
    {
        wxUIActionSimulator sim;
        sim.MouseDblClick(wxMOUSE_BTN_LEFT);
    }
    ASSERT_TRUE(PumpUntil([&] { return OpenMaps() == 2; }));
    wxDocument* opened = nullptr;
    for (wxDocument* document : frame->GetDocumentManager()->GetDocumentsVector())
        if (document != mapView->GetDocument())
            opened = document;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(wxFileName(opened->GetFilename()).GetFullName(), wxS("north.qlm"));
    ASSERT_TRUE(frame->GetDocumentManager()->CloseDocument(opened, true));
    ASSERT_TRUE(PumpUntil([&] { return OpenMaps() == 1; }));
    view = mapView;

    // Saved in each form, closed and opened again: the text and the path.
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(wxString(m_home) + wxS("/labels.") + extension);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(RootChildren(int(ItemType::Label)).size(), 1u);
        EXPECT_EQ(ItemCast<CLabelItem>(RootChildren(int(ItemType::Label)).front())->GetText(), L"Hardbour");
        ASSERT_EQ(RootChildren(int(ItemType::Link)).size(), 1u);
        auto* kept = ItemCast<CLinkItem>(RootChildren(int(ItemType::Link)).front());
        EXPECT_EQ(kept->GetLinkedPath(), north);
        EXPECT_EQ(kept->CopyProperties().GetFileKind(), wxS("qlm"));
    }
}

// A label along a path too short for its text runs on past the path's
// end: every letter is drawn, the last ones beyond the path, none lost;
// picked, its panel says that it runs on past its path.
TEST_F(LabelToolFirstUse, ALabelLongerThanItsPathRunsOnPastTheEnd)
{
    NewMap();
    PickTool(wxS("Text Label Tool (L)"));
    auto* current = dynamic_cast<CLabelProperties*>(view->GetDefaultProperties(int(ItemType::Label)));
    ASSERT_NE(current, nullptr);
    current->Font.SetSize(70);
    auto* bar = dynamic_cast<CLabelToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    PressToggle(bar, CLabelToolbar::ID_CUSTOM_PATH);
    const wxRect free = FreeCanvasRect();
    const PointF middle = view->DeviceToMap(PointF(float(free.x + free.width / 2), float(free.y + free.height / 2)));
    const std::vector<PointF> path = {PointF(middle.X - 300, middle.Y), PointF(middle.X - 200, middle.Y - 10),
                                      PointF(middle.X - 100, middle.Y)};
    for (const PointF& p : path)
        ClickMap(p);
    RightClickMap(path.back());
    const wxString text = wxS("River Wend");
    TypeOnCanvas(text);
    CLabelItem* typed = view->GetInProgressLabel();
    ASSERT_NE(typed, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return typed->GetText() == text; }));
    ClickMap(PointF(middle.X, middle.Y + 250));
    ASSERT_TRUE(PumpUntil([&] { return RootChildren(int(ItemType::Label)).size() == 1; }));
    auto* label = static_cast<CLabelItem*>(RootChildren(int(ItemType::Label)).front());
    ASSERT_EQ(label->GetLabelType(), int(CLabelItem::LABEL_PATH));
    // The text is far longer than its path of 200 units.
    EXPECT_GT(label->GetTextBlock().GetTextWidth(), 300);

    EXPECT_EQ(label->GetTextBlock().GetGlyphCount(), int(text.length()));
    // Ink on the map beyond the path's end, along its last stretch.
    const std::vector<Gdiplus::ARGB> map = Picture();
    int inked = 0;
    for (float x = path.back().X + 20; x < path.back().X + 200; x += 1)
        for (float dy = -40; dy <= 10; dy += 1) {
            const Gdiplus::ARGB c = At(map, PointF(x, path.back().Y + dy));
            inked += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 200;
        }
    EXPECT_GT(inked, 50) << "no letters past the path's end";

    PickTool(wxS("Select Tool (V)"));
    const RectF b = label->GetBounds(false);
    ClickMap(PointF(path.front().X + 25, b.Y + b.Height / 2));
    ASSERT_TRUE(PumpUntil([&] { return label->IsSelected(); }));
    auto* panel = frame->GetPropertiesPane()->GetPanel(int(ItemType::Label));
    ASSERT_NE(panel, nullptr);
    auto* note = qlmtest::FindChild<wxStaticText>(panel, CLabelPropPanel::ID_RUNS_PAST_PATH);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return note->IsShown(); })) << "the panel does not say so";
}

}  // namespace
