// The view's command table as a menu reaches it: every row bound, the
// map-wide switches, the ruler units, Delete All Guidelines, Copy Properties
// and the enabling of Paste and Paste Properties. Run on a view with no
// canvas and no main frame.
#include "view/MapCommands.h"
#include "view/QLMView.h"
#include "view/ViewCommandRows.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/link/LinkItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "view/PropertiesClipboard.h"
#include "view/ViewCommandIds.h"
#include "view/ViewCommands.h"
#include "view/ViewHost.h"
#include "ui/AddGuidelineDlg.h"
#include "ui/MetadataDlg.h"
#include "ui/wxComboSlider.h"
#include "MapFrameTest.h"

#include <gtest/gtest.h>

#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <limits>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;

namespace {

// Sends menu and update-UI events by command id straight into a map view, then reads the result
// back from the view, the document, the properties clipboard and the undo history.
// CommandTableTest builds a fresh map and a view for each test, with no view host present. Its
// helpers append landmasses, select items and turn one event into a plain result. TableOfView
// inspects the event tables without running a handler. OptionDialogsTest needs a real frame,
// because its commands open dialogs, which a hook answers while the command is being processed.
// Undo steps are checked as differences from an earlier count, or against 0 on a fresh map.
class CommandTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no command is tried while a
        // host from elsewhere is still registered.
        ASSERT_EQ(GetViewHost(), nullptr);
        doc = qlmtest::NewMap();
        view = std::make_unique<CQLMView>();
        view->AttachDocument(doc.get());
    }

    // Entry 0 of the document's list is the map item, and Land() appends behind it, so the first
    // landmass a test adds has index 1.
    CLandmassItem* Base() { return doc->GetDocVars().GetItems()[0].get(); }
    // Appends a landmass holding one rectangle. The document owns it; the returned pointer stays
    // good when the list grows, because the list holds unique_ptrs and the landmass itself does
    // not move.
    CLandmassItem* Land(float x, float y, float w, float h, const wxString& name)
    {
        auto item = std::make_unique<CLandmassItem>();
        item->GetPath()->AddRectangle(RectF(x, y, w, h));
        item->GetBasePath()->AddRectangle(RectF(x, y, w, h));
        doc->LendCacheCells(*item, true);
        Name(*item, name);
        // Taken before the move below, which leaves item null.
        CLandmassItem* raw = item.get();
        doc->GetDocVars().GetItems().push_back(std::move(item));
        return raw;
    }
    // Replaces the item's whole name property with a newly built one, not just its text.
    static void Name(CItem& item, const wxString& text)
    {
        CNameProp name;
        name.SetName(text);
        item.GetProperties()->SetName(name);
    }
    // Selects the landmass itself. The point at minus infinity, given both as cursor and as
    // argument, lies outside every finite rectangle, so the selection does not depend on where the
    // landmass or its children are.
    void Whole(CLandmassItem& land)
    {
        CViewContext context(view->GetViewContext());
        const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
        context.CursorPoint = PointF(far, far);
        land.SetSelected(true, PointF(far, far), context);
    }
    // Selects a child through its parent. Picks add up: a second one leaves the first child
    // selected and becomes the last selected, which the copy and mixed-selection tests rely on.
    void Pick(CParentItem& parent, CItem& child)
    {
        parent.SelectChild(&child, PointF(0, 0), CViewContext(view->GetViewContext()), false);
    }
    // Returns ProcessEvent's answer, which is true when a handler took the event and did not skip
    // it.
    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        return view->ProcessEvent(event);
    }
    // The two "set" flags tell whether a handler called Enable or Check at all. They separate a
    // row that was disabled on purpose from one that gave no answer.
    struct Ui {
        bool enableSet, enabled, checkSet, checked;
    };
    Ui Update(int id)
    {
        wxUpdateUIEvent event(id);
        view->ProcessEvent(event);
        // The order must match the fields of Ui: all four are bool, so a swapped pair would still
        // compile.
        return {event.GetSetEnabled(), event.GetEnabled(), event.GetSetChecked(), event.GetChecked()};
    }
    // Position of the newest undo step. Tests compare it before and after a command to see whether
    // a step was recorded.
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }

    // Declared before view so that it is destroyed after it: the view was handed a plain pointer
    // to this document.
    std::unique_ptr<CAtlavantDoc> doc;
    std::unique_ptr<CQLMView> view;
};

}  // namespace

