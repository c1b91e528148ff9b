// A label's font size typed into the label panel, end to end as far as the
// panel reaches: the record the panel sends, applied by the view as the main
// frame applies it, makes the selected label larger in one undo step.
#include "ui/panels/LabelPropPanel.h"

#include "items/label/LabelItem.h"
#include "records/ToolTable.h"
#include "ui/MainFrameEvents.h"
#include "ui/toolbars/LabelToolbar.h"
#include "view/PropertyRoutes.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/tglbtn.h>

#include "view/LandMapTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Flush;

namespace {

class LabelPanelMapTest : public qlmtest::LandMapTest {};

}  // namespace

TEST_F(LabelPanelMapTest, TypingAFontSizeEnlargesTheSelectedLabelInOneStep)
{
    auto* label = new CLabelItem;
    CLabelProperties record;
    record.Font.SetFace(wxS("DejaVu Sans"));
    record.Font.SetSize(20);
    label->ApplyProperties(&record);
    label->SetText(L"Harbour");
    label->SetAnchorPoint(PointF(200, 200));
    // The id is the thread through the whole test: it names the label in the list given to the
    // panel, and it finds the label again in the reopened document.
    label->SetId(++lastId);
    land->GetChildrenOfType(int(ItemType::Label))->push_back(label);
    land->SelectChild(label, PointF(0, 0), CViewContext(view->GetViewContext()), false);
    doc->ResetUndo(50);
    Flush();
    // Size and undo position are read after the setup has settled, so later differences come from
    // the panel's edit alone.
    const RectF before = label->GetBounds(false);
    const int steps = doc->GetUndoHistory().GetNewest();

    // The main frame's part: the panel's record applied to the selection.
    m_frame->Bind(ItemPropertiesChangedEvent, [&](CItemPropertiesEvent& event) {
        // A record of another type fails the cast and is passed over.
        if (const auto* sent = dynamic_cast<const CLabelProperties*>(event.GetRecord()))
            view->Commands().PropertyRoutes().ApplyItemProperties(CLabelProperties(*sent), event.GetIds());
        // Skip lets other handlers of the same event still run.
        event.Skip();
    });
    auto* panel = new CLabelPropPanel;
    panel->Create(m_frame, CLabelPropPanel::ID_PANEL);
    const std::vector<int> ids{label->GetId()};
    panel->SetProperties(label->CopyProperties(), &ids, false);
    EXPECT_EQ(panel->GetFontSizeBox()->GetValue(), wxS("20"));
    // SetValue on a combo box raises a text event as typing does; ChangeValue would alter the text
    // silently and the panel would have nothing to react to.
    panel->GetFontSizeBox()->SetValue(wxS("48"));
    Flush();

    EXPECT_EQ(label->CopyProperties().Font.GetSize(), 48);
    const RectF after = label->GetBounds(false);
    // Going from 20 to 48 is a factor of 2.4, so a width of 100 should become about 240 and must
    // pass 200. The margin leaves room for rounding and for any part of the bounds that does not
    // scale with the font.
    EXPECT_GT(after.Width, 2 * before.Width);
    EXPECT_GT(after.Height, 2 * before.Height);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    panel->Destroy();

    // Saved and opened again, the label keeps its size.
    const wxString base = wxFileName::CreateTempFileName(wxS("qlm-label"));
    // CreateTempFileName already creates a file under the base name, so there are two files to
    // remove at the end.
    const wxString path = base + wxS(".qlmx");
    ASSERT_TRUE(doc->OnSaveDocument(path));
    wxDocument* reopened = m_frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
    ASSERT_NE(reopened, nullptr);
    auto* again = wxDynamicCast(reopened->GetFirstView(), CQLMView);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return again->IsReady(); }));
    auto* read = dynamic_cast<CLabelItem*>(again->FindItemById(label->GetId()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->CopyProperties().Font.GetSize(), 48);
    wxRemoveFile(path);
    wxRemoveFile(base);
}

TEST_F(LabelPanelMapTest, CustomPathInTheToolbarMakesTheLabelBeingPlacedAPathLabel)
{
    // ToolId and ToolKind are set as a pair, the kind derived from the same tool, before the
    // toolbar exists.
    view->GetViewContext().ToolId = TOOL_LABEL;
    view->GetViewContext().ToolKind = GetToolKind(TOOL_LABEL);
    Flush();
    // The main frame's part: each posted record handed to the view.
    m_frame->Bind(ToolSettingsChangedEvent, [&](CToolSettingsEvent& event) {
        if (const CToolSettings* settings = event.GetSettings())
            view->ApplyToolSettings(*settings, event.GetTool());
        event.Skip();
    });
    auto* bar = new CLabelToolbar(m_frame, 10899, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* path = dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(CLabelToolbar::ID_CUSTOM_PATH));
    path->SetValue(true);
    // Setting a toggle button's value from code sends no event, so the click is built by hand,
    // with the int at 1 to agree with the pressed state.
    wxCommandEvent click(wxEVT_TOGGLEBUTTON, CLabelToolbar::ID_CUSTOM_PATH);
    click.SetInt(1);
    click.SetEventObject(path);
    path->GetEventHandler()->ProcessEvent(click);
    Flush();
    const auto* stored = dynamic_cast<const CLabelToolSettings*>(m_frame->GetToolSettings(TOOL_LABEL));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->LabelType, CLabelToolSettings::kCustomPath);
    // Only the path button was pressed, yet the pen type must have become Bezier along with the
    // label type.
    EXPECT_EQ(stored->PenType, CToolSettings::kPenBezier);
    auto* label = dynamic_cast<CLabelItem*>(view->GetInProgressItem(int(ItemType::Label)));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabelType(), CLabelItem::LABEL_PATH);
    bar->Destroy();
}
