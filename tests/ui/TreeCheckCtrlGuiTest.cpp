// The check tree: item states, the state-image click, counting and finding
// items, and the eye images of the layers window.
#include "ui/wxTreeCheckCtrl.h"

#include "document/TestFiles.h"
#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

namespace {

using qlmtest::SourceResources;

::testing::AssertionResult SameImage(const wxBitmap& bitmap, const wxString& file)
{
    // LoadFile cannot read a PNG until a handler for that type is registered. The lookup keeps
    // repeated calls from adding a second one, and wxImage owns the handler from then on.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage expected;
    if (!expected.LoadFile(file, wxBITMAP_TYPE_PNG))
        return ::testing::AssertionFailure() << "cannot read " << file;
    const wxImage seen = bitmap.ConvertToImage();
    // The loop below reads both images at the same coordinates, so unequal sizes have to end the
    // comparison here or it would read outside the smaller image.
    if (seen.GetSize() != expected.GetSize())
        return ::testing::AssertionFailure() << "size differs from " << file;
    for (int y = 0; y < seen.GetHeight(); ++y)
        for (int x = 0; x < seen.GetWidth(); ++x) {
            // An image without an alpha channel counts as opaque, so it still matches one that has
            // the channel with 255 everywhere.
            const int alpha = expected.HasAlpha() ? expected.GetAlpha(x, y) : 255;
            const int seenAlpha = seen.HasAlpha() ? seen.GetAlpha(x, y) : 255;
            // Alpha has to agree at each pixel, but colour is compared only where alpha is not 0.
            // A fully transparent red and a fully transparent black therefore count as equal,
            // because neither can be seen.
            if (alpha != seenAlpha || (alpha && (seen.GetRed(x, y) != expected.GetRed(x, y) ||
                                                 seen.GetGreen(x, y) != expected.GetGreen(x, y) ||
                                                 seen.GetBlue(x, y) != expected.GetBlue(x, y))))
                return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " differs from " << file;
        }
    return ::testing::AssertionSuccess();
}

// Each test starts with a hidden frame holding a tree that has only a root. Tests that depend on
// painted rows or hit testing show the frame themselves and pump events first.
class TreeCheckCtrl : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Tree"), wxPoint(80, 80), wxSize(240, 200));
        // The frame is the parent and deletes the tree with itself, so TearDown destroys only the
        // frame.
        tree = new wxTreeCheckCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE);
        root = tree->AddRoot(wxS("Canvas"));
    }
    void TearDown() override
    {
        // Destroy merely queues a top-level window for deletion. ProcessPendingEvents also deletes
        // queued objects, so the old frame and tree do not linger into the next test.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Reads the states in the order of the given items, so a whole row of them can be compared
    // with one expected vector; an item without a state contributes -1.
    std::vector<int> States(const std::vector<wxTreeItemId>& items) const
    {
        std::vector<int> states;
        for (const auto& item : items)
            states.push_back(tree->GetCheck(item));
        return states;
    }

    wxFrame* frame = nullptr;
    wxTreeCheckCtrl* tree = nullptr;
    // Valid only until the tree is emptied. A test that calls DeleteAllItems has to store a new
    // root here before it appends again.
    wxTreeItemId root;
};

TEST_F(TreeCheckCtrl, StartsWithNativeCheckBoxesAndItemsWithoutState)
{
    wxImageList* images = tree->GetStateImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), 2);
    // The size is asked of the native renderer for this window instead of being written as a
    // number, since it depends on platform and theme.
    EXPECT_EQ(images->GetSize(), wxRendererNative::Get().GetCheckBoxSize(tree));
    // The two boxes differ (unchecked, checked).
    const wxImage off = images->GetBitmap(0).ConvertToImage();
    const wxImage on = images->GetBitmap(1).ConvertToImage();
    // The pixels are copied into vectors so that contents are compared and not pointers. GetData
    // holds three bytes a pixel, so a 16 by 16 image gives 768 bytes; alpha is not among them.
    EXPECT_NE(std::vector<unsigned char>(off.GetData(), off.GetData() + off.GetWidth() * off.GetHeight() * 3),
              std::vector<unsigned char>(on.GetData(), on.GetData() + on.GetWidth() * on.GetHeight() * 3));
    // -1 is a third answer beside unchecked (0) and checked (1), and the counting tests below rely
    // on that difference.
    EXPECT_EQ(tree->GetCheck(tree->AppendItem(root, wxS("Item"))), -1);
}

