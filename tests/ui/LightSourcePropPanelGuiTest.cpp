// The light source property panel: what a record shows (and that showing it
// sends nothing), the beam controls that follow the angle, typed numbers
// sent once the typing pauses, the range checks on leaving a field under
// "Invalid Value", mixed values, the colour, presets and the lock; and the
// light source toolbar, an empty row that keeps what it is handed.
#include "ui/panels/LightSourcePropPanel.h"

#include "support/PanelFixture.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/panels/PanelColours.h"
#include "ui/toolbars/LightSourceToolbar.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using P = CLightSourcePropPanel;
using R = CLightSourceProperties;

// The tests read two things from the fixture: sent, which gets one pair of item type and record
// for each change, and wait, which tells whether typing has left a change to be sent later.
class LightPanel : public qlmtest::PanelFixture<P, R> {
protected:
    void SetUp() override { Open(P::ID_PANEL); }
    // The change the wait would send, sent now.
    void RunOut()
    {
        // The check matters: calling OnTimer without a running wait could send a record that no
        // typing asked for, and the counts in the tests would then prove nothing.
        if (wait->running)
            panel->OnTimer();
    }
    bool BeamEnabled() const
    {
        // This and BeamDisabled are not opposites. Each needs both fields and both labels in the
        // same state, so a beam that is only half switched fails both.
        return Field(P::ID_BEAM_WIDTH)->IsEnabled() && panel->GetNumberLabel(P::ID_BEAM_WIDTH)->IsEnabled() &&
               Field(P::ID_ROTATION)->IsEnabled() && panel->GetNumberLabel(P::ID_ROTATION)->IsEnabled();
    }
    bool BeamDisabled() const
    {
        return !Field(P::ID_BEAM_WIDTH)->IsEnabled() && !panel->GetNumberLabel(P::ID_BEAM_WIDTH)->IsEnabled() &&
               !Field(P::ID_ROTATION)->IsEnabled() && !panel->GetNumberLabel(P::ID_ROTATION)->IsEnabled();
    }
};

R Beam()
{
    // The rotation has four decimals on purpose, since the field shows only two: 10.4567 reads
    // 10.46. The angle below 360 is what keeps the beam controls on, and intensity and beam width
    // stay at their defaults, 90% and 50%.
    R r;
    r.SetAngle(90);
    r.SetRotation(10.4567);
    r.SetRadius(300);
    return r;
}

TEST_F(LightPanel, ARecordShowsInItsFieldsAndSendsNothing)
{
    const std::vector<int> ids{7};
    EXPECT_TRUE(panel->SetProperties(Beam(), &ids, false));
    EXPECT_EQ(Field(P::ID_INTENSITY)->GetValue(), wxS("90%"));
    EXPECT_EQ(Field(P::ID_RADIUS)->GetValue(), wxS("300.00 px"));
    EXPECT_EQ(Field(P::ID_ANGLE)->GetValue(), wxS("90.00"));
    EXPECT_EQ(Field(P::ID_BEAM_WIDTH)->GetValue(), wxS("50%"));
    EXPECT_EQ(Field(P::ID_ROTATION)->GetValue(), wxS("10.46"));
    EXPECT_TRUE(BeamEnabled());
    // If the panel took its own 10.46 for typing, it would start a wait and replace the 10.4567 of
    // the record.
    EXPECT_FALSE(wait->running) << "a rotation of more decimals is not sent back";
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(panel->SetProperties(Beam(), &ids, false)) << "the same record again";

    EXPECT_TRUE(panel->SetProperties(R(), &ids, false));
    EXPECT_TRUE(BeamDisabled()) << "a light shining all round has no beam";
    const wxColour c = panel->GetColourButton()->GetColour();
    // The default colour, opaque: red 255, green 147, blue 41.
    EXPECT_EQ(PanelOpaqueArgb(c), 0xFFFF9329u);
    ASSERT_NE(panel->GetPreview(), nullptr);
    EXPECT_EQ(panel->GetId(), P::ID_PANEL);
    EXPECT_NE(Find(P::ID_SAVE_PRESET), nullptr);
    EXPECT_NE(Find(P::ID_NAME), nullptr);
}