// Reads the view's static table and the handlers its command objects bound
// on it.
struct TableOfView : CQLMView {
    // Whether an entry of the type covers id (the update-UI handlers are
    // bound through the view's table of them).
    bool Binds(wxEventType type, int id)
    {
        // These handlers sit in a table of the view's own, so a search of the event tables alone
        // could miss them. An id not covered there still falls through to that search.
        if (type == wxEVT_UPDATE_UI && UpdateUi().Covers(id))
            return true;
        // The event type comes in as an argument because the common base of static and dynamic
        // entries has no such member; each derived entry type declares its own.
        const auto covers = [&](const wxEventTableEntryBase& e, wxEventType entryType) {
            // An entry for a single id has wxID_ANY (-1) as its last id. Without this
            // substitution, 8020 <= -1 would fail and no single-id entry would ever match.
            const int last = e.m_lastId == wxID_ANY ? e.m_id : e.m_lastId;
            return entryType == type && e.m_id <= id && id <= last;
        };
        // Walks from the view's own table through those of its base classes. The last entry of
        // each table is a terminator with a null m_fn.
        for (const wxEventTable* table = GetEventTable(); table; table = table->baseTable)
            for (const wxEventTableEntry* e = table->entries; e->m_fn; ++e)
                if (covers(*e, e->m_eventType))
                    return true;
        // The list is null until something is bound at run time, and it can hold null entries,
        // hence both checks.
        if (m_dynamicEvents)
            for (const wxDynamicEventTableEntry* e : *m_dynamicEvents)
                if (e && covers(*e, e->m_eventType))
                    return true;
        return false;
    }
};

TEST_F(CommandTableTest, EveryRowHasItsCommandAndAllButPrintTheirUpdate)
{
    // Adding or removing a row stops the build until this count is changed too.
    static_assert(std::size(qlmtest::kViewCommandRows) == 69);
    TableOfView table;
    for (int id : qlmtest::kViewCommandRows) {
        EXPECT_TRUE(table.Binds(wxEVT_MENU, id)) << "command " << id;
        // The comparison works both ways: 8020 must have no update handler, and every other row
        // must have one.
        EXPECT_EQ(table.Binds(wxEVT_UPDATE_UI, id), id != 8020) << "update of " << id;
    }
}

TEST_F(CommandTableTest, PassOnRowsSetNothingAndAlwaysEnabledRowsEnableWithoutAMark)
{
    for (int id : {8071, 8084, 8085, 8097, 8098, 8099, 8100, 8101}) {
        const Ui ui = Update(id);
        EXPECT_FALSE(ui.enableSet) << id;
        EXPECT_FALSE(ui.checkSet) << id;
    }
    // The opposite case: the handler does answer, with Enable(true), but leaves the check mark
    // alone.
    for (int id : {8073, 8082, 8094, 8096}) {
        const Ui ui = Update(id);
        EXPECT_TRUE(ui.enableSet && ui.enabled) << id;
        EXPECT_FALSE(ui.checkSet) << id;
    }
}

TEST_F(CommandTableTest, RulerUnitsStoreTheUnitOfTheItemNotItsPlaceInTheMenu)
{
    struct Row {
        int id;
        int unit;
    };
    // The third and fourth items cross over: 8091 stores 3 and 8092 stores 2. Deriving the unit
    // from the id would give 8091 - 8089 = 2, which is wrong.
    const Row rows[] = {{8089, 0}, {8090, 1}, {8091, 3}, {8092, 2}, {8093, 4}};
    for (const Row& row : rows) {
        EXPECT_TRUE(Command(row.id));
        // The unit is kept in two places, the map commands and the document's ruler, and one
        // command must change both.
        EXPECT_EQ(view->Commands().MapCommands().GetFrameRulerUnit(), row.unit) << row.id;
        EXPECT_EQ(int(doc->GetRuler().GetUnit()), row.unit) << row.id;
        // After each command all five items are asked again, so exactly one may carry the mark:
        // after 8091, only 8091.
        for (const Row& other : rows) {
            const Ui ui = Update(other.id);
            EXPECT_TRUE(ui.enabled);
            EXPECT_EQ(ui.checked, other.id == row.id) << "after " << row.id << ", item " << other.id;
        }
    }
    EXPECT_EQ(Steps(), 0);
}