TEST_F(TreeCheckCtrl, SetCheckTakesOnlyZeroOrOneOnValidItems)
{
    const wxTreeItemId item = tree->AppendItem(root, wxS("Item"));
    // All steps act on one item in this order, so a refused value has to leave what the step
    // before set: after 1, both 2 and -1 still read 1; after 0, both 5 and -2 still read 0.
    const struct {
        int set, expected;
    } steps[] = {{1, 1}, {2, 1}, {-1, 1}, {0, 0}, {5, 0}, {-2, 0}, {1, 1}, {1, 1}};
    for (const auto& s : steps) {
        tree->SetCheck(item, s.set);
        EXPECT_EQ(tree->GetCheck(item), s.expected) << "after SetCheck " << s.set;
    }
    // Invalid items are ignored or answered neutrally.
    tree->SetCheck(wxTreeItemId(), 1);
    EXPECT_EQ(tree->GetCheck(wxTreeItemId()), -1);
    EXPECT_FALSE(tree->ResetCheck(wxTreeItemId()));
    // The last step left 1 here, so this shows that the calls with an invalid id touched no other
    // item.
    EXPECT_EQ(tree->GetCheck(item), 1);

    // Resetting ends at 0 and not at -1. The result is true for a valid item and false for the
    // invalid one above.
    EXPECT_TRUE(tree->ResetCheck(item));
    EXPECT_EQ(tree->GetCheck(item), 0);
    // Also an item that had no state gets state 0.
    const wxTreeItemId plain = tree->AppendItem(root, wxS("Plain"));
    EXPECT_TRUE(tree->ResetCheck(plain));
    EXPECT_EQ(tree->GetCheck(plain), 0);
}

TEST_F(TreeCheckCtrl, FindChildByTextIsExactCaseSensitiveAndTakesTheFirst)
{
    const wxTreeItemId first = tree->AppendItem(root, wxS("River"));
    const wxTreeItemId lower = tree->AppendItem(root, wxS("river"));
    const wxTreeItemId second = tree->AppendItem(root, wxS("River"));
    const wxTreeItemId road = tree->AppendItem(root, wxS("Road"));
    // A grandchild of the root, there to show that the search looks at direct children only.
    tree->AppendItem(road, wxS("Lake"));
    // Equal texts still make separate items. Were the two ids equal, the check for the first match
    // would prove nothing.
    ASSERT_NE(first, second);

    EXPECT_EQ(tree->FindChildByText(root, wxS("River")), first);
    EXPECT_EQ(tree->FindChildByText(root, wxS("river")), lower);
    EXPECT_EQ(tree->FindChildByText(root, wxS("Road")), road);
    // These fail for different reasons: other case, a mere prefix, a trailing blank, an empty
    // text, and a text found only one level deeper.
    for (const wchar_t* missing : {wxS("RIVER"), wxS("Riv"), wxS("River "), wxS(""), wxS("Lake")})
        EXPECT_FALSE(tree->FindChildByText(root, missing).IsOk()) << missing;
    // An invalid parent and a parent without children find nothing.
    EXPECT_FALSE(tree->FindChildByText(wxTreeItemId(), wxS("River")).IsOk());
    EXPECT_FALSE(tree->FindChildByText(first, wxS("River")).IsOk());
}

