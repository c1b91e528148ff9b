// The Item Labels dialog: the kinds and their entries of the style set, the
// font size and opacity fields, the item tree (landmasses flat, other kinds
// grouped under "Canvas" and the landmasses' names), the eyes and Select
// All writing the items' switches.
#include "ui/ItemAutoLabelDlg.h"

#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "items/road/RoadItem.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "ui/wxTreeCheckCtrl.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/statbox.h>

#include <functional>
#include <memory>

#include "support/GuiTestSupport.h"

using qlmtest::MessageOf;

namespace {

// The name property is copied, changed and handed back: the edit is made on a local copy, so
// without the last call the item would keep its old name.
void Rename(CItem& item, const wxString& name)
{
    CNameProp text = item.GetProperties()->GetName();
    text.SetName(name);
    item.GetProperties()->SetName(text);
}

// Holds a small map for the tests: landmasses North and South, one region on the map item itself
// and two in South, one of them with an empty name. The tests drive the real controls by id and
// then read back the items' switches, the tree and the style set the dialog returns.
class AutoLabelDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        map = qlmtest::MakeLandmass(0, 0, 1000, 1000);
        north = qlmtest::MakeLandmass(10, 10, 100, 100);
        south = qlmtest::MakeLandmass(200, 200, 100, 100);
        Rename(*north, wxS("North"));
        Rename(*south, wxS("South"));
        onMap = &qlmtest::AddChild<CRegionItem>(*map);
        Rename(*onMap, wxS("Wastes"));
        inSouth = &qlmtest::AddChild<CRegionItem>(*south);
        Rename(*inSouth, wxS("Fens"));
        inSouth2 = &qlmtest::AddChild<CRegionItem>(*south);
        Rename(*inSouth2, wxString());
        // Each switch starts off, so an eye seen later was turned on by the test itself. The list
        // type is spelled out because the elements mix CLandmassItem and CItem pointers, from
        // which a bare braced list could not be deduced.
        for (CItem* item : std::initializer_list<CItem*>{map.get(), north.get(), south.get(), onMap, inSouth, inSouth2})
            item->SetShowAutoLabel(false);
        dialog = std::make_unique<CItemAutoLabelDlg>(0, 0, nullptr, ID_ITEM_AUTO_LABEL_DLG, wxS("Item Labels"),
                                                     wxDefaultPosition, wxSize(400, 300),
                                                     wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        // Just the three landmasses are handed over; the regions are reached through the landmass
        // that holds them.
        dialog->SetItems({map.get(), north.get(), south.get()});
        dialog->SetLabelStyles(styles);
    }
    // The dialog was given raw pointers to the items, so it goes first, while they still exist.
    void TearDown() override { dialog.reset(); }