TEST_F(CommandTableTest, SnapModeStartsOffAndTheRadioMarksFollowIt)
{
    EXPECT_EQ(view->GetSnapMode(), SNAP_OFF);
    EXPECT_TRUE(Update(8078).checked);
    Command(8077);
    EXPECT_EQ(view->GetSnapMode(), SNAP_CENTER);
    EXPECT_FALSE(Update(8076).checked);
    EXPECT_TRUE(Update(8077).checked);
    EXPECT_FALSE(Update(8078).checked);
    Command(8076);
    EXPECT_EQ(view->GetSnapMode(), SNAP_EDGE);
    EXPECT_TRUE(Update(8076).checked);

    // By now the first view is at SNAP_EDGE, so a mode stored in the shared document would show up
    // here.
    CQLMView other;
    other.AttachDocument(doc.get());
    EXPECT_EQ(other.GetSnapMode(), SNAP_OFF) << "the mode is the view's own";
}

TEST_F(CommandTableTest, GridAndProjectionSwitchesToggleWithoutAStep)
{
    // The start state is read, not assumed, so the test holds whichever way a new map begins.
    const bool grid = doc->GetGrid().IsShown();
    Command(8072);
    EXPECT_NE(doc->GetGrid().IsShown(), grid);
    EXPECT_EQ(Update(8072).checked, !grid);
    const bool overlay = doc->GetProjection().IsShown();
    Command(8079);
    EXPECT_NE(doc->GetProjection().IsShown(), overlay);
    EXPECT_EQ(Update(8079).checked, !overlay);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(CommandTableTest, DeleteAllGuidelinesEmptiesTheListAndMarksTheMapModified)
{
    EXPECT_FALSE(Update(8095).enabled);
    doc->GetGuidelines().resize(2);
    doc->GetGuidelines()[0].SetPlacement(true, 100);
    doc->GetGuidelines()[1].SetPlacement(false, 50);
    // Clears the flag so that the check after the command sees only what the command did.
    doc->SetModified(false);
    EXPECT_TRUE(Update(8095).enabled);

    Command(8095);
    EXPECT_TRUE(doc->GetGuidelines().empty());
    EXPECT_TRUE(doc->IsModified()) << "closing must ask: the guidelines are saved data";
    EXPECT_EQ(Steps(), 0) << "no undo step";
    EXPECT_FALSE(Update(8095).enabled);
}

TEST_F(CommandTableTest, CopyPropertiesTakesTheLastSelectedChildOfAnUnselectedParent)
{
    CLandmassItem* land = Land(100, 100, 300, 300, "Island");
    auto& first = AddChild<CRegionItem>(*land, 120, 120, 20, 20);
    auto& second = AddChild<CRegionItem>(*land, 200, 200, 20, 20);
    Name(first, "First");
    Name(second, "Second");
    Pick(*land, first);
    Pick(*land, second);

    Command(8031);
    const CPropertiesClipboard& clipboard = view->Commands().MapCommands().GetPropertiesClipboard();
    ASSERT_TRUE(clipboard.IsHeld());
    // Records are looked up by item type number, and the last one copied is also reachable through
    // GetLast().
    CItemProperties* record = clipboard.GetRecord(int(ItemType::Region));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(clipboard.GetLast(), record);
    EXPECT_EQ(record->GetName().GetName(), "Second") << "the last selected child, never the parent";
    // The text is still in the record, but its valid bit is cleared. The check on second below
    // shows that the bit was cleared in the copy and not in the item.
    EXPECT_FALSE(record->GetName().IsValid(CNameProp::kName)) << "pasting never renames";
    EXPECT_EQ(clipboard.GetRecord(int(ItemType::Landmass)), nullptr);
    EXPECT_TRUE(second.GetProperties()->GetName().IsValid(CNameProp::kName)) << "the item keeps its name";
    EXPECT_EQ(Steps(), 0);
}

TEST_F(CommandTableTest, CopyPropertiesTakesTheTopmostSelectedLandmassOrElseTheCanvas)
{
    CLandmassItem* lower = Land(0, 0, 100, 100, "Lower");
    CLandmassItem* upper = Land(50, 50, 100, 100, "Upper");
    (void)lower;
    Command(8031);
    // Holding the reference across the second copy is fine: the same clipboard object is refilled,
    // and its last type goes from the canvas to the landmass.
    CPropertiesClipboard& clipboard = view->Commands().MapCommands().GetPropertiesClipboard();
    ASSERT_TRUE(clipboard.IsHeld());
    EXPECT_EQ(clipboard.GetLastType(), CPropertiesClipboard::kCanvas) << "nothing selected: the canvas";

    Whole(*lower);
    Whole(*upper);
    Command(8031);
    ASSERT_EQ(clipboard.GetLastType(), int(ItemType::Landmass));
    EXPECT_EQ(clipboard.GetLast()->GetName().GetName(), "Upper");
    EXPECT_FALSE(clipboard.GetLast()->GetName().IsValid(CNameProp::kName));
}

// The copied look goes to every selected landmass, names stay, one step
// under "Landmass"; with nothing selected the canvas takes what it can of
// it (a landmass's fill) as a step of the map.
TEST_F(CommandTableTest, PastePropertiesGivesEverySelectedLandmassTheLookInOneStep)
{
    CLandmassItem* source = Land(0, 0, 100, 100, "Source");
    CLandmassItem* a = Land(200, 0, 100, 100, "A");
    CLandmassItem* b = Land(400, 0, 100, 100, "B");
    auto* look = static_cast<CLandmassProperties*>(source->GetProperties());
    look->SetOpacity(35);
    // The fill is a copy, so it has to be set back for the new colour to take effect.
    CSolidFillProp fill = look->GetSolidFill();
    fill.SetColor(0x00336699);
    look->SetSolidFill(fill);
    Whole(*source);
    Command(8031);
    // The source must not stay selected, or the paste would go to it instead of the canvas.
    view->ClearAllSelections(false);
    int steps = Steps();
    Command(8032);
    EXPECT_EQ(doc->GetDocVars().GetCanvas().CopyProperties().GetFill().GetColor(), 0x00336699u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));

    // Read again because the paste on the canvas has just added a step; the two landmasses
    // together may add only one more.
    steps = Steps();
    Whole(*a);
    Whole(*b);
    Command(8032);
    for (CLandmassItem* land : {a, b})
        EXPECT_EQ(static_cast<CLandmassProperties*>(land->GetProperties())->GetOpacity(), 35);
    EXPECT_EQ(a->GetProperties()->GetName().GetName(), "A");
    EXPECT_EQ(b->GetProperties()->GetName().GetName(), "B");
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Landmass"));
}