TEST_F(TreeCheckCtrl, CountSkipsItemsWithoutStateAndCollapsedBranches)
{
    EXPECT_EQ(tree->CountVisibleCheckItems(), 0);
    const wxTreeItemId a = tree->AppendItem(root, wxS("A"));
    const wxTreeItemId b = tree->AppendItem(root, wxS("B"));
    const wxTreeItemId b1 = tree->AppendItem(b, wxS("B1"));
    const wxTreeItemId b2 = tree->AppendItem(b, wxS("B2"));
    const wxTreeItemId c = tree->AppendItem(root, wxS("C"));
    const wxTreeItemId c1 = tree->AppendItem(c, wxS("C1"));
    tree->SetCheck(a, 0);
    tree->SetCheck(b, 1);
    tree->SetCheck(b1, 0);
    tree->SetCheck(c, 1);
    tree->SetCheck(c1, 1);
    (void)b2;  // no state
    // Root and B are open while C stays closed, so C1 is hidden. B2 and the root are shown but
    // have no state, which leaves A, B, B1 and C.
    tree->Expand(root);
    tree->Expand(b);
    EXPECT_EQ(tree->CountVisibleCheckItems(), 4);  // A, B, B1, C
    tree->Expand(c);
    EXPECT_EQ(tree->CountVisibleCheckItems(), 5);
    // Closing B hides B1 alone, as B2 never counted: 5 - 1 = 4.
    tree->Collapse(b);
    EXPECT_EQ(tree->CountVisibleCheckItems(), 4);
    // The root's own row remains, but it has no state yet, so the count drops to 0.
    tree->Collapse(root);
    EXPECT_EQ(tree->CountVisibleCheckItems(), 0);
    // The root has no ancestor that could hide it, so once it has a state it counts even while
    // collapsed.
    tree->SetCheck(root, 1);
    EXPECT_EQ(tree->CountVisibleCheckItems(), 1);

    tree->DeleteAllItems();
    EXPECT_EQ(tree->CountVisibleCheckItems(), 0);
}

TEST_F(TreeCheckCtrl, CountMatchesEveryItemWithAllAncestorsExpanded)
{
    // A random tree in a small window: most rows lie outside it, which must
    // not matter.
    frame->SetSize(120, 90);
    frame->Show();
    // The fixed seed and the plain remainders below give the same tree and states on each run, so
    // a failure can be repeated.
    std::mt19937 random(20240617);
    std::vector<wxTreeItemId> items{root};
    for (int i = 0; i < 400; ++i) {
        // The parent is drawn from the items made so far, the root included, so each new item has
        // a path up to the root.
        const wxTreeItemId parent = items[random() % items.size()];
        items.push_back(tree->AppendItem(parent, wxString::Format(wxS("Item %d"), i)));
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        for (const auto& item : items) {
            // Gives -1, 0 or 1. SetCheck ignores -1, so taking a state away has to go through
            // SetItemState.
            const int state = int(random() % 3) - 1;
            if (state >= 0)
                tree->SetCheck(item, state);
            else
                tree->SetItemState(item, wxTREE_ITEMSTATE_NONE);
            if (tree->ItemHasChildren(item)) {
                // Three branches in four are opened. An even chance would hide nearly all deep
                // items: with four ancestors below the root, about 32% have them all open at 3/4,
                // but only 6% at 1/2.
                if (random() % 4)
                    tree->Expand(item);
                else
                    tree->Collapse(item);
            }
        }
        // Counts a second time by a slower route that shares no walk with the control: an item
        // counts when each ancestor up to the root is expanded and its state is 0 or 1. The root
        // has no parent, so it starts and stays shown.
        int expected = 0;
        for (const auto& item : items) {
            bool shown = true;
            for (wxTreeItemId up = tree->GetItemParent(item); up.IsOk(); up = tree->GetItemParent(up))
                shown = shown && tree->IsExpanded(up);
            const int state = tree->GetCheck(item);
            expected += shown && (state == 0 || state == 1);
        }
        EXPECT_EQ(tree->CountVisibleCheckItems(), expected);
    }
}