TEST_F(LightPanel, TheAngleEnablesTheBeamWhileTyping)
{
    panel->SetProperties(R(), nullptr, false);
    // The field is not left and no wait runs out between the two numbers, so the typing itself
    // must switch the beam controls: on at 359, off at the full circle.
    Type(P::ID_ANGLE, wxS("359"));
    EXPECT_TRUE(BeamEnabled());
    Type(P::ID_ANGLE, wxS("360"));
    EXPECT_TRUE(BeamDisabled());
    RunOut();
    ASSERT_EQ(sent.size(), 1u) << "one change for the burst of typing";
    EXPECT_EQ(sent[0].first, int(ItemType::LightSource));
    EXPECT_EQ(sent[0].second.GetAngle(), 360.0);
}

TEST_F(LightPanel, TypedNumbersAreSentOnceTheTypingPauses)
{
    panel->SetProperties(Beam(), nullptr, false);
    // The 4 is below the lower bound of 10 px, while 45 and 450 are in range. Only the last number
    // taken, 450, may reach the record that is sent.
    Type(P::ID_RADIUS, wxS("4"));
    Type(P::ID_RADIUS, wxS("45"));
    Type(P::ID_RADIUS, wxS("450"));
    EXPECT_TRUE(wait->running);
    EXPECT_TRUE(sent.empty());
    Type(P::ID_INTENSITY, wxS("150"));  // out of range: waits for the field to be left
    // The radius is still waiting when the bad intensity is typed. It goes out as 450 with the old
    // intensity of 90, so a number out of range neither blocks the send nor gets into it.
    RunOut();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetRadius(), 450.0);
    EXPECT_EQ(sent[0].second.GetIntensity(), 90);
    Type(P::ID_RADIUS, wxS("250 px"));  // what the slider writes
    RunOut();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second.GetRadius(), 250.0);
}

// Leaving a field brings its number into the range with the message under
// "Invalid Value", and sends at once.
TEST_F(LightPanel, LeavingAFieldChecksItsRange)
{
    struct Case {
        wxWindowID id;
        const char* typed;
        const char* bounds;
        const char* shown;
    };
    // Text without a number, such as abc, ends at the lower bound. A rotation of 400 ends at
    // 0.00°, the same direction as the upper bound of 360°. The degree signs stand in narrow
    // literals read by FromUTF8, so the build must encode such literals as UTF-8.
    const Case cases[] = {
        {P::ID_INTENSITY, "150", "1% and 100%", "100%"},
        {P::ID_RADIUS, "abc", "10 px and 4000 px", "10.00 px"},
        {P::ID_ANGLE, "2", "5\u00B0 and 360\u00B0", "5.00\u00B0"},
        {P::ID_BEAM_WIDTH, "0", "1% and 100%", "1%"},
        {P::ID_ROTATION, "400", "0\u00B0 and 360\u00B0", "0.00\u00B0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each round starts again from the 90 degree record, which keeps beam width and rotation
        // enabled, and with sent emptied, so that the count below covers this one field.
        panel->SetProperties(Beam(), nullptr, false);
        sent.clear();
        Type(c.id, wxString::FromUTF8(c.typed));
        const std::vector<qlmtest::RangeBox> boxes = Leave(c.id);
        // ASSERT, because the next lines read boxes[0]. It ends the whole test, so the remaining
        // cases do not run after a failure here.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, wxS("Invalid Value"));
        EXPECT_EQ(boxes[0].text, wxS("A value between ") + wxString::FromUTF8(c.bounds) +
                                     wxS(" is required. Replaced with closest value."));
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        EXPECT_EQ(sent.size(), 1u) << "sent at once";
        EXPECT_FALSE(wait->running);
    }
    // An emptied rotation is 0, in range: no message.
    panel->SetProperties(Beam(), nullptr, false);
    sent.clear();
    Type(P::ID_ROTATION, wxString());
    EXPECT_TRUE(Leave(P::ID_ROTATION).empty());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetRotation(), 0.0);
}