    template <class T>
    T* Control(int id) { return qlmtest::FindChild<T>(dialog.get(), id); }
    wxTreeCheckCtrl* Tree() { return Control<wxTreeCheckCtrl>(ID_AUTO_LABEL_TREE); }
    void ChooseKind(int entry) { qlmtest::Choose(dialog.get(), ID_AUTO_LABEL_KIND, entry); }
    // The tree as text: one line per node, children indented, "*" for an eye.
    wxString TreeText()
    {
        // The walk starts below the root, so the root gives no line and an empty tree gives an
        // empty string. An item without a name still gives a line: at depth 1 that is two spaces,
        // plus "*" if its eye is on.
        wxString out;
        std::function<void(const wxTreeItemId&, int)> walk = [&](const wxTreeItemId& node, int depth) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = Tree()->GetFirstChild(node, cookie); child.IsOk();
                 child = Tree()->GetNextChild(node, cookie)) {
                out += wxString(' ', size_t(2 * depth)) + Tree()->GetItemText(child) +
                       (Tree()->GetCheck(child) == wxTreeCheckCtrl::STATE_ON ? wxS("*") : wxS("")) + wxS("\n");
                walk(child, depth + 1);
            }
        };
        walk(Tree()->GetRootItem(), 0);
        return out;
    }
    // Gives the first node with this text, parents before their children, or an invalid id if
    // there is none. Under the regions "South" is a group node, while under the landmasses it is
    // the item itself, so choose the kind before looking up.
    wxTreeItemId Node(const wxString& text)
    {
        wxTreeItemId found;
        std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& node) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = Tree()->GetFirstChild(node, cookie); child.IsOk();
                 child = Tree()->GetNextChild(node, cookie)) {
                if (!found.IsOk() && Tree()->GetItemText(child) == text)
                    found = child;
                walk(child);
            }
        };
        walk(Tree()->GetRootItem());
        return found;
    }
    void ClickEye(const wxTreeItemId& node)
    {
        // Sends the tree the event of a click on the state image. ProcessEvent runs the handlers
        // before it returns, so the switches can be checked on the next line.
        wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, Tree(), node);
        Tree()->GetEventHandler()->ProcessEvent(click);
    }
    void Type(int id, const wxString& text)
    {
        // The lookup gives null when the control is not a wxComboSlider, and this picks the
        // branch: the opacity field is a slider, the size field a plain combo box.
        if (auto* slider = Control<wxComboSlider>(id))
            slider->SetValue(text);
        else
            Control<wxComboBox>(id)->SetValue(text);
    }
    std::vector<wxString> LeaveOpacity()
    {
        std::vector<wxString> boxes;
        // The hook must be in place before the focus leaves the field, since it answers the modal
        // message that a value out of range brings up; otherwise the test would wait for a user.
        qlmtest::UserHook hook([&](wxDialog* box) {
            boxes.push_back(box->GetTitle() + wxS("|") + MessageOf(box));
            return int(wxID_OK);
        });
        qlmtest::LoseFocus(dialog.get(), ID_AUTO_LABEL_OPACITY);
        return boxes;
    }

    std::unique_ptr<CLandmassItem> map, north, south;
    // Borrowed pointers to the regions in the map and in South; nothing here deletes them.
    CItem* onMap = nullptr;
    CItem* inSouth = nullptr;
    CItem* inSouth2 = nullptr;
    // The set the dialog starts from, kept unchanged so that the tests can compare the edited set
    // with it.
    CLabelStyleSet styles;
    std::unique_ptr<CItemAutoLabelDlg> dialog;
};

}  // namespace