// Items appended with their state report it at once; their rows take it
// when shown, pointed at, or changed, and a deleted item's state is gone.
TEST_F(TreeCheckCtrl, AppendedStatesHoldUntilTheRowIsShown)
{
    // The added star makes it visible in the text whether a row has been through the fitter.
    tree->SetLabelFitter([](const wxTreeItemId&, const wxString& text) { return text + wxS("*"); });
    std::vector<wxTreeItemId> items;
    // The states alternate 0, 1, 0, 1, and the last argument is true for the first two items only;
    // the star appears later on items 0 and 1 but not on item 3.
    for (int i = 0; i < 4; ++i)
        items.push_back(tree->AppendCheckItem(root, wxString::Format(wxS("Layer %d"), i), i % 2, i < 2));
    EXPECT_EQ(States(items), (std::vector<int>{0, 1, 0, 1}));
    // The state is already reported while the text is still the plain one, so asking for a state
    // does not run the fitter.
    EXPECT_EQ(tree->GetItemText(items[0]), wxS("Layer 0"));
    EXPECT_EQ(tree->CountVisibleCheckItems(), 0);
    tree->Expand(root);
    EXPECT_EQ(tree->CountVisibleCheckItems(), 4);
    // Changing a state fits the label at once, although the frame has not been shown yet.
    tree->SetCheck(items[1], 0);
    EXPECT_EQ(tree->GetCheck(items[1]), 0);
    EXPECT_EQ(tree->GetItemText(items[1]), wxS("Layer 1*"));

    frame->Show();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return tree->IsShownOnScreen(); }));
    // GetItemState reads the row's own state, which is -1 until the row takes the appended one.
    // Painting happens in the event loop, so the test waits for the last row.
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return tree->GetItemState(items[3]) != -1; }));
    std::vector<int> rows;
    for (const auto& item : items)
        rows.push_back(tree->GetItemState(item));
    // Appended as 0, 1, 0, 1, with item 1 since set to 0.
    EXPECT_EQ(rows, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(tree->GetItemText(items[0]), wxS("Layer 0*"));
    EXPECT_EQ(tree->GetItemText(items[3]), wxS("Layer 3"));

    const wxTreeItemId gone = tree->AppendCheckItem(root, wxS("Gone"), 1, false);
    tree->Delete(gone);
    // The new item may get the id of the deleted one, so a state left under that id would show up
    // here as 1.
    const wxTreeItemId plain = tree->AppendItem(root, wxS("Plain"));
    EXPECT_EQ(tree->GetCheck(plain), wxTreeCheckCtrl::STATE_NONE);
}

TEST_F(TreeCheckCtrl, AWholeTreeEmptiedLeavesNoStateBehindAndSingleDeletionsStillTell)
{
    int told = 0;
    // Tree events travel up to the parent, so the frame hears of deletions in its child. Skip lets
    // further handlers run as well.
    frame->Bind(wxEVT_TREE_DELETE_ITEM, [&](wxTreeEvent& event) {
        ++told;
        event.Skip();
    });
    for (int i = 0; i < 50; ++i)
        tree->AppendCheckItem(root, wxString::Format(wxS("Layer %d"), i), i % 2, true);
    tree->DeleteAllItems();
    EXPECT_FALSE(tree->GetRootItem().IsOk());
    // The new rows may lie where the old ones did: none takes an old state.
    root = tree->AddRoot(wxS("Canvas"));
    std::vector<wxTreeItemId> rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back(tree->AppendItem(root, wxS("Plain")));
    // The parentheses make one STATE_NONE for each row; braces would mean a list of two values.
    EXPECT_EQ(States(rows), std::vector<int>(rows.size(), wxTreeCheckCtrl::STATE_NONE));
    // A row deleted alone is told of, and its neighbours keep their states.
    const wxTreeItemId kept = tree->AppendCheckItem(root, wxS("Kept"), 1, false);
    const wxTreeItemId gone = tree->AppendCheckItem(root, wxS("Gone"), 0, false);
    // Only the difference is checked, so it does not matter how many events emptying the whole
    // tree sent.
    const int before = told;
    tree->Delete(gone);
    EXPECT_EQ(told, before + 1);
    EXPECT_EQ(tree->GetCheck(kept), 1);
}