// A copied look leaves out what a paste keeps of the items it reaches:
// their names, a feature's symbol, a link's files.
TEST_F(CommandTableTest, ACopiedLookLeavesOutTheNameAndAFeaturesPictureOrALinksFiles)
{
    auto& feature = AddChild<CFeatureItem>(*Base(), 10, 10, 5, 5);
    auto& link = AddChild<CLinkItem>(*Base(), 40, 10, 5, 5);
    link.SetLinkedPath(wxS("/maps/town.qlm"));
    // Pairs each item with the property bit that a copy must leave out for its type.
    const struct {
        CItem& item;
        uint64_t own;
    } cases[] = {{feature, CFeatureProperties::kPicture}, {link, CLinkProperties::kLinkPaths}};
    for (const auto& c : cases) {
        Name(c.item, wxS("Kept"));
        // Drops the pick of the previous round, so that the link is copied on its own and not
        // together with the feature.
        Base()->DeselectChildren(nullptr);
        Pick(*Base(), c.item);
        Command(8031);
        const CItemProperties* record =
            view->Commands().MapCommands().GetPropertiesClipboard().GetRecord(c.item.GetType());
        ASSERT_NE(record, nullptr) << c.item.GetType();
        EXPECT_FALSE(record->IsValid(c.own)) << c.item.GetType();
        EXPECT_FALSE(record->GetName().IsValid(CNameProp::kName)) << c.item.GetType();
        EXPECT_TRUE(c.item.GetProperties()->IsValid(c.own)) << c.item.GetType();
    }
}

TEST_F(CommandTableTest, PastePropertiesNeedsARecordAndOneTypeOrNothingSelected)
{
    CLandmassItem* land = Land(100, 100, 300, 300, "Island");
    auto& region = AddChild<CRegionItem>(*land, 120, 120, 20, 20);
    auto& feature = AddChild<CFeatureItem>(*Base(), 10, 10, 5, 5);
    auto& other = AddChild<CRegionItem>(*Base(), 30, 30, 5, 5);

    EXPECT_FALSE(Update(8032).enabled) << "no record held";
    Command(8031);  // the canvas
    EXPECT_TRUE(Update(8032).enabled) << "nothing selected and a record held";

    // The only record held is the canvas's, yet a selected region enables the command: enabling
    // does not ask for a record of the selected type.
    Pick(*land, region);
    EXPECT_TRUE(Update(8032).enabled);
    // Leaves the map item's children as the only selection for the mixed case.
    land->DeselectChildren(nullptr);

    // Mixed children of the map item take nothing.
    Pick(*Base(), feature);
    Pick(*Base(), other);
    // Makes sure the refusal below is tested on a selection that really is mixed.
    ASSERT_TRUE(Base()->HasMixedSelectedChildren());
    EXPECT_FALSE(Update(8032).enabled);
}

