// The property panel frame, seen through a panel built on it alone (the
// river's) and through the canvas panel: showing a record with ids and the
// lock, the Name field, presets, the change event and its number, and the
// one event that a pending typed change and a colour pick make together.
#include "ui/PropertyPanel.h"

#include "map/CanvasProperties.h"
#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "ui/CanvasPropPanel.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/panels/RiverPropPanel.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <wx/clrpicker.h>
#include <wx/textctrl.h>

#include "support/GuiTestSupport.h"

using qlmtest::CTestMainFrame;

namespace {

using ManualTimer = qlmtest::CManualChangeTimer;

struct Sent {
    int number;
    std::unique_ptr<CItemProperties> record;
    std::vector<int32_t> ids;
};

class PropertyPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CTestMainFrame;
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            sent.push_back({event.GetInt(), std::unique_ptr<CItemProperties>(event.GetRecord()->Clone()),
                            event.GetIds()});
            event.Skip();
        });
        panel = new CRiverPropPanel;
        panel->Create(frame, 13699);
        auto timer = std::make_unique<ManualTimer>();
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    void TearDown() override { delete frame; }

    static CRiverProperties Named(const wxString& name)
    {
        CRiverProperties record;
        CNameProp text = record.GetName();
        text.SetName(name);
        record.SetName(text);
        return record;
    }
    void Enter(const wxString& text)
    {
        panel->GetNameField()->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, panel->GetNameField()->GetId());
        enter.SetString(text);
        enter.SetEventObject(panel->GetNameField());
        panel->GetNameField()->GetEventHandler()->ProcessEvent(enter);
    }
    void Leave(wxWindow* field)
    {
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    }

    CTestMainFrame* frame = nullptr;
    CRiverPropPanel* panel = nullptr;
    ManualTimer* wait = nullptr;
    std::vector<Sent> sent;
};

}  // namespace

TEST_F(PropertyPanelTest, TheTopRowsAreThePreviewSavePresetAndName)
{
    ASSERT_NE(panel->GetPreview(), nullptr);
    EXPECT_EQ(panel->GetPreview()->GetSize(), panel->FromDIP(wxSize(100, 80)));
    EXPECT_EQ(panel->GetPreview()->GetItemType(), int(ItemType::River));
    EXPECT_EQ(panel->GetSavePresetButton()->GetId(), 13700);
    EXPECT_EQ(panel->FindWindow(13701)->GetLabel(), wxS("Name"));
    EXPECT_EQ(panel->GetNameField()->GetId(), 13702);
    EXPECT_NE(wxCreateDynamicObject(wxS("CRiverPropPanel")), nullptr);
}

TEST_F(PropertyPanelTest, ShowingARecordComparesAssignsAndSendsNothing)
{
    const std::vector<int> ids{11, 12};
    EXPECT_TRUE(panel->SetProperties(Named(wxS("Lethe")), &ids, false));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Lethe"));
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(panel->GetPreview()->GetProperties()->GetName().GetName(), wxS("Lethe"));

    // Equal: no reload (a typed text stays), the ids still replaced; a null
    // list keeps them.
    panel->GetNameField()->ChangeValue(wxS("typing"));
    const std::vector<int> other{13};
    EXPECT_FALSE(panel->SetProperties(Named(wxS("Lethe")), &other, false));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("typing"));
    EXPECT_EQ(panel->GetItemIds(), std::vector<int32_t>{13});
    EXPECT_FALSE(panel->SetProperties(Named(wxS("Lethe")), nullptr, false));
    EXPECT_EQ(panel->GetItemIds(), std::vector<int32_t>{13});
    // A river record's LightBlocking counts only through its bit of the
    // mask, so its value alone is no change either.
    CRiverProperties blocking = Named(wxS("Lethe"));
    blocking.SetLightBlocking(true);
    EXPECT_FALSE(panel->SetProperties(blocking, nullptr, false));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("typing"));

    // A value that differs is a change; so is a name that is not valid.
    CRiverProperties wider = Named(wxS("Lethe"));
    wider.SetSize(wider.GetSize() + 4);
    wider.SetUniformSize(true);  // the width is the whole river's: shown
    EXPECT_TRUE(panel->SetProperties(wider, nullptr, false));
    CRiverProperties mixed = wider;
    CNameProp name = mixed.GetName();
    name.ClearValid(CNameProp::kName);
    mixed.SetName(name);
    EXPECT_TRUE(panel->SetProperties(mixed, nullptr, false));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxString()) << "a mixed name shows no value";
    EXPECT_TRUE(panel->SetProperties(wider, nullptr, false));
    // The tool mode alone is a change.
    EXPECT_TRUE(panel->SetProperties(wider, nullptr, false, true));
    EXPECT_FALSE(panel->SetProperties(wider, nullptr, false, true));

    // Locked: the controls are off and the preview shows the badge.
    panel->SetProperties(wider, nullptr, true);
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_TRUE(panel->GetPreview()->IsLocked());
    panel->SetProperties(wider, nullptr, false);
    EXPECT_TRUE(panel->GetNameField()->IsEnabled());

    EXPECT_TRUE(sent.empty()) << "a mere selection sends nothing";
    EXPECT_FALSE(wait->IsRunning());
}