TEST_F(AutoLabelDlgTest, EachKindEditsItsOwnEntryOfTheSet)
{
    EXPECT_EQ(Control<wxChoice>(ID_AUTO_LABEL_KIND)->GetCount(), 9u);
    EXPECT_EQ(Control<wxComboBox>(ID_AUTO_LABEL_SIZE)->GetCount(), 38u);
    struct Case {
        int entry;
        ItemType type;
        const char* title;
    };
    const Case cases[] = {{4, ItemType::River, "River Label Properties"},
                          {6, ItemType::TravelRoute, "Travel Route Label Properties"},
                          {8, ItemType::Feature, "Feature Label Properties"},
                          {1, ItemType::Region, "Region Label Properties"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ChooseKind(c.entry);
        EXPECT_EQ(dialog->GetCurrentType(), c.type);
        EXPECT_EQ(Control<wxStaticBox>(ID_AUTO_LABEL_BOX)->GetLabel(), wxString::FromUTF8(c.title));
        qlmtest::Tick(dialog.get(), ID_AUTO_LABEL_SHOW, true);
        // Each kind gets a size of its own, such as 24 for River (entry 4) and 21 for Region
        // (entry 1), so an edit stored under the wrong kind would show.
        Type(ID_AUTO_LABEL_SIZE, wxString::Format(wxS("%d"), 20 + c.entry));
    }
    const CLabelStyleSet edited = dialog->GetLabelStyles();
    for (const Case& c : cases) {
        const int style = CLabelStyleSet::GetStyleIndex(c.type);
        EXPECT_TRUE(edited.IsShown(style)) << c.title;
        EXPECT_EQ(edited.GetFont(style).GetSize(), 20 + c.entry) << c.title;
    }
    // The landmass entry was never chosen here, so the edits to the other kinds must leave it as
    // it was.
    EXPECT_EQ(edited.IsShown(LABEL_STYLE_LANDMASS), styles.IsShown(LABEL_STYLE_LANDMASS));
    // Back on a kind, the controls show its edits.
    ChooseKind(6);
    EXPECT_EQ(Control<wxComboBox>(ID_AUTO_LABEL_SIZE)->GetValue(), wxS("26"));
    EXPECT_TRUE(Control<wxCheckBox>(ID_AUTO_LABEL_SHOW)->GetValue());
}

TEST_F(AutoLabelDlgTest, FontSizeAndOpacityKeepToTheirRanges)
{
    const double size = styles.GetFont(LABEL_STYLE_LANDMASS).GetSize();
    // The refused texts come first, while the starting size is still stored; 6 and 1000 are the
    // ends of the range and are both accepted.
    const std::pair<const char*, double> sizes[] = {{"5", size}, {"1001", size}, {"abc", size}, {"6", 6}, {"1000", 1000}};
    for (const auto& [text, stored] : sizes) {
        Type(ID_AUTO_LABEL_SIZE, wxString::FromUTF8(text));
        EXPECT_EQ(dialog->GetLabelStyles().GetFont(LABEL_STYLE_LANDMASS).GetSize(), stored) << text;
    }
    auto* sizeBox = Control<wxComboBox>(ID_AUTO_LABEL_SIZE);
    sizeBox->SetSelection(sizeBox->FindString(wxS("96")));
    // SetSelection raises no event by itself, so the choice from the list is sent by hand. The 96
    // chosen here is checked again after the opacity and colour edits.
    wxCommandEvent chosen(wxEVT_COMBOBOX, ID_AUTO_LABEL_SIZE);
    chosen.SetInt(sizeBox->GetSelection());
    chosen.SetEventObject(sizeBox);
    sizeBox->GetEventHandler()->ProcessEvent(chosen);

    struct Case {
        const char* typed;
        bool message;
        int stored;
        const char* shown;
    };
    const Case cases[] = {{"0", true, 10, "10%"},   {"9", true, 10, "10%"},      {"none", true, 10, "10%"},
                          {"101", true, 100, "100%"}, {"150", true, 100, "100%"}, {"55", false, 55, "55%"},
                          {"10", false, 10, "10%"},  {"100", false, 100, "100%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(ID_AUTO_LABEL_OPACITY, wxString::FromUTF8(c.typed));
        const std::vector<wxString> boxes = LeaveOpacity();
        // Asserted rather than expected, because boxes[0] is read next.
        ASSERT_EQ(boxes.size(), c.message ? 1u : 0u);
        if (c.message)
            EXPECT_EQ(boxes[0], wxS("Quillmere|A value between 10% and 100% is required. Replaced with closest value."));
        EXPECT_EQ(dialog->GetLabelStyles().GetOpacity(LABEL_STYLE_LANDMASS), c.stored);
        EXPECT_EQ(Control<wxComboSlider>(ID_AUTO_LABEL_OPACITY)->GetValue(), wxString::FromUTF8(c.shown));
    }
    // A colour is stored opaque; the opacity stays.
    auto* colour = Control<wxColourPickerInvalidCtrl>(ID_AUTO_LABEL_COLOUR);
    ASSERT_NE(colour, nullptr);
    wxColourPickerEvent picked(colour, colour->GetId(), wxColour(10, 20, 30, 40));
    colour->GetEventHandler()->ProcessEvent(picked);
    // 10, 20 and 30 are 0A, 14 and 1E in hex; the picked alpha of 40 gives way to FF.
    EXPECT_EQ(dialog->GetLabelStyles().GetFont(LABEL_STYLE_LANDMASS).GetColor(), 0xFF0A141Eu);
    EXPECT_EQ(dialog->GetLabelStyles().GetFont(LABEL_STYLE_LANDMASS).GetSize(), 96);
    EXPECT_EQ(dialog->GetLabelStyles().GetOpacity(LABEL_STYLE_LANDMASS), 100);
    // Editing styles does not count as changing items.
    EXPECT_FALSE(dialog->GetItemsChanged());
}

TEST_F(AutoLabelDlgTest, TheTreeListsLandmassesFlatAndOtherKindsUnderTheirParents)
{
    north->SetShowAutoLabel(true);
    // Setting the styles again makes the tree show the switch just changed outside the dialog.
    dialog->SetLabelStyles(styles);
    EXPECT_EQ(TreeText(), wxS("North*\nSouth\n"));
    EXPECT_FALSE(Control<wxCheckBox>(ID_AUTO_LABEL_SELECT_ALL)->GetValue());
    ChooseKind(1);
    // North holds no region and so gets no group; the last line is the unnamed region.
    EXPECT_EQ(TreeText(), wxS("Canvas\n  Wastes\nSouth\n  Fens\n  \n"));
    ChooseKind(5);  // no roads anywhere
    EXPECT_EQ(TreeText(), wxString());
    // With nothing listed, no item is switched off, and Select All shows as ticked.
    EXPECT_TRUE(Control<wxCheckBox>(ID_AUTO_LABEL_SELECT_ALL)->GetValue());
    EXPECT_FALSE(dialog->GetItemsChanged());
}

TEST_F(AutoLabelDlgTest, EyesAndSelectAllWriteTheItemsSwitches)
{
    ChooseKind(1);
    ClickEye(Node(wxS("Fens")));
    EXPECT_TRUE(inSouth->GetShowAutoLabel());
    EXPECT_FALSE(inSouth2->GetShowAutoLabel());
    EXPECT_TRUE(dialog->GetItemsChanged());
    qlmtest::Tick(dialog.get(), ID_AUTO_LABEL_SELECT_ALL, true);
    for (CItem* item : {onMap, inSouth, inSouth2})
        EXPECT_TRUE(item->GetShowAutoLabel());
    EXPECT_FALSE(south->GetShowAutoLabel()) << "a group's parent is not an item of the kind";
    EXPECT_EQ(TreeText(), wxS("Canvas\n  Wastes*\nSouth\n  Fens*\n  *\n"));
    // One eye turned off is enough to clear Select All.
    ClickEye(Node(wxS("Wastes")));
    EXPECT_FALSE(onMap->GetShowAutoLabel());
    EXPECT_FALSE(Control<wxCheckBox>(ID_AUTO_LABEL_SELECT_ALL)->GetValue());

    ChooseKind(0);
    ClickEye(Node(wxS("South")));
    EXPECT_TRUE(south->GetShowAutoLabel());
    EXPECT_FALSE(north->GetShowAutoLabel());
    // The map item is not listed among the landmasses, so its own switch stays off.
    EXPECT_FALSE(map->GetShowAutoLabel());
}

TEST_F(AutoLabelDlgTest, AMapWithOnlyTheMapItemShowsSelectAllTickedAndChangesNothing)
{
    dialog->SetItems({map.get()});
    dialog->SetLabelStyles(styles);
    EXPECT_EQ(TreeText(), wxString());
    EXPECT_TRUE(Control<wxCheckBox>(ID_AUTO_LABEL_SELECT_ALL)->GetValue());
    // The map's region belongs to another kind, so unticking finds no item to write to.
    qlmtest::Tick(dialog.get(), ID_AUTO_LABEL_SELECT_ALL, false);
    EXPECT_FALSE(dialog->GetItemsChanged());
    EXPECT_TRUE(dialog->GetLabelStyles() == styles);
}