TEST_F(TreeCheckCtrl, StateClickTogglesBeforeTheOwnerSeesIt)
{
    const wxTreeItemId item = tree->AppendItem(root, wxS("Layer"));
    tree->SetCheck(item, 0);
    // Without this the item has no row, and neither its rectangle nor a hit on its image could be
    // found.
    tree->Expand(root);
    std::vector<int> seenByOwner;
    // The state is read inside the owner's handler. A tree that toggled only after sending the
    // event would record 0 on the first click instead of 1.
    frame->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, [&](wxTreeEvent& e) { seenByOwner.push_back(tree->GetCheck(e.GetItem())); });
    frame->Show();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return tree->IsShownOnScreen(); }));
    qlmtest::Settle();

    // Where the tree itself says its state image is.
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(item, row));
    wxPoint onImage(-1, -1);
    // Walks along the middle of the row one pixel at a time and keeps the first point that hits
    // the state image. Its offset depends on indent and theme, so no fixed number would do.
    for (int x = 0; x < tree->GetClientSize().x && onImage.x < 0; ++x) {
        int flags = 0;
        const wxPoint p(x, row.y + row.height / 2);
        if (tree->HitTest(p, flags) == item && (flags & wxTREE_HITTEST_ONITEMSTATEICON))
            onImage = p;
    }
    ASSERT_GE(onImage.x, 0);

    auto click = [&] {
        // Press and release go straight to the tree's handler, so the real pointer plays no part.
        // One entry is expected for each pair, so a toggle on both halves would fail.
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent mouse(type);
            mouse.SetPosition(onImage);
            mouse.SetEventObject(tree);
            tree->GetEventHandler()->ProcessEvent(mouse);
        }
        wxTheApp->ProcessPendingEvents();
    };
    click();
    EXPECT_EQ(seenByOwner, std::vector<int>{1});
    EXPECT_EQ(tree->GetCheck(item), 1);
    click();
    EXPECT_EQ(seenByOwner, (std::vector<int>{1, 0}));
    EXPECT_EQ(tree->GetCheck(item), 0);
}

TEST_F(TreeCheckCtrl, EyeImagesReplaceTheBoxesAndKeepEveryState)
{
    qlmtest::ResourceFolderScope resources(SourceResources());
    std::vector<wxTreeItemId> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(tree->AppendItem(root, wxString::Format(wxS("Layer %d"), i)));
    tree->SetCheck(items[0], 1);
    tree->SetCheck(items[1], 0);
    tree->SetCheck(items[3], 1);
    // Item 2 was left without a state, so this holds 1, 0, -1, 1, and changing images must not
    // turn the -1 into a 0.
    const std::vector<int> states = States(items);

    // Going back to set 0 shows that the change works in both directions and not just from the
    // check boxes.
    for (int set : {0, 1, 0}) {
        SCOPED_TRACE(set);
        ASSERT_TRUE(tree->SetEyeImages(set));
        EXPECT_EQ(States(items), states);
        // Fetched anew in each round, since SetEyeImages may put another list in place.
        wxImageList* images = tree->GetStateImageList();
        ASSERT_NE(images, nullptr);
        ASSERT_EQ(images->GetImageCount(), 2);
        EXPECT_EQ(images->GetSize(), wxSize(16, 16));
        const wxString folder = SourceResources() + (set ? wxS("/Dialog Buttons/Orange/") : wxS("/Dialog Buttons/Blue/"));
        EXPECT_TRUE(SameImage(images->GetBitmap(0), folder + wxS("NoeyeLayer.png")));
        EXPECT_TRUE(SameImage(images->GetBitmap(1), folder + wxS("EyeLayer.png")));
    }
    // Any set other than 0 is the orange one.
    ASSERT_TRUE(tree->SetEyeImages(7));
    EXPECT_TRUE(SameImage(tree->GetStateImageList()->GetBitmap(1),
                          SourceResources() + wxS("/Dialog Buttons/Orange/EyeLayer.png")));
}