TEST_F(PropertyPanelTest, ANameIsSentOnceWithTheIdsAndTheTypeInTheNumber)
{
    const std::vector<int> ids{21};
    panel->SetProperties(Named(wxS("Lethe")), &ids, false);
    Enter(wxS("Styx"));
    Leave(panel->GetNameField());
    ASSERT_EQ(sent.size(), 1u) << "Enter then leaving sends once";
    EXPECT_EQ(sent[0].number, int(ItemType::River));
    EXPECT_EQ(sent[0].ids, std::vector<int32_t>{21});
    EXPECT_EQ(sent[0].record->GetName().GetName(), wxS("Styx"));
    // The preview draws what was sent.
    EXPECT_EQ(panel->GetPreview()->GetProperties()->GetName().GetName(), wxS("Styx"));

    // An emptied field never clears the name.
    Enter(wxString());
    Leave(panel->GetNameField());
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(panel->GetProperties().GetName().GetName(), wxS("Styx"));
}

TEST_F(PropertyPanelTest, APresetIsKindOneAndKeepsTheItemsNames)
{
    panel->SetProperties(Named(wxS("Own")), nullptr, false);
    CRiverProperties preset = Named(wxS("Preset"));
    preset.SetSize(40);

    // One item: every value, its own name.
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(unsigned(sent[0].number) >> 30, 1u);
    EXPECT_EQ(sent[0].number & 0xFFFF, int(ItemType::River));
    EXPECT_EQ(sent[0].record->GetName().GetName(), wxS("Own"));
    EXPECT_TRUE(sent[0].record->GetName().IsValid(CNameProp::kName));
    EXPECT_EQ(panel->GetProperties().GetSize(), 40);

    // Several items: the name's bit is clear, so each keeps its own.
    panel->ApplyPreset(preset, true);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].record->GetName().IsValid(CNameProp::kName));

    // Locked: nothing.
    panel->SetProperties(preset, nullptr, true);
    panel->ApplyPreset(preset, false);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(PropertyPanelTest, ATypedChangeWaitsAndAColourPickSendsBothAtOnce)
{
    auto* canvas = new CCanvasPropPanel;
    canvas->Create(frame);
    auto timer = std::make_unique<ManualTimer>();
    ManualTimer* canvasWait = timer.get();
    canvas->SetChangeTimer(std::move(timer));
    canvas->SetProperties(CCanvasProperties());
    sent.clear();

    // Three slider writes in a row: the wait starts anew each time.
    for (const char* text : {"31", "42", "53"})
        canvas->GetTextureOpacity()->SetValue(wxString(text));
    EXPECT_EQ(canvasWait->starts, 3);
    EXPECT_EQ(canvasWait->started, CPropertyPanel::kChangeDelay);
    EXPECT_TRUE(sent.empty());

    // A colour picked before the wait ran out: one event with both edits.
    canvas->GetColourButton()->SetColour(wxColour(0x10, 0x20, 0x30));
    wxColourPickerEvent pick(canvas->GetColourButton(), ID_CANVAS_COLOR, wxColour(0x10, 0x20, 0x30));
    canvas->GetEventHandler()->ProcessEvent(pick);
    ASSERT_EQ(sent.size(), 1u);
    const auto* record = dynamic_cast<const CCanvasProperties*>(sent[0].record.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetTexture().GetOpacity(), 53);
    EXPECT_EQ(record->GetFill().GetColor() & 0xFFFFFFu, 0x102030u);
    EXPECT_FALSE(canvasWait->IsRunning()) << "nothing more is waiting";
}