TEST_F(LightPanel, MixedValuesShowEmptyAndStayEmpty)
{
    R merged = Beam();
    R other = Beam();
    other.SetIntensity(40);
    // Only the intensity differs, 90 against 40, so only its field goes blank. The radius of 300
    // is shared and stays shown.
    merged.MergeWith(other);
    panel->SetProperties(merged, nullptr, false);
    EXPECT_EQ(Field(P::ID_INTENSITY)->GetValue(), wxString());
    EXPECT_EQ(Field(P::ID_RADIUS)->GetValue(), wxS("300.00 px"));
    // A blank that stands for mixed values is not an empty number: leaving it untouched must give
    // no message and must not overwrite the differing values.
    EXPECT_TRUE(Leave(P::ID_INTENSITY).empty());
    EXPECT_TRUE(sent.empty());
    Type(P::ID_INTENSITY, wxS("40"));
    RunOut();
    ASSERT_EQ(sent.size(), 1u) << "any number in range is taken for a mixed value";
    EXPECT_TRUE(sent[0].second.IsValid(R::kIntensity));
}

TEST_F(LightPanel, AColourPickIsSentOpaque)
{
    panel->SetProperties(R(), nullptr, false);
    // The alpha of 40 is dropped for 255, and 10, 20, 30 become 0A, 14, 1E.
    PickColour(P::ID_COLOR, wxColour(10, 20, 30, 40));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetColor(), 0xFF0A141Eu);
}

TEST_F(LightPanel, PresetsAndTheLock)
{
    CNameProp name;
    name.SetName(L"Own");
    R own = Beam();
    own.SetName(name);
    panel->SetProperties(own, nullptr, false);
    R preset;
    preset.SetRadius(777);
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    // A preset is announced with 1 << 30 added to the item type, which tells it apart from a plain
    // edit.
    EXPECT_EQ(sent[0].first, (1 << 30) + int(ItemType::LightSource));
    EXPECT_EQ(sent[0].second.GetRadius(), 777.0);
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Own")) << "a preset never renames";
    EXPECT_EQ(Field(P::ID_RADIUS)->GetValue(), wxS("777.00 px"));

    panel->SetProperties(own, nullptr, true);
    EXPECT_FALSE(Field(P::ID_RADIUS)->IsEnabled());
    EXPECT_FALSE(panel->GetColourButton()->IsEnabled());
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    panel->ApplyPreset(preset, false);
    EXPECT_EQ(sent.size(), 1u) << "refused while locked";
    panel->SetProperties(own, nullptr, false);
    EXPECT_TRUE(Field(P::ID_RADIUS)->IsEnabled());
    // Unlocking must follow the angle again and not just turn everything on; at 90 degrees the
    // beam controls come back.
    EXPECT_TRUE(BeamEnabled());
}

TEST(LightSourceToolbar, AnEmptyRowThatKeepsWhatItIsHanded)
{
    qlmtest::CTestMainFrame* frame = new qlmtest::CTestMainFrame;
    auto* bar = new CLightSourceToolbar(frame, 16599, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    EXPECT_EQ(bar->GetName(), wxS("Light Source Toolbar"));
    CLightSourceToolSettings settings;
    settings.Tension = 0.9;
    settings.FixedWidth = 250;
    EXPECT_TRUE(bar->HandOver(settings, ToolbarHandOver()));
    EXPECT_EQ(bar->GetSettings().Tension, 0.9) << "every field, also those the tool does not use";
    EXPECT_EQ(bar->GetSettings().FixedWidth, 250);
    // Settings of another type, here plain CToolSettings, are turned down with false.
    EXPECT_FALSE(bar->HandOver(CToolSettings(), ToolbarHandOver()));
    bar->SetIconSize(2);
    bar->SetAppColor(1);
    bar->SetAppTheme(1);
    EXPECT_EQ(bar->GetIconSize(), 2);
    EXPECT_EQ(bar->GetAppColor(), 1);
    EXPECT_TRUE(bar->GetChildren().empty());
    // The frame owns the toolbar and destroys it with itself, so bar is not deleted separately.
    delete frame;
}

}  // namespace