TEST_F(TreeCheckCtrl, UnreadableEyeImagesLeaveTheCurrentImages)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    qlmtest::TempFolder folder;
    // The folder does not exist until the next lines create it, and it starts without either
    // picture.
    qlmtest::ResourceFolderScope resources(folder.File("res"));
    const std::filesystem::path blue = folder.Path() / "res" / "Dialog Buttons" / "Blue";
    std::filesystem::create_directories(blue);
    auto writePng = [&](const std::string& name, int size) {
        wxImage image(size, size);
        image.SetRGB(wxRect(0, 0, size, size), 10, 20, 30);
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8((blue / name).string()), wxBITMAP_TYPE_PNG));
    };
    const wxSize boxes = tree->GetStateImageList()->GetSize();
    const wxTreeItemId item = tree->AppendItem(root, wxS("Layer"));
    tree->SetCheck(item, 1);

    // The cases build on one another, because nothing is removed between them: the 16 pixel closed
    // eye stays from the second case on, then the open eye is first unreadable and afterwards a
    // valid 20 pixel picture. Reordering them would change what each one tests.
    const struct {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"both missing", [] {}},
        {"open eye missing", [&] { writePng("NoeyeLayer.png", 16); }},
        {"garbage", [&] { qlmtest::WriteBytes((blue / "EyeLayer.png").string(), "\x89PNG not really"); }},
        {"sizes differ", [&] { writePng("EyeLayer.png", 20); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        wxImageList* before = tree->GetStateImageList();
        EXPECT_FALSE(tree->SetEyeImages(0));
        // The same pointer is expected, so a failed call may not even swap in an equal copy of the
        // list.
        EXPECT_EQ(tree->GetStateImageList(), before);
        EXPECT_EQ(tree->GetStateImageList()->GetSize(), boxes);
        EXPECT_EQ(tree->GetStateImageList()->GetImageCount(), 2);
        EXPECT_EQ(tree->GetCheck(item), 1);
    }
    // Once both read, they take over.
    writePng("EyeLayer.png", 16);
    // The open eye now has 16 pixels like the closed one, which removes the last obstacle after
    // the 20 pixel case.
    EXPECT_TRUE(tree->SetEyeImages(0));
    EXPECT_EQ(tree->GetStateImageList()->GetSize(), wxSize(16, 16));
}

// A tree made to take the eye icons at once draws no check boxes first;
// where the icons cannot be read it gets the ones any other tree has.
TEST_F(TreeCheckCtrl, ATreeMadeForTheEyesGetsTheCheckBoxesWhereTheEyesCannotBeRead)
{
    qlmtest::TempFolder folder;
    qlmtest::ResourceFolderScope resources(folder.File("res"));
    auto* eyes = new wxTreeCheckCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE,
                                     wxTreeCheckCtrl::EyesFirst{});
    // No list exists between construction and the first SetEyeImages, so a caller has to make that
    // call before it uses the images.
    EXPECT_EQ(eyes->GetStateImageList(), nullptr);
    // False means that the eyes are not in place, not that nothing changed: this same call puts in
    // the check boxes checked next.
    EXPECT_FALSE(eyes->SetEyeImages(0));
    wxImageList* images = eyes->GetStateImageList();
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->GetImageCount(), 2);
    EXPECT_EQ(images->GetSize(), tree->GetStateImageList()->GetSize());
    for (int i : {0, 1}) {
        const wxImage seen = images->GetBitmap(i).ConvertToImage();
        const wxImage boxes = tree->GetStateImageList()->GetBitmap(i).ConvertToImage();
        ASSERT_EQ(seen.GetSize(), boxes.GetSize());
        // std::equal takes its length from the first range only, so the sizes have to be asserted
        // equal beforehand.
        EXPECT_TRUE(std::equal(seen.GetData(), seen.GetData() + 3 * seen.GetWidth() * seen.GetHeight(),
                               boxes.GetData()))
            << i;
    }
    const wxTreeItemId item = eyes->AppendItem(eyes->AddRoot(wxS("Canvas")), wxS("Layer"));
    eyes->SetCheck(item, 1);
    EXPECT_EQ(eyes->GetCheck(item), 1);
}

}  // namespace