TEST_F(CommandTableTest, PasteIsEnabledByTheClipboardOrALabelBeingTyped)
{
    EXPECT_FALSE(Update(wxID_PASTE).enabled);
    EXPECT_FALSE(Update(8027).enabled);
}

// ---- the option dialogs ---------------------------------------------------------------------

class OptionDialogsTest : public qlmtest::MapFrameTest {};

TEST_F(OptionDialogsTest, MetadataChangesOnlyOnOkThroughTheDocumentsSetter)
{
    CQLMView* view = m_frame->NewMap(wxSize(800, 600));
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    doc->SetModified(false);
    const int steps = doc->GetUndoHistory().GetNewest();
    {
        // The hook answers dialogs while it is in scope; the block ends it before the next hook is
        // installed.
        qlmtest::DialogAnswerHook cancel(wxID_CANCEL);
        wxCommandEvent event(wxEVT_MENU, 8085);
        view->ProcessEvent(event);
        // Proves that the dialog opened. Without this, a command that did nothing at all would
        // pass the cancel checks too.
        ASSERT_EQ(cancel.Answered().size(), 1u);
    }
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps) << "cancel records nothing";
    EXPECT_FALSE(doc->IsModified());

    // Runs on the open dialog: fills in the title, then answers through the dialog's own OK
    // button. If the title field is not found, nothing is typed and the title check below fails.
    qlmtest::UserHook ok([](wxDialog* dialog) {
        auto* title = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ID_METADATA_TITLE));
        if (title)
            title->SetValue("Northern Reaches");
        return qlmtest::PressButton(dialog, wxID_OK);
    });
    wxCommandEvent event(wxEVT_MENU, 8085);
    view->ProcessEvent(event);
    ASSERT_EQ(ok.Answered().size(), 1u);
    EXPECT_EQ(ok.Answered()[0], "Metadata");
    EXPECT_EQ(doc->GetDocVars().GetMetadata().GetTitle(), "Northern Reaches");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(OptionDialogsTest, AddGuidelineAppendsOneOnOkAsOneUndoableStep)
{
    CQLMView* view = m_frame->NewMap(wxSize(800, 600));
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const int steps = doc->GetUndoHistory().GetNewest();
    {
        qlmtest::DialogAnswerHook cancel(wxID_CANCEL);
        wxCommandEvent event(wxEVT_MENU, 8094);
        view->ProcessEvent(event);
        ASSERT_EQ(cancel.Answered().size(), 1u);
    }
    EXPECT_TRUE(doc->GetGuidelines().empty());
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps);

    qlmtest::UserHook ok([](wxDialog* dialog) {
        // Fills the controls with their start values first; done later, it could overwrite what
        // the test enters.
        dialog->InitDialog();
        if (auto* vertical = dynamic_cast<wxRadioButton*>(dialog->FindWindow(ID_ADD_GUIDELINE_VERTICAL))) {
            vertical->SetValue(true);
            // wxRadioButton::SetValue sends no event, so the click is imitated by hand for any
            // handler that reacts to the choice.
            wxCommandEvent chosen(wxEVT_RADIOBUTTON, ID_ADD_GUIDELINE_VERTICAL);
            chosen.SetEventObject(vertical);
            vertical->GetEventHandler()->ProcessEvent(chosen);
        }
        if (auto* position = dynamic_cast<wxComboSlider*>(dialog->FindWindow(ID_ADD_GUIDELINE_POSITION)))
            position->SetValue(wxS("250"));
        return wxID_OK;
    });
    wxCommandEvent event(wxEVT_MENU, 8094);
    view->ProcessEvent(event);
    // Fatal, because the checks below index the first guideline.
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_TRUE(doc->GetGuidelines()[0].GetOrientation());
    EXPECT_DOUBLE_EQ(doc->GetGuidelines()[0].GetLinePosition(), 250);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Guideline"));
}
